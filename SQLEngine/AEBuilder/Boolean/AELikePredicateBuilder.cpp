/*
 * Turns a LIKE parse node into a boolean tree node. The shape is checked first, then the value,
 * the pattern and an optional escape are built in the same scope and handed to one positive
 * predicate, which ends up in m_result.
 */
#include "SQLEngine/AEBuilder/Boolean/AELikePredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AELikePredicateBuilder";
}

AELikePredicateBuilder::AELikePredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AELikePredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (node->GetNonTerminalType() != PS_NT_LIKE)
    {
        SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", SOURCE_PATH);
    }
    // Child 3, the escape, is not tested here because it alone may be absent; its slot must still
    // exist.
    if (node->GetChildCount() != 4 || AEIsAbsent(node->GetChild(0)) || AEIsAbsent(node->GetChild(1)) ||
        AEIsAbsent(node->GetChild(2)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::SharedPtr<AEValueExpr> value = AEValueExprBuilder(m_scope).Build(node->GetChild(0));
    Support::SharedPtr<AEValueExpr> pattern = AEValueExprBuilder(m_scope).Build(node->GetChild(2));
    Support::SharedPtr<AEValueExpr> escape;
    if (!AEIsAbsent(node->GetChild(3)))
    {
        escape = AEValueExprBuilder(m_scope).Build(node->GetChild(3));
    }
    Support::AutoPtr<AEBooleanExpr> predicate(
        new AELikePredicate(AEGetCoercionHandler(m_scope), value, pattern, escape));
    // The negation marker in child 1 is required for plain LIKE too. Wrapping comes last because
    // AENot takes ownership of the finished predicate.
    if (AEIsNegated(node->GetChild(1)))
    {
        predicate = Support::AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate)));
    }
    m_result = std::move(predicate);
}

} // namespace SQLEngine
} // namespace Orvex
