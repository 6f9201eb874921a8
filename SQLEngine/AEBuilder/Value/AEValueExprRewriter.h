#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AEQueryScope;
class AEUnaryValueExpr;
class AEValueList;

// The walk that the composer and the outer-reference processor share: an expression is first
// offered whole for a grouping proxy, then its parts are rewritten left to right and put back in
// place. The two differ in which scope may proxy, in columns, aggregates and WHEN conditions.
class AEValueExprRewriter : public AENodeVisitor
{
public:
    // The rewritten form of the node, which the caller puts in the node's place.
    Support::SharedPtr<AEValueExpr> Rewrite(AENode* node);
    // Every item of the list replaced in place by its rewritten form.
    void RewriteList(AEValueList* list);

    void VisitAdd(AEAdd* node) override;
    void VisitDivide(AEDivide* node) override;
    void VisitIntervalLiteral(AEIntervalLiteral* node) override;
    void VisitLiteral(AELiteral* node) override;
    void VisitMultiply(AEMultiply* node) override;
    void VisitNegate(AENegate* node) override;
    void VisitNull(AENull* node) override;
    void VisitRename(AERename* node) override;
    void VisitScalarFn(AEScalarFn* node) override;
    void VisitSearchedCase(AESearchedCase* node) override;
    void VisitSearchedWhenClause(AESearchedWhenClause* node) override;
    void VisitSimpleCase(AESimpleCase* node) override;
    void VisitSimpleWhenClause(AESimpleWhenClause* node) override;
    void VisitSubtract(AESubtract* node) override;
    void VisitValueSubQuery(AEValueSubQuery* node) override;
    // A value that may not stand above an aggregation: "NonGroupingColInSelList" with its log string.
    void DefaultVisit(AENode* node) override;

protected:
    // The scope is not owned.
    explicit AEValueExprRewriter(AEQueryScope* scope);

    // Sets the result to a grouping proxy for the whole expression and answers true, or empties it.
    virtual bool CreateEquivalent(AEValueExpr* expression) = 0;
    // Rewrites the values inside a searched WHEN condition in place.
    virtual void ProcessCondition(AEBooleanExpr* condition) = 0;

    void RewriteUnary(AEUnaryValueExpr* node);
    // Arithmetic nodes and simple WHEN clauses: both operands are shared values.
    template <typename Node>
    void RewriteBinary(Node* node)
    {
        if (CreateEquivalent(node))
        {
            return;
        }
        Support::SharedPtr<AEValueExpr> left = node->TakeLeftOperand();
        node->SetLeftOperand(Rewrite(left.Get()));
        Support::SharedPtr<AEValueExpr> right = node->TakeRightOperand();
        node->SetRightOperand(Rewrite(right.Get()));
        Keep(node);
    }
    void Keep(AEValueExpr* node) { m_result = node; }

    AEQueryScope* m_scope;
    Support::SharedPtr<AEValueExpr> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
