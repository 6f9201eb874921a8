/*
 * Declares the conjunction node, which takes over both operands and answers the AND cast with
 * itself.
 */
#pragma once

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// left AND right.
class AEAnd : public AEBinaryBooleanExpr
{
public:
    AEAnd(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEAnd* GetAsAnd() override { return this; }
    const AEAnd* GetAsAnd() const override { return this; }

private:
    // Private, so code outside the class duplicates a node through Clone, which keeps its concrete
    // type.
    AEAnd(const AEAnd&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
