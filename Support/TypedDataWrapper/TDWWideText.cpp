/*
 * Supplies the UTF-8 bytes that SetFrom passes to a value's narrow Set.
 */
#include "Support/TypedDataWrapper/TDWWideText.h"

#include "Support/orvex_wstring.h"

namespace Orvex
{
namespace Support
{
namespace TDWWideText
{
    std::string ToParseText(const orvex_wstring& in_text)
    {
        return in_text.GetAsUTF8();
    }
}
}
}
