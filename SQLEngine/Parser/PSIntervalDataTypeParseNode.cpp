/*
 * Builds the SQL form and the type code of an interval data type from a table with one row per
 * type. Both constructors call UpdateString, which composes the text from the row and the
 * precisions and stores it as the node's text; GetLogString reads that stored text. GetSqlType
 * looks the row up again at each call.
 */
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"

#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

struct IntervalShape
{
    // Cannot be computed from the row's position: YEAR TO MONTH is the second row but has 107.
    std::int16_t m_sqlType;
    const char* m_leading;
    // " TO ..." for two-field types.
    const char* m_trailing;
    // The trailing field is SECOND, which shows the fractional precision.
    bool m_trailingSecond;
};

// In PSIntervalDataType order.
constexpr IntervalShape SHAPES[] = {
    {101, "YEAR", nullptr, false},
    {107, "YEAR", " TO MONTH", false},
    {102, "MONTH", nullptr, false},
    {103, "DAY", nullptr, false},
    {108, "DAY", " TO HOUR", false},
    {109, "DAY", " TO MINUTE", false},
    {110, "DAY", " TO SECOND", true},
    {104, "HOUR", nullptr, false},
    {111, "HOUR", " TO MINUTE", false},
    {112, "HOUR", " TO SECOND", true},
    {105, "MINUTE", nullptr, false},
    {113, "MINUTE", " TO SECOND", true},
    {106, "SECOND", nullptr, false},
};

// The enum value is the position in SHAPES, so both must keep the same order. A value outside the
// enum throws, and because UpdateString comes through here, constructing a node with such a value
// throws too.
const IntervalShape& Shape(PSIntervalDataType type)
{
    if (type < PS_INTERVAL_YEAR || type > PS_INTERVAL_SECOND)
    {
        SE_THROW_INVALID_ARG("PSIntervalDataTypeParseNode");
    }
    return SHAPES[type];
}

} // namespace

PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(PSIntervalDataType type, unsigned leading, unsigned fractional)
    : m_intervalType(type), m_leadingPrecision(leading), m_fractionalPrecision(fractional)
{
    UpdateString();
}

PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(const PSIntervalDataTypeParseNode& other)
    : PSLeafParseNodeT(other),
      m_intervalType(other.m_intervalType),
      m_leadingPrecision(other.m_leadingPrecision),
      m_fractionalPrecision(other.m_fractionalPrecision)
{
    // Composes the text from the copied fields, so it does not depend on what the base class
    // copies.
    UpdateString();
}

Support::orvex_wstring PSIntervalDataTypeParseNode::GetLogString() const
{
    return LogLine("PS_DT_INTERVAL_DATATYPE", ToString()) + Support::orvex_wstring("; ");
}

std::int16_t PSIntervalDataTypeParseNode::GetSqlType() const
{
    return Shape(m_intervalType).m_sqlType;
}

void PSIntervalDataTypeParseNode::UpdateString()
{
    const IntervalShape& shape = Shape(m_intervalType);
    const std::string fractional = "(" + std::to_string(m_fractionalPrecision) + ")";
    std::string text = std::string("INTERVAL ") + shape.m_leading;
    if (PS_INTERVAL_SECOND == m_intervalType)
    {
        text += fractional;
    }
    else
    {
        // With precisions 2 and 6, DAY TO SECOND becomes INTERVAL DAY(2) TO SECOND(6), while HOUR
        // TO MINUTE becomes INTERVAL HOUR(2) TO MINUTE without the fractional part.
        text += "(" + std::to_string(m_leadingPrecision) + ")";
        if (nullptr != shape.m_trailing)
        {
            text += shape.m_trailing;
            if (shape.m_trailingSecond)
            {
                text += fractional;
            }
        }
    }
    SetString(Support::ErrorException::AsciiKey(text.c_str()));
}

} // namespace SQLEngine
} // namespace Orvex
