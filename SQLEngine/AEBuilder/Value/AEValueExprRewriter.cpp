/*
 * Walks a value tree and replaces its nodes, with the derived class deciding through virtual calls
 * what may be proxied. Rewrite dispatches to a visit method, which leaves its answer in m_result,
 * and then moves that answer out to the caller. Compound nodes recurse through Rewrite and share
 * that one field, so a visit must set its own result after its last nested call. Nodes are changed
 * in place, which means an exception midway can leave an operand detached.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEValueExprRewriter";
}

AEValueExprRewriter::AEValueExprRewriter(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

Support::SharedPtr<AEValueExpr> AEValueExprRewriter::Rewrite(AENode* node)
{
    if (nullptr == node)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Cleared so that a visit that sets nothing is caught below instead of handing back the result
    // of an earlier node.
    m_result.Reset();
    node->AcceptVisitor(*this);
    if (!m_result)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    Support::SharedPtr<AEValueExpr> result;
    // The swap leaves m_result empty, so the rewriter holds no reference to a node it has already
    // returned.
    std::swap(result, m_result);
    return result;
}

void AEValueExprRewriter::RewriteList(AEValueList* list)
{
    // Replacement is one for one, so the count taken up front stays valid. The list holds each
    // item until its rewritten form is ready.
    const unsigned int count = list->GetChildCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        Support::SharedPtr<AEValueExpr> rewritten = Rewrite(list->GetChild(i));
        list->ReplaceNode(i, rewritten);
    }
}

void AEValueExprRewriter::RewriteUnary(AEUnaryValueExpr* node)
{
    // The offer comes before the operand is detached, because a grouping match has to compare the
    // whole expression.
    if (CreateEquivalent(node))
    {
        return;
    }
    // The local reference keeps the detached operand alive while it is visited through a raw
    // pointer.
    Support::SharedPtr<AEValueExpr> operand = node->TakeOperand();
    node->SetOperand(Rewrite(operand.Get()));
    Keep(node);
}

void AEValueExprRewriter::VisitAdd(AEAdd* node)
{
    RewriteBinary(node);
}

void AEValueExprRewriter::VisitDivide(AEDivide* node)
{
    RewriteBinary(node);
}

void AEValueExprRewriter::VisitMultiply(AEMultiply* node)
{
    // With GROUP BY a + b, the value (a + b) * 2 is first offered whole and finds no match; its
    // left operand a + b then becomes a proxy and 2 is kept. Going straight to the columns would
    // fail on a, which is no grouping value by itself.
    RewriteBinary(node);
}

void AEValueExprRewriter::VisitSubtract(AESubtract* node)
{
    RewriteBinary(node);
}

void AEValueExprRewriter::VisitNegate(AENegate* node)
{
    RewriteUnary(node);
}

void AEValueExprRewriter::VisitIntervalLiteral(AEIntervalLiteral* node)
{
    Keep(node);
}

void AEValueExprRewriter::VisitLiteral(AELiteral* node)
{
    // Constants read no row, so they are valid per group without a proxy.
    Keep(node);
}

void AEValueExprRewriter::VisitNull(AENull* node)
{
    Keep(node);
}

void AEValueExprRewriter::VisitValueSubQuery(AEValueSubQuery* node)
{
    // The nested query is not entered from here; the node stays as one value.
    Keep(node);
}

void AEValueExprRewriter::VisitRename(AERename* node)
{
    // The alias survives: only the operand is rewritten.
    Support::SharedPtr<AEValueExpr> operand = node->TakeOperand();
    // The rename itself is never offered for a proxy, as that would replace the node carrying the
    // alias. The operand gets its own offer inside Rewrite.
    node->SetOperand(Rewrite(operand.Get()));
    Keep(node);
}

void AEValueExprRewriter::VisitScalarFn(AEScalarFn* node)
{
    if (CreateEquivalent(node))
    {
        return;
    }
    if (node->HasArguments())
    {
        RewriteList(node->GetArguments());
    }
    Keep(node);
}

void AEValueExprRewriter::VisitSimpleCase(AESimpleCase* node)
{
    if (CreateEquivalent(node))
    {
        return;
    }
    Support::SharedPtr<AEValueExpr> operand = node->TakeCaseOperand();
    node->SetCaseOperand(Rewrite(operand.Get()));
    // The WHEN clauses are values too, so they pass through the list walk and come back to the
    // WHEN visits below.
    RewriteList(node->GetWhenClauseList());
    if (node->HasElseClause())
    {
        Support::SharedPtr<AEValueExpr> elseValue = node->TakeElseClause();
        node->SetElseClause(Rewrite(elseValue.Get()));
    }
    Keep(node);
}

void AEValueExprRewriter::VisitSearchedCase(AESearchedCase* node)
{
    if (CreateEquivalent(node))
    {
        return;
    }
    RewriteList(node->GetWhenClauseList());
    if (node->HasElseClause())
    {
        Support::SharedPtr<AEValueExpr> elseValue = node->TakeElseClause();
        node->SetElseClause(Rewrite(elseValue.Get()));
    }
    Keep(node);
}

void AEValueExprRewriter::VisitSimpleWhenClause(AESimpleWhenClause* node)
{
    RewriteBinary(node);
}

void AEValueExprRewriter::VisitSearchedWhenClause(AESearchedWhenClause* node)
{
    if (CreateEquivalent(node))
    {
        return;
    }
    if (nullptr == node->GetLeftOperand())
    {
        SE_THROW_INVALID_OPR("VisitSearchedWhenClause", SOURCE_PATH);
    }
    // The condition is a boolean tree, not a shared value: it stays attached and is changed in
    // place, while the THEN value is taken out, rewritten and put back.
    ProcessCondition(node->GetLeftOperand());
    Support::SharedPtr<AEValueExpr> result = node->TakeRightOperand();
    node->SetRightOperand(Rewrite(result.Get()));
    Keep(node);
}

void AEValueExprRewriter::DefaultVisit(AENode* node)
{
    // Throws instead of keeping the node, so a kind of value that arrives here stops the statement
    // and cannot slip through unrewritten.
    throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {node->GetLogString()});
}

} // namespace SQLEngine
} // namespace Orvex
