#pragma once

#include <cstdint>

namespace Orvex
{
namespace ThriftExtension
{

// The component whose message file holds the Thrift extension's texts.
constexpr std::int32_t THRIFT_EXTENSION_COMPONENT_ID = 200;

} // namespace ThriftExtension
} // namespace Orvex
