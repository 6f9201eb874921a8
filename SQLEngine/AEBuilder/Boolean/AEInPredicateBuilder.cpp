/*
 * Builds an IN predicate from a parse node whose children are the tested row value, the negation
 * and the candidates. The candidates become either a value list or a subquery, and the predicate
 * owns whichever was built. A negated IN is the same predicate wrapped in an AENot.
 */
#include "SQLEngine/AEBuilder/Boolean/AEInPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEInPredicateBuilder";
}

AEInPredicateBuilder::AEInPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEInPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (node->GetNonTerminalType() != PS_NT_IN)
    {
        SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", SOURCE_PATH);
    }
    if (!AEHasPresentChildren(node, 3))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::AutoPtr<AEValueList> left = AERowValueListBuilder(m_scope).Build(node->GetChild(0));
    PSParseNode* candidates = node->GetChild(2);
    // Typed as the common base AENode because it receives either an AEValueList or an AESubQuery.
    Support::AutoPtr<AENode> right;
    if (AEIsNodeOfType(candidates, PS_NT_VALUE_LIST))
    {
        Support::AutoPtr<AEValueList> values(new AEValueList());
        for (unsigned i = 0; i < candidates->GetChildCount(); ++i)
        {
            PSParseNode* item = candidates->GetChild(i);
            // A missing item raises an error and is not skipped, so the list has one value for
            // each candidate written.
            if (!item)
            {
                SE_THROW_INVALID_ARG(SOURCE_PATH);
            }
            values->AddNode(AEValueExprBuilder(m_scope).Build(item));
        }
        right = std::move(values);
    }
    else
    {
        Support::AutoPtr<AESubQuery> subQuery = AEBuildPredicateSubQuery(m_scope, candidates);
        // The check runs before ownership moves to right, while subQuery still points to the
        // subquery.
        AESemantics::RejectSQWithMultiExprs(subQuery.Get());
        right = std::move(subQuery);
    }
    Support::AutoPtr<AEBooleanExpr> predicate(
        new AEInPredicate(AEGetCoercionHandler(m_scope), std::move(left), std::move(right)));
    if (AEIsNegated(node->GetChild(1)))
    {
        // The old predicate is moved into the AENot before the variable is assigned again, so x
        // NOT IN (1, 2) becomes AENot over x IN (1, 2).
        predicate = Support::AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate)));
    }
    m_result = std::move(predicate);
}

} // namespace SQLEngine
} // namespace Orvex
