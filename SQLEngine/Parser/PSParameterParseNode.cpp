/*
 * Writes a parameter as "?" in SQL whatever its index, which shows only in the log: index 2 gives
 * "PS_DT_PARAMETER: 2".
 */
#include "SQLEngine/Parser/PSParameterParseNode.h"

#include "Support/ErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

const Support::orvex_wstring& PSParameterParseNode::ToString() const
{
    static const Support::orvex_wstring text = Support::ErrorException::AsciiKey("?");
    return text;
}

Support::orvex_wstring PSParameterParseNode::GetLogString() const
{
    return LogLine("PS_DT_PARAMETER", Support::ErrorException::AsciiKey(std::to_string(m_index).c_str()));
}

} // namespace SQLEngine
} // namespace Orvex
