/*
 * Turns the four CASE-like forms into case nodes. VisitNonTerminalParseNode picks a method by node
 * type, and that method leaves its tree in m_result. Simple CASE keeps a node class of its own,
 * while searched CASE, NULLIF and COALESCE all end as an AESearchedCase, so the last two look from
 * here on like a CASE that was written out. Operands and conditions come from the value, row value
 * and when-clause builders, which work on the same scope.
 */
#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEWhenClauseListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Value/AECaseExprBuilder";


// Tests the count before the index is used, so a node with too few children raises an invalid
// parse tree error: index 2 needs at least 3 children. The child pointer itself is not tested
// here; BuildElse tests the one it gets.
PSParseNode* ChildOf(PSNonTerminalParseNode* node, unsigned index)
{
    if (node->GetChildCount() <= index)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    return node->GetChild(index);
}

} // namespace

AECaseExprBuilder::AECaseExprBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

ICoercionHandler* AECaseExprBuilder::GetCoercionHandler() const
{
    return m_scope->GetDataEngine()->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
}

void AECaseExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_SEARCHED_CASE: BuildSearchedCase(node); break;
        case PS_NT_SIMPLE_CASE: BuildSimpleCase(node); break;
        case PS_NT_NULLIF: BuildNullIf(node); break;
        case PS_NT_COALESCE: BuildCoalesce(node); break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

Support::SharedPtr<AEValueExpr> AECaseExprBuilder::BuildElse(PSParseNode* elsePart)
{
    if (nullptr == elsePart)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // An ELSE that was not written arrives as a node of null type, not as a null pointer. The
    // empty pointer returned for it tells the case node that there is no ELSE.
    if (PS_DT_NULL == elsePart->GetDataType())
    {
        return Support::SharedPtr<AEValueExpr>();
    }
    // The data type is compared first, so the non-terminal type is asked only of a node that is a
    // non-terminal.
    if (PS_DT_NON_TERMINAL != elsePart->GetDataType() || PS_NT_ELSE_CLAUSE != elsePart->GetNonTerminalType()
        || elsePart->GetChildCount() != 1)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    return AEValueExprBuilder(m_scope).Build(elsePart->GetChild(0));
}

void AECaseExprBuilder::BuildSearchedCase(PSNonTerminalParseNode* node)
{
    Support::AutoPtr<AEValueList> whenClauses = AEWhenClauseListBuilder(m_scope).Build(ChildOf(node, 0));
    Support::SharedPtr<AEValueExpr> elseValue = BuildElse(ChildOf(node, 1));
    m_result = Support::SharedPtr<AEValueExpr>(
        new AESearchedCase(std::move(whenClauses), elseValue, GetCoercionHandler()));
}

void AECaseExprBuilder::BuildSimpleCase(PSNonTerminalParseNode* node)
{
    // The operand takes child 0, which moves the when list and the ELSE part one place on from
    // where a searched CASE has them.
    Support::SharedPtr<AEValueExpr> operand = AEValueExprBuilder(m_scope).Build(ChildOf(node, 0));
    Support::AutoPtr<AEValueList> whenClauses = AEWhenClauseListBuilder(m_scope).Build(ChildOf(node, 1));
    Support::SharedPtr<AEValueExpr> elseValue = BuildElse(ChildOf(node, 2));
    m_result = Support::SharedPtr<AEValueExpr>(
        new AESimpleCase(operand, std::move(whenClauses), elseValue, GetCoercionHandler()));
}

// The callers have already moved the first tree into their condition, so the value has to be built
// from the parse node again. Only child 0 is read, and a row value without elements is refused.
Support::SharedPtr<AEValueExpr> AECaseExprBuilder::BuildFirstElementAgain(PSParseNode* rowValue)
{
    if (rowValue->GetChildCount() < 1)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    return AEValueExprBuilder(m_scope).Build(rowValue->GetChild(0));
}

// NULLIF(a, 0) becomes CASE WHEN a = 0 THEN NULL ELSE a END. When a is NULL the comparison is
// unknown, so the ELSE branch gives a, which is NULL as well.
void AECaseExprBuilder::BuildNullIf(PSNonTerminalParseNode* node)
{
    PSParseNode* first = ChildOf(node, 0);
    PSParseNode* second = ChildOf(node, 1);
    Support::AutoPtr<AEValueList> left = AERowValueListBuilder(m_scope).Build(first);
    Support::AutoPtr<AEValueList> right = AERowValueListBuilder(m_scope).Build(second);
    Support::AutoPtr<AEValueList> whenClauses(new AEValueList());
    Support::AutoPtr<AEBooleanExpr> comparison(
        new AEComparison(GetCoercionHandler(), SE_COMP_EQUAL, std::move(left), std::move(right)));
    whenClauses->AddNode(Support::SharedPtr<AEValueExpr>(
        new AESearchedWhenClause(std::move(comparison), Support::SharedPtr<AEValueExpr>(new AENull()))));
    // Built only after the comparison is complete. If the operand is a parameter marker, this
    // second node copies the metadata of the first one, which must have its place in the tree by
    // then.
    Support::SharedPtr<AEValueExpr> elseValue = BuildFirstElementAgain(first);
    m_result = Support::SharedPtr<AEValueExpr>(
        new AESearchedCase(std::move(whenClauses), elseValue, GetCoercionHandler()));
}

// COALESCE(a, b) becomes CASE WHEN NOT (a IS NULL) THEN a WHEN NOT (b IS NULL) THEN b END. The
// clauses keep the order of the arguments, so the first non-null one wins; if none matches, the
// missing ELSE makes the result NULL.
void AECaseExprBuilder::BuildCoalesce(PSNonTerminalParseNode* node)
{
    PSParseNode* arguments = ChildOf(node, 0);
    Support::AutoPtr<AEValueList> whenClauses(new AEValueList());
    const unsigned count = arguments->GetChildCount();
    for (unsigned i = 0; i < count; ++i)
    {
        PSParseNode* argument = arguments->GetChild(i);
        if (nullptr == argument)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        Support::AutoPtr<AEValueList> tested = AERowValueListBuilder(m_scope).Build(argument);
        Support::AutoPtr<AEBooleanExpr> isNull(new AENullPredicate(std::move(tested)));
        Support::AutoPtr<AEBooleanExpr> condition(new AENot(std::move(isNull)));
        Support::SharedPtr<AEValueExpr> result = BuildFirstElementAgain(argument);
        whenClauses->AddNode(Support::SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), result)));
    }
    m_result = Support::SharedPtr<AEValueExpr>(
        new AESearchedCase(std::move(whenClauses), Support::SharedPtr<AEValueExpr>(), GetCoercionHandler()));
}

} // namespace SQLEngine
} // namespace Orvex
