/*
 * Represents an EXISTS condition as a unary boolean node over a relational expression. Callers
 * recognise it through IsPredicate and GetAsExistsPredicate, or through the visitor, instead of
 * casting.
 */
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// EXISTS over a subquery; it has no type of its own.
class AEExistsPredicate : public AEUnaryExprT<AEBooleanExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // The operand is handed over; the caller's AutoPtr is moved into the base.
    explicit AEExistsPredicate(Support::AutoPtr<AERelationalExpr> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }

    AEExistsPredicate* GetAsExistsPredicate() override { return this; }
    const AEExistsPredicate* GetAsExistsPredicate() const override { return this; }

private:
    // Private, so that outside code copies the node through Clone.
    AEExistsPredicate(const AEExistsPredicate&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
