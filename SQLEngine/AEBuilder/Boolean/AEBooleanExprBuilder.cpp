/*
 * Turns the parse tree of a search condition into a tree of boolean expressions. The visit
 * dispatches on the node type: AND, OR and NOT recurse through further AEBooleanExprBuilder
 * objects, while a predicate node goes whole to the builder of its kind, and the result ends in
 * m_result. The operands of AND and OR may come out in another order than they were written.
 */
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEExistsPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEInPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AELikePredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AENullPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEBooleanExprBuilder";

bool IsAndConstruct(PSParseNode* node)
{
    return AEIsNodeOfType(node, PS_NT_AND);
}
} // namespace

AEBooleanExprBuilder::AEBooleanExprBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEBooleanExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_AND:
        case PS_NT_OR: BuildBinary(node); break;
        case PS_NT_NOT: BuildNot(node); break;
        case PS_NT_BETWEEN: BuildPredicate<AEBetweenPredicateBuilder>(node); break;
        // The six operators share one builder, which works out the operator again from the type of
        // the node it is given.
        case PS_NT_EQUALS_OP:
        case PS_NT_GREATER_THAN_OP:
        case PS_NT_GREATER_THAN_OR_EQUALS_OP:
        case PS_NT_LESS_THAN_OP:
        case PS_NT_LESS_THAN_OR_EQUALS_OP:
        case PS_NT_NOT_EQUALS_OP: BuildPredicate<AEComparisonPredicateBuilder>(node); break;
        case PS_NT_EXISTS: BuildPredicate<AEExistsPredicateBuilder>(node); break;
        case PS_NT_IN: BuildPredicate<AEInPredicateBuilder>(node); break;
        case PS_NT_LIKE: BuildPredicate<AELikePredicateBuilder>(node); break;
        case PS_NT_NULL: BuildPredicate<AENullPredicateBuilder>(node); break;
        case PS_NT_QUANTIFIED_COMPARISON_PREDICATE: BuildPredicate<AEQuantifiedComparisonPredicateBuilder>(node); break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

// Builder must be constructible from the scope, and its result must convert to a pointer to
// AEBooleanExpr. The template is defined in this file, so only code here can instantiate it.
template <typename Builder> void AEBooleanExprBuilder::BuildPredicate(PSNonTerminalParseNode* node)
{
    m_result = Builder(m_scope).Build(node);
}

void AEBooleanExprBuilder::BuildBinary(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* left = node->GetChild(0);
    PSParseNode* right = node->GetChild(1);
    // The parser makes AND left-associative; taking an AND on the left as the second operand keeps
    // the conjuncts of a chain in one right-deep chain.
    AEBooleanExprBuilder builder(m_scope);
    Support::AutoPtr<AEBooleanExpr> first;
    Support::AutoPtr<AEBooleanExpr> second;
    if (!IsAndConstruct(left))
    {
        first = builder.Build(left);
        second = builder.Build(right);
    }
    else if (!IsAndConstruct(right))
    {
        // The operands are swapped, which the logic of AND and OR allows: (a AND b) AND c becomes
        // c AND (a AND b), and (a AND b) OR c becomes c OR (a AND b).
        first = builder.Build(right);
        second = builder.Build(left);
    }
    else
    {
        Support::AutoPtr<AEBooleanExpr> builtRight = builder.Build(right);
        Support::AutoPtr<AEBooleanExpr> builtLeft = builder.Build(left);
        if (node->GetNonTerminalType() == PS_NT_AND)
        {
            // GetAsAnd fits because BuildBinary yields an AEAnd for every AND node. For (a AND b)
            // AND (c AND d), r1 is c, first is d and second is c AND (a AND b), giving d AND (c
            // AND (a AND b)).
            AEAnd* rightAnd = builtRight->GetAsAnd();
            Support::AutoPtr<AEBooleanExpr> r1 = rightAnd->TakeLeftOperand();
            first = rightAnd->TakeRightOperand();
            second = Support::AutoPtr<AEBooleanExpr>(new AEAnd(std::move(r1), std::move(builtLeft)));
        }
        else
        {
            // Under OR the two conjunctions stay whole, as moving a conjunct out of one would
            // change the condition.
            first = std::move(builtRight);
            second = std::move(builtLeft);
        }
    }
    if (node->GetNonTerminalType() == PS_NT_AND)
    {
        m_result = Support::AutoPtr<AEBooleanExpr>(new AEAnd(std::move(first), std::move(second)));
    }
    else
    {
        m_result = Support::AutoPtr<AEBooleanExpr>(new AEOr(std::move(first), std::move(second)));
    }
}

void AEBooleanExprBuilder::BuildNot(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 1))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // The negation is not pushed down: NOT (a AND b) stays an AENot over an AEAnd.
    m_result = Support::AutoPtr<AEBooleanExpr>(new AENot(AEBooleanExprBuilder(m_scope).Build(node->GetChild(0))));
}

} // namespace SQLEngine
} // namespace Orvex
