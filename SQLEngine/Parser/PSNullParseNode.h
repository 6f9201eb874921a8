#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

namespace Orvex {
namespace SQLEngine {

// An absent optional element of the grammar.
class PSNullParseNode : public PSLeafParseNodeT<PSNullParseNode, PS_DT_NULL, &IParseTreeVisitor::VisitNullParseNode>
{
public:
    PSNullParseNode() = default;

    const Support::orvex_wstring& ToString() const override;
    Support::orvex_wstring GetLogString() const override;
};

} // namespace SQLEngine
} // namespace Orvex
