#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// An identifier; the node text is the name, unquoted.
class PSIdentifierParseNode
    : public PSLeafParseNodeT<PSIdentifierParseNode, PS_DT_IDENTIFIER, &IParseTreeVisitor::VisitIdentifierParseNode>
{
public:
    explicit PSIdentifierParseNode(const Support::orvex_wstring& text) { SetString(text); }

    Support::orvex_wstring GetLogString() const override { return LogLine("PS_DT_IDENTIFIER", ToString()); }
};

} // namespace SQLEngine
} // namespace Orvex
