/*
 * Builds an IS NULL test from a node with two present children, the operand and a negation marker,
 * and wraps the test when the marker negates it.
 */
#include "SQLEngine/AEBuilder/Boolean/AENullPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AENullPredicateBuilder";
}

AENullPredicateBuilder::AENullPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AENullPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // The operand is built as a row value list, so one value and a row of several take the same
    // path.
    Support::AutoPtr<AEBooleanExpr> predicate(
        new AENullPredicate(AERowValueListBuilder(m_scope).Build(node->GetChild(0))));
    if (AEIsNegated(node->GetChild(1)))
    {
        predicate = Support::AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate)));
    }
    m_result = std::move(predicate);
}

} // namespace SQLEngine
} // namespace Orvex
