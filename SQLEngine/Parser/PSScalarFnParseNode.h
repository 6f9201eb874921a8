#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// The name of a scalar function as written; its arguments sit beside it under
// a PS_NT_FUNC node.
class PSScalarFnParseNode
    : public PSLeafParseNodeT<PSScalarFnParseNode, PS_DT_SCALARFN, &IParseTreeVisitor::VisitScalarFnParseNode>
{
public:
    explicit PSScalarFnParseNode(const Support::orvex_wstring& name) : m_name(name) {}

    const Support::orvex_wstring& ToString() const override { return m_name; }
    Support::orvex_wstring GetLogString() const override { return LogLine("PS_DT_SCALARFN", m_name); }

private:
    Support::orvex_wstring m_name;
};

} // namespace SQLEngine
} // namespace Orvex
