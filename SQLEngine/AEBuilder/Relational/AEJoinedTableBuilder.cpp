/*
 * Builds the relational node for a joined table. The visitor picks a method by node type: a cross
 * join only needs its two operands, a qualified join also gets an ON condition, and the outer-join
 * escape passes its content to a second builder of this class. Operands and conditions share one
 * scope, and the scope is told which join is current while that join's ON condition is being
 * built.
 */
#include "SQLEngine/AEBuilder/Relational/AEJoinedTableBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AEJoinedTableBuilder";

// Exactly `count` children, none missing and none a null node.
void RequireChildren(PSNonTerminalParseNode* node, unsigned count)
{
    if (count != node->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    for (unsigned i = 0; i < count; ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if ((nullptr == child) || (PS_DT_NULL == child->GetDataType()))
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
    }
}

// Covers the same four types that the visitor sends to BuildJoin. A join type added to one switch
// must be added to the other, or it ends in an exception.
AEJoinType TranslateJoinType(PSNonTerminalType type)
{
    switch (type)
    {
        case PS_NT_INNER_JOIN:
            return AE_INNER_JOIN;
        case PS_NT_LEFT_OUTER_JOIN:
            return AE_LEFT_OUTER_JOIN;
        case PS_NT_RIGHT_OUTER_JOIN:
            return AE_RIGHT_OUTER_JOIN;
        case PS_NT_FULL_OUTER_JOIN:
            return AE_FULL_OUTER_JOIN;
        default:
            SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// Clears the scope's current join however the ON condition's build ends.
class CurrentJoin
{
public:
    CurrentJoin(AEQueryScope* scope, AEJoin* join) : m_scope(scope) { m_scope->SetCurrentJoinExpr(join); }
    // Sets null rather than restoring an earlier join, so two of these guards on one scope must
    // not overlap: the end of the inner one would also clear the outer one's join.
    ~CurrentJoin() { m_scope->SetCurrentJoinExpr(nullptr); }

    // A copy would clear the scope's join a second time, possibly while another join is current.
    CurrentJoin(const CurrentJoin&) = delete;
    CurrentJoin& operator=(const CurrentJoin&) = delete;

private:
    AEQueryScope* m_scope;
};

} // namespace

AEJoinedTableBuilder::AEJoinedTableBuilder(AEQueryScope* scope) : m_scope(scope)
{
}

void AEJoinedTableBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    const PSNonTerminalType type = node->GetNonTerminalType();
    switch (type)
    {
        case PS_NT_CROSS_JOIN:
            BuildCrossJoin(node);
            break;
        case PS_NT_INNER_JOIN:
        case PS_NT_LEFT_OUTER_JOIN:
        case PS_NT_RIGHT_OUTER_JOIN:
        case PS_NT_FULL_OUTER_JOIN:
            BuildJoin(type, node);
            break;
        case PS_NT_OUTER_JOIN_VT:
            BuildVSOuterJoin(node);
            break;
        default:
            SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEJoinedTableBuilder::BuildCrossJoin(PSNonTerminalParseNode* node)
{
    // Checked up front because the operands are passed to the table builder without further tests.
    RequireChildren(node, 2);
    AETableRefBuilder builder(m_scope);
    Support::AutoPtr<AERelationalExpr> left = builder.Build(node->GetChild(0));
    Support::AutoPtr<AERelationalExpr> right = builder.Build(node->GetChild(1));
    // There is no ON condition, so no current join is set, and the operands' outer-join mark is
    // left alone.
    m_result.Attach(new AECrossJoin(std::move(left), std::move(right)));
}

void AEJoinedTableBuilder::BuildJoin(PSNonTerminalType type, PSNonTerminalParseNode* node)
{
    RequireChildren(node, 3);
    const AEJoinType joinType = TranslateJoinType(type);
    // Both operands of an outer join are marked: the materializer keeps filters out of either.
    const bool isOuter = (PS_NT_INNER_JOIN != type);
    AETableRefBuilder builder(m_scope);
    Support::AutoPtr<AERelationalExpr> left = builder.Build(node->GetChild(0));
    left->SetIsOuterJoinExpr(isOuter);
    Support::AutoPtr<AERelationalExpr> right = builder.Build(node->GetChild(1));
    right->SetIsOuterJoinExpr(isOuter);

    // Operands first: a join nested in one has set and cleared its own current join by now.
    Support::AutoPtr<AEJoin> join(new AEJoin(joinType, std::move(left), std::move(right)));
    Support::AutoPtr<AEBooleanExpr> condition;
    {
        // The inner block ends the guard right after the build, before the condition is processed
        // further. If the build throws, the guard is destroyed before join is, so the scope does
        // not keep a pointer to a deleted node.
        CurrentJoin current(m_scope, join.Get());
        AEBooleanExprBuilder conditionBuilder(m_scope);
        condition = conditionBuilder.Build(node->GetChild(2));
    }
    // Only a nested query has an enclosing one whose columns the condition could refer to.
    if (!m_scope->IsTopMost())
    {
        AEBooleanExprOuterRefProcessor::Process(condition.Get(), m_scope);
    }
    // The join is created without its condition because the condition's build needs the join's
    // address; the two are put together here.
    join->SetJoinCond(std::move(condition));
    m_result = std::move(join);
}

void AEJoinedTableBuilder::BuildVSOuterJoin(PSNonTerminalParseNode* node)
{
    RequireChildren(node, 1);
    // The wrapped join goes through the same type switch, so an escape around a left outer join
    // ends in BuildJoin.
    AEJoinedTableBuilder builder(m_scope);
    m_result = builder.Build(node->GetChild(0));
}

} // namespace SQLEngine
} // namespace Orvex
