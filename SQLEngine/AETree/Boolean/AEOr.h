/*
 * Adds only an identity to the shared two-sided boolean node, so that callers can pick out a
 * disjunction through the visitor, the node type or GetAsOr.
 */
#pragma once

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// left OR right.
class AEOr : public AEBinaryBooleanExpr
{
public:
    AEOr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEOr* GetAsOr() override { return this; }
    const AEOr* GetAsOr() const override { return this; }

private:
    // Private; Clone is the way to copy.
    AEOr(const AEOr&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
