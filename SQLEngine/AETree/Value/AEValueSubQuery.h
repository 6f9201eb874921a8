#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A scalar subquery used as a value: the value of its relation's first output column. Its type
// and description are fixed when it is made.
class AEValueSubQuery
    : public AEUnaryExprT<AEValueExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // Takes the type and description of the subquery's first column; nullable whatever that
    // column says, as a subquery that returns no row yields NULL.
    AEValueSubQuery(Support::AutoPtr<AERelationalExpr> subquery, bool correlated);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // Whether the subquery reads columns of an enclosing query.
    bool IsCorrelated() const { return m_isCorrelated; }

private:
    AEValueSubQuery(const AEValueSubQuery&) = default;

    bool m_isCorrelated;
};

} // namespace SQLEngine
} // namespace Orvex
