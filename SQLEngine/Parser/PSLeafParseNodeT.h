#pragma once

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex {
namespace SQLEngine {

// The parts every leaf kind shares: its data type, its visit operation and a
// Clone through its own copy constructor.
template <typename Derived, PSDataType TYPE, void (IParseTreeVisitor::*VISIT)(Derived*)>
class PSLeafParseNodeT : public PSParseNode
{
public:
    PSDataType GetDataType() const override { return TYPE; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override { (visitor.*VISIT)(static_cast<Derived*>(this)); }
    PSParseNode* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

protected:
    PSLeafParseNodeT() = default;
    PSLeafParseNodeT(const PSLeafParseNodeT&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
