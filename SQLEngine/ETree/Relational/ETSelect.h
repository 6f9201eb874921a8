#pragma once

#include "SQLEngine/ETree/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A WHERE or HAVING filter: passes on, in the input's order, only the rows whose condition is
// TRUE. The rows are the input's, so everything but the row count is the input's answer.
class ETSelect : public ETBinaryLeftRelationalExpr<ETBooleanExpr>
{
public:
    // A null input or condition is "InvalidArgument".
    ETSelect(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SELECT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSelect"); }

    // The condition first, then the input.
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // Not known: how many rows qualify shows only by reading them.
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

    ETBooleanExpr* GetSelectCond() const { return GetRight(); }

protected:
    // Moves the input with the same request until a row qualifies or the input ends.
    bool DoMove(const ETMoveRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
