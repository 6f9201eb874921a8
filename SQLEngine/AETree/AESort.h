#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/SESortSpec.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// ORDER BY: the operand's rows in key order. Keys may name sort-only columns appended to the
// operand; the column count hides them from the result.
class AESort : public AEUnaryRelationalExpr
{
public:
    // A column count of 0 shows all of the operand's columns. A key beyond the operand's columns is
    // "OrderByPositionNumberOutOfRange".
    AESort(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<std::vector<SESortSpec>> sortSpecs,
        std::uint16_t columnCount);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Other keys or another visible width give other results, so both are part of equality.
    bool IsEqual(const AENode* other) const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    AESort* GetAsSort() override { return this; }
    const AESort* GetAsSort() const override { return this; }

    const std::vector<SESortSpec>& GetSortSpecs() const { return *m_sortSpecs; }

protected:
    AESort(const AESort& other);

private:
    Support::AutoPtr<std::vector<SESortSpec>> m_sortSpecs;
    std::uint16_t m_columnCount;
};

} // namespace SQLEngine
} // namespace Orvex
