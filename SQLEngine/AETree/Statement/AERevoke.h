#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// REVOKE. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AERevoke : public AERowCountStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitRevoke(this); }
    AENodeType GetNodeType() const override { return AE_NT_REVOKE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AERevoke"); }

    AERevoke* GetAsRevoke() override { return this; }
    const AERevoke* GetAsRevoke() const override { return this; }

protected:
    AERevoke() = default;
};

} // namespace SQLEngine
} // namespace Orvex
