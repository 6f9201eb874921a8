#pragma once

#include "Support/orvex_wstring.h"

#include <ostream>

namespace Orvex {
namespace Support {

// Lets test failures show strings as text.
inline void PrintTo(const orvex_wstring& text, std::ostream* out)
{
    *out << (text.IsNull() ? std::string("<null>") : "\"" + text.GetAsUTF8() + "\"");
}

} // namespace Support
} // namespace Orvex
