/*
 * Stores an interval literal as the caller gives it: the text goes into the base node, the kind
 * and the precisions into fields without setters. Unlike the interval data type node, it does not
 * compose its text from the precisions. Clone uses the implicit copy constructor, so a plain new
 * field is copied without further code.
 */
#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// An interval literal: its signed text without quotes, its kind and both
// precisions.
class PSIntervalLiteralParseNode : public PSLeafParseNodeT<PSIntervalLiteralParseNode,
                                       PS_DT_INTERVAL_LITERAL,
                                       &IParseTreeVisitor::VisitIntervalLiteralParseNode>
{
public:
    PSIntervalLiteralParseNode(
        PSLiteralType type, const Support::orvex_wstring& text, unsigned leading, unsigned fractional)
        : m_literalType(type), m_leadingPrecision(leading), m_fractionalPrecision(fractional)
    {
        SetString(text);
    }

    PSLiteralType GetLiteralType() const override { return m_literalType; }
    Support::orvex_wstring GetLogString() const override;
    unsigned GetLeadingFieldPrecision() const { return m_leadingPrecision; }
    unsigned GetFractionalSecondsPrecision() const { return m_fractionalPrecision; }

private:
    PSLiteralType m_literalType;
    unsigned m_leadingPrecision;
    unsigned m_fractionalPrecision;
};

} // namespace SQLEngine
} // namespace Orvex
