#pragma once

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

// The cartesian product of two relations: the FROM list and CROSS JOIN.
class AECrossJoin : public AEBinaryRelationalExpr
{
public:
    AECrossJoin(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // The left operand's columns, then the right operand's.
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    bool FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info) override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;

    AECrossJoin* GetAsCrossJoin() override { return this; }
    const AECrossJoin* GetAsCrossJoin() const override { return this; }

private:
    AECrossJoin(const AECrossJoin& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
