#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A data-engine property; keys are plain numbers.
enum DSIExtDataEnginePropertyKey : std::int32_t {};

} // namespace SQLEngine
} // namespace Orvex
