/*
 * Wraps a single condition in a node of its own, so that visitors and GetAsNot can tell a negation
 * from the condition under it.
 */
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// NOT over one owned condition.
class AENot : public AEUnaryExprT<AEBooleanExpr, AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AENot(Support::AutoPtr<AEBooleanExpr> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AENot* GetAsNot() override { return this; }
    const AENot* GetAsNot() const override { return this; }

private:
    // Private, so that outside code copies the node through Clone.
    AENot(const AENot&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
