#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEQuantifierType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// x op ALL|ANY (subquery): the right child is the subquery node, whose child 0 is the query.
class AEQuantifiedComparison
    : public AEBinaryExprT<AEBooleanExpr, AEValueList, AERelationalExpr, Support::AutoPtr<AEValueList>,
          Support::AutoPtr<AERelationalExpr>>
{
public:
    // The handler is asked during construction only.
    AEQuantifiedComparison(ICoercionHandler* handler, SEComparisonType op, SEQuantifierType quantifier,
        Support::AutoPtr<AEValueList> left, Support::AutoPtr<AERelationalExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }
    // Operator and quantifier both count: > ALL is no > ANY.
    bool IsEquivalent(const AENode* other) const override;

    AEQuantifiedComparison* GetAsQuantifiedComparison() override { return this; }
    const AEQuantifiedComparison* GetAsQuantifiedComparison() const override { return this; }

    SEComparisonType GetComparisonOp() const { return m_op; }
    SEQuantifierType GetQuantifierType() const { return m_quantifier; }

private:
    AEQuantifiedComparison(const AEQuantifiedComparison&) = default;

    void InitializeMetadata(ICoercionHandler* handler);

    SEComparisonType m_op;
    SEQuantifierType m_quantifier;
};

} // namespace SQLEngine
} // namespace Orvex
