/*
 * Builds a comparison between a row value and the rows of a subquery. The input is two levels
 * deep: the outer node holds a comparison and a quantifier flag, and the comparison holds the two
 * operands. Both levels are checked before anything is built from them.
 */
#include "SQLEngine/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder";
}

AEQuantifiedComparisonPredicateBuilder::AEQuantifiedComparisonPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEQuantifiedComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // For x > ALL (q), child 0 is the > comparison over x and q, and child 1 carries the ALL flag.
    PSParseNode* comparison = node->GetChild(0);
    if (comparison->GetDataType() != PS_DT_NON_TERMINAL || comparison->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* value = comparison->GetChild(0);
    if (AEIsAbsent(value) || value->GetDataType() != PS_DT_NON_TERMINAL ||
        value->GetNonTerminalType() != PS_NT_ROW_VALUE_LIST)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::AutoPtr<AEValueList> left = AERowValueListBuilder(m_scope).Build(value);
    Support::AutoPtr<AESubQuery> subQuery = AEBuildPredicateSubQuery(m_scope, comparison->GetChild(1));
    // Rejected before the comparison node exists, so the node is not created over a subquery with
    // several columns.
    AESemantics::RejectSQWithMultiExprs(subQuery.Get());
    SEQuantifierType quantifier = AEUtils::TranslatePTQuantifierFlag(node->GetChild(1)->GetFlagValue());
    // The operator has no child of its own; it is the comparison node's type.
    SEComparisonType op = AEUtils::TranslatePTComparisonType(comparison->GetNonTerminalType());
    m_result = Support::AutoPtr<AEQuantifiedComparison>(new AEQuantifiedComparison(
        AEGetCoercionHandler(m_scope), op, quantifier, std::move(left), std::move(subQuery)));
}

} // namespace SQLEngine
} // namespace Orvex
