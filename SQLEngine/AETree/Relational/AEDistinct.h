#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

// Drops duplicate rows of its operand; its columns are the operand's.
class AEDistinct : public AEUnaryRelationalExpr
{
public:
    explicit AEDistinct(Support::AutoPtr<AERelationalExpr> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    // The operand's column, checked by the operand.
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    AEDistinct* GetAsDistinct() override { return this; }
    const AEDistinct* GetAsDistinct() const override { return this; }

private:
    AEDistinct(const AEDistinct& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
