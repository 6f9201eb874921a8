/*
 * Builds a comparison from a parse node with two operands: each side becomes a row value list, the
 * node's type gives the operator, and the new AEComparison takes over both lists.
 */
#include "SQLEngine/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEComparisonPredicateBuilder";
}

AEComparisonPredicateBuilder::AEComparisonPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Child 0 must stay the left operand, since the operator is not mirrored: swapping the lists
    // would turn a < b into b < a.
    Support::AutoPtr<AEValueList> left = AERowValueListBuilder(m_scope).Build(node->GetChild(0));
    Support::AutoPtr<AEValueList> right = AERowValueListBuilder(m_scope).Build(node->GetChild(1));
    SEComparisonType op = AEUtils::TranslatePTComparisonType(node->GetNonTerminalType());
    m_result = Support::AutoPtr<AEComparison>(
        new AEComparison(AEGetCoercionHandler(m_scope), op, std::move(left), std::move(right)));
}

} // namespace SQLEngine
} // namespace Orvex
