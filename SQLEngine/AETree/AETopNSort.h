#pragma once

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// TOP n [PERCENT] with ORDER BY: the first n rows, or n percent of them, in key order.
class AETopNSort : public AESort
{
public:
    // The row count is required.
    AETopNSort(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> rowCount, bool isPercent,
        Support::AutoPtr<std::vector<SESortSpec>> sortSpecs, std::uint16_t columnCount);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy gets a row count of its own.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEqual(const AENode* other) const override;

    // The operand, then the row count.
    unsigned int GetChildCount() const override { return 2; }
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;

    AETopNSort* GetAsTopNSort() override { return this; }
    const AETopNSort* GetAsTopNSort() const override { return this; }

    AEValueExpr* GetValueExpr() const { return m_rowCount.Get(); }
    bool IsPercent() const { return m_isPercent; }

private:
    AETopNSort(const AETopNSort& other);

    Support::SharedPtr<AEValueExpr> m_rowCount;
    bool m_isPercent;
};

} // namespace SQLEngine
} // namespace Orvex
