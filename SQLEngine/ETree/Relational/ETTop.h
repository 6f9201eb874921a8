#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// TOP n and TOP n PERCENT: passes on at most a number of the child's rows fixed at Open, either
// the count read from the count expression or that percentage of the child's row count.
class ETTop : public ETUnaryRelationalExpr
{
public:
    // A null child or count expression is "InvalidArgument".
    ETTop(Support::AutoPtr<ETRelationalExpr> child, Support::SharedPtr<ETValueExpr> count, bool percent);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_TOP; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTop"); }

    // Reads the count and fixes the limit. A count that is NULL, negative or unreadable is
    // "InvalidValueForTopN"; a percentage that is NULL, not a number, infinite, outside 0 to 100 or
    // unreadable is "InvalidValueForTopPercent"; a percentage over a child without a row count is
    // "TopPercentCantComputeRowCount".
    void Open(DSI::DSICursorType cursorType) override;
    // Rewinds only: the limit stays the one read at Open.
    void Reset() override;
    void Close() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

    ETValueExpr* GetValueExpr() const { return m_count.Get(); }

protected:
    // Refuses moves past the limit without moving the child; last and unknown directions are
    // "InvalidArgument".
    bool DoMove(const ETMoveRequest& request) override;

private:
    std::uint64_t ReadCount();
    std::uint64_t ReadPercentage();
    std::uint64_t ComputePercentageRowCount();

    Support::SharedPtr<ETValueExpr> m_count;
    // The 1-based number of the child row the top stands on; 0 before the first.
    std::uintptr_t m_position;
    bool m_isPercent;
    std::uint64_t m_limit;
    double m_percentage;
};

} // namespace SQLEngine
} // namespace Orvex
