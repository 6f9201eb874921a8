#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// A literal as the scanner delivered it, with its kind.
class PSLiteralParseNode
    : public PSLeafParseNodeT<PSLiteralParseNode, PS_DT_LITERAL, &IParseTreeVisitor::VisitLiteralParseNode>
{
public:
    PSLiteralParseNode(const Support::orvex_wstring& text, PSLiteralType type) : m_literalType(type) { SetString(text); }

    PSLiteralType GetLiteralType() const override { return m_literalType; }
    Support::orvex_wstring GetLogString() const override { return LogLine("PS_DT_LITERAL", ToString()); }

private:
    PSLiteralType m_literalType;
};

} // namespace SQLEngine
} // namespace Orvex
