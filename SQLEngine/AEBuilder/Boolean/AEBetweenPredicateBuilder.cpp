/*
 * Turns a BETWEEN parse node into two comparisons joined by AND, or by OR when it is negated. The
 * visit checks the node's shape, builds four value lists and moves them into one of two
 * translation methods, which leave the finished tree in m_result. Each list has one owner
 * throughout, since a comparison takes over both its operands.
 */
#include "SQLEngine/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEBetweenPredicateBuilder";
}

AEBetweenPredicateBuilder::AEBetweenPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEBetweenPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (node->GetNonTerminalType() != PS_NT_BETWEEN)
    {
        SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", SOURCE_PATH);
    }
    // Child 0 is the tested value, child 1 tells whether NOT was written and child 2 holds the
    // pair of bounds, lower first.
    if (!AEHasPresentChildren(node, 3))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Two builds of the tested value: each comparison owns its list. A marker in it is registered
    // with the statement once, by its number, however many nodes stand for it.
    ValueListPtr lowValue = AERowValueListBuilder(m_scope).Build(node->GetChild(0));
    ValueListPtr highValue = AERowValueListBuilder(m_scope).Build(node->GetChild(0));
    PSParseNode* bounds = node->GetChild(2);
    if (!AEHasPresentChildren(bounds, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    ValueListPtr low = AERowValueListBuilder(m_scope).Build(bounds->GetChild(0));
    ValueListPtr high = AERowValueListBuilder(m_scope).Build(bounds->GetChild(1));
    if (AEIsNegated(node->GetChild(1)))
    {
        DoDeMorgansTranslation(std::move(lowValue), std::move(highValue), std::move(low), std::move(high));
    }
    else
    {
        DoRegularTranslation(std::move(lowValue), std::move(highValue), std::move(low), std::move(high));
    }
}

void AEBetweenPredicateBuilder::DoRegularTranslation(
    ValueListPtr lowValue, ValueListPtr highValue, ValueListPtr low, ValueListPtr high)
{
    // With x = 7 and the bounds 1 and 5, 7 >= 1 holds and 7 <= 5 fails, so the AND is false. The
    // bounds are not reordered: BETWEEN 5 AND 1 accepts no value.
    ICoercionHandler* handler = AEGetCoercionHandler(m_scope);
    Support::AutoPtr<AEBooleanExpr> atLeast(
        new AEComparison(handler, SE_COMP_GREATER_THAN_OR_EQUAL, std::move(lowValue), std::move(low)));
    Support::AutoPtr<AEBooleanExpr> atMost(
        new AEComparison(handler, SE_COMP_LESS_THAN_OR_EQUAL, std::move(highValue), std::move(high)));
    m_result = Support::AutoPtr<AEBooleanExpr>(new AEAnd(std::move(atLeast), std::move(atMost)));
}

void AEBetweenPredicateBuilder::DoDeMorgansTranslation(
    ValueListPtr lowValue, ValueListPtr highValue, ValueListPtr low, ValueListPtr high)
{
    // Both operators are the exact opposites of those in DoRegularTranslation and must change
    // together with them. With x = 7 and the bounds 1 and 5, 7 < 1 fails and 7 > 5 holds, so the
    // OR is true.
    ICoercionHandler* handler = AEGetCoercionHandler(m_scope);
    Support::AutoPtr<AEBooleanExpr> below(
        new AEComparison(handler, SE_COMP_LESS_THAN, std::move(lowValue), std::move(low)));
    Support::AutoPtr<AEBooleanExpr> above(
        new AEComparison(handler, SE_COMP_GREATER_THAN, std::move(highValue), std::move(high)));
    m_result = Support::AutoPtr<AEBooleanExpr>(new AEOr(std::move(below), std::move(above)));
}

} // namespace SQLEngine
} // namespace Orvex
