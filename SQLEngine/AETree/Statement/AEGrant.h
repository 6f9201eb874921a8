#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// GRANT. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AEGrant : public AERowCountStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitGrant(this); }
    AENodeType GetNodeType() const override { return AE_NT_GRANT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AEGrant"); }

    AEGrant* GetAsGrant() override { return this; }
    const AEGrant* GetAsGrant() const override { return this; }

protected:
    AEGrant() = default;
};

} // namespace SQLEngine
} // namespace Orvex
