#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// TOP n [PERCENT] without ORDER BY. The count is not a child: walkers and logs do not reach it.
class AETop : public AEUnaryRelationalExpr
{
public:
    // The count is required.
    AETop(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> count, bool isPercent);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy gets a count of its own.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // The count is no child, so equality compares it and the percent flag itself.
    bool IsEqual(const AENode* other) const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    AETop* GetAsTop() override { return this; }
    const AETop* GetAsTop() const override { return this; }

    AEValueExpr* GetValueExpr() const { return m_count.Get(); }
    // Puts another count in place (required) and hands back the one it held.
    Support::SharedPtr<AEValueExpr> SetValueExpr(Support::SharedPtr<AEValueExpr> count);
    bool IsPercent() const { return m_isPercent; }

private:
    AETop(const AETop& other);

    Support::SharedPtr<AEValueExpr> m_count;
    bool m_isPercent;
};

} // namespace SQLEngine
} // namespace Orvex
