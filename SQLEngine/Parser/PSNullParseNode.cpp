/*
 * Gives an absent element its fixed texts; ToString returns a reference, so its string is a static
 * built on the first call.
 */
#include "SQLEngine/Parser/PSNullParseNode.h"

#include "Support/ErrorException.h"

namespace Orvex {
namespace SQLEngine {

const Support::orvex_wstring& PSNullParseNode::ToString() const
{
    static const Support::orvex_wstring text = Support::ErrorException::AsciiKey("NULL");
    return text;
}

Support::orvex_wstring PSNullParseNode::GetLogString() const
{
    return Support::ErrorException::AsciiKey("PS_DT_NULL");
}

} // namespace SQLEngine
} // namespace Orvex
