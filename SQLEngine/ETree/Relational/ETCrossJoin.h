#pragma once

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex {
namespace SQLEngine {

// Every pair of rows: the right operand is read whole for each left row.
class ETCrossJoin : public ETJoin
{
public:
    // A null operand is "InvalidArgument".
    ETCrossJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CROSS_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCrossJoin"); }

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    // The product of the operands' counts; not known when either is, or when it overflows.
    std::size_t GetRowCount() override;

    void ResetThisOnly() { m_needLeftRow = true; }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    std::uint16_t m_leftColumnCount;
    bool m_needLeftRow = true;
};

} // namespace SQLEngine
} // namespace Orvex
