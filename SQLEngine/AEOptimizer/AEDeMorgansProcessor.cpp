/*
 * Rewrites a NOT over a comparison into one comparison with the complementary operator, built from
 * the old operand lists and put where the NOT stood. A NOT over anything else keeps its place and
 * has its subtree marked optimized. Callers go on with the returned node, since the NOT passed in
 * may have been replaced.
 */
#include "SQLEngine/AEOptimizer/AEDeMorgansProcessor.h"

#include "SQLEngine/AEOptimizer/AEOptimizedFlags.h"
#include "SQLEngine/AEOptimizer/AETreeManipulator.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEOptimizer/AEDeMorgansProcessor";
}

AEBooleanExpr* AEDeMorgansProcessor::ProcessNot(DSIExtDataEngineContext* context, AENot* negation)
{
    if (AE_NT_COMPARISON == negation->GetOperand()->GetNodeType())
    {
        return TranslateNegatedComparison(context, negation);
    }
    SetSubtreeOptimized(negation);
    return negation;
}

AEComparison* AEDeMorgansProcessor::TranslateNegatedComparison(DSIExtDataEngineContext* context, AENot* negation)
{
    AEBooleanExpr* operand = negation->GetOperand();
    if (!operand || AE_NT_COMPARISON != operand->GetNodeType())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEComparison* comparison = operand->GetAsComparison();
    // The operator is found before anything is taken apart, so a type without a complement throws
    // while the tree is still whole.
    const SEComparisonType negated = ReverseComparisonType(comparison->GetComparisonOp());
    // Position is noted while the NOT is still attached, because InsertFilter is told parent and
    // side, not which node to replace.
    AENode* parent = negation->GetParent();
    const bool isLeft = AETreeManipulator::IsLeftOperand(parent, negation);
    Support::AutoPtr<AEValueList> left = comparison->TakeLeftOperand();
    Support::AutoPtr<AEValueList> right = comparison->TakeRightOperand();
    AEComparison* replacement = new AEComparison(
        context->GetCustomBehaviorProvider()->GetCoercionHandler(), negated, std::move(left), std::move(right));
    AETreeManipulator::InsertFilter(parent, replacement, isLeft);
    return replacement;
}

// Gives the logical complement, not the operator for swapped operands: NOT (a < 5) becomes a >= 5,
// not a > 5. With a null operand both forms are unknown, so the same rows pass.
SEComparisonType AEDeMorgansProcessor::ReverseComparisonType(SEComparisonType type)
{
    switch (type)
    {
        case SE_COMP_EQUAL: return SE_COMP_NOT_EQUAL;
        case SE_COMP_NOT_EQUAL: return SE_COMP_EQUAL;
        case SE_COMP_GREATER_THAN: return SE_COMP_LESS_THAN_OR_EQUAL;
        case SE_COMP_GREATER_THAN_OR_EQUAL: return SE_COMP_LESS_THAN;
        case SE_COMP_LESS_THAN: return SE_COMP_GREATER_THAN_OR_EQUAL;
        case SE_COMP_LESS_THAN_OR_EQUAL: return SE_COMP_GREATER_THAN;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
