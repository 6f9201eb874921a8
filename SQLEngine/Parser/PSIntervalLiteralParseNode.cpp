/*
 * Writes the log line of an interval literal: the node's text, a separator and the name of its
 * kind.
 */
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"

#include "Support/ErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// Kind names of the interval literal types, from PS_LITERAL_INTERVAL_YEAR on.
constexpr const char* KIND_NAMES[] = {
    "Year Interval",
    "Year-Month Interval",
    "Month Interval",
    "Day Interval",
    "Day-Hour Interval",
    "Day-Minute Interval",
    "Day-Second Interval",
    "Hour Interval",
    "Hour-Minute Interval",
    "Hour-Second Interval",
    "Minute Interval",
    "Minute-Second Interval",
    "Second Interval",
};

} // namespace

Support::orvex_wstring PSIntervalLiteralParseNode::GetLogString() const
{
    Support::orvex_wstring line = LogLine("PS_DT_INTERVAL_LITERAL", ToString()) + Support::orvex_wstring("; ");
    // The name table begins at PS_LITERAL_INTERVAL_YEAR, so that value is subtracted to get the
    // position. A type outside the range has no name there, and its line ends after the separator
    // instead of throwing.
    if (m_literalType >= PS_LITERAL_INTERVAL_YEAR && m_literalType <= PS_LITERAL_INTERVAL_SECOND)
    {
        line += Support::ErrorException::AsciiKey(KIND_NAMES[m_literalType - PS_LITERAL_INTERVAL_YEAR]);
    }
    return line;
}

} // namespace SQLEngine
} // namespace Orvex
