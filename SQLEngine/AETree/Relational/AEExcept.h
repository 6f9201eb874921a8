#pragma once

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Orvex {
namespace SQLEngine {

// The left query's rows that the right query does not produce; the left query's columns.
class AEExcept : public AESetOperation
{
public:
    AEExcept(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;

    AEExcept* GetAsExcept() override { return this; }
    const AEExcept* GetAsExcept() const override { return this; }

private:
    AEExcept(const AEExcept& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
