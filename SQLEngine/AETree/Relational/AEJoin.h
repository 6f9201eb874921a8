#pragma once

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoinType.h"

namespace Orvex {
namespace SQLEngine {

// A qualified join: a join type and, once the ON clause is built, its condition (child 2).
class AEJoin : public AEBinaryRelationalExpr
{
public:
    // The condition comes later through SetJoinCond.
    AEJoin(AEJoinType joinType, Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right);
    AEJoin(AEJoinType joinType, Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right,
        Support::AutoPtr<AEBooleanExpr> condition);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Joins of different types give different rows, so the type is part of equality.
    bool IsEqual(const AENode* other) const override;

    unsigned int GetChildCount() const override { return 3; }
    // Child 2 is null while no condition is set.
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;

    // The left operand's columns, then the right operand's.
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    bool FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info) override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    // Both operands and the condition must be there.
    void Validate() override;

    AEJoin* GetAsJoin() override { return this; }
    const AEJoin* GetAsJoin() const override { return this; }

    AEJoinType GetJoinType() const { return m_joinType; }
    AEBooleanExpr* GetJoinCond() { return m_condition.Get(); }
    const AEBooleanExpr* GetJoinCond() const { return m_condition.Get(); }
    // A refused condition is freed with its holder; the join stays as it was.
    void SetJoinCond(Support::AutoPtr<AEBooleanExpr> condition);
    // The condition's parent link stays; its next holder resets it.
    Support::AutoPtr<AEBooleanExpr> TakeJoinCond();

private:
    AEJoin(const AEJoin& other);

    AEJoinType m_joinType;
    Support::AutoPtr<AEBooleanExpr> m_condition;
};

} // namespace SQLEngine
} // namespace Orvex
