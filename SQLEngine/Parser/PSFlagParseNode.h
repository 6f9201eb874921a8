#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// A marker such as DISTINCT or DEFAULT under the construct it belongs to.
class PSFlagParseNode : public PSLeafParseNodeT<PSFlagParseNode, PS_DT_FLAG, &IParseTreeVisitor::VisitFlagParseNode>
{
public:
    PSFlagParseNode(PSNonTerminalType construct, PSFlagValue flag) : m_flagValue(flag), m_construct(construct) {}

    PSFlagValue GetFlagValue() const override { return m_flagValue; }
    PSNonTerminalType GetNonTerminalType() const override { return m_construct; }
    // The flag's text; a value that is no flag throws.
    const Support::orvex_wstring& ToString() const override;
    // Never throws: the log is written for every valid tree.
    Support::orvex_wstring GetLogString() const override;

private:
    PSFlagValue m_flagValue;
    PSNonTerminalType m_construct;
};

} // namespace SQLEngine
} // namespace Orvex
