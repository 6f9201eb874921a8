#pragma once

#include "Support/ErrorException.h"

#include <string>
#include <vector>

namespace Orvex {
namespace ImpalaODBC {

// The Impala driver's message component.
constexpr std::int32_t IMPALA_COMPONENT_ID = 101;

// An HY000 error of the Impala driver with narrow (UTF-8) parameters.
Support::ErrorException ImpalaError(const char* in_key, const std::vector<std::string>& in_params = {});

// UTF-8 text as the string type.
Support::orvex_wstring FromUTF8(const std::string& in_text);

} // namespace ImpalaODBC
} // namespace Orvex
