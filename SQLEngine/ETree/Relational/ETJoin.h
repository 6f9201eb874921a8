#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETBinaryRelationalExpr.h"
#include "Support/AutoPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The base of the nested-loop joins: child 0 drives, child 1 is read again from its first row for
// every row of child 0, so it is told at construction that it will be reset. A joined row's
// bookmark is child 0's bookmark followed by child 1's; an outer join's adds one byte naming the
// operands the row stands on, since a NULL-extended side has no row to go back to.
class ETJoin : public ETBinaryRelationalExpr
{
public:
    bool IsJoinExpr() const override { return true; }
    ETJoin* GetAsJoin() override { return this; }

    // Asked of the operand that delivers the column, in output column order; "InvalidArgument"
    // past the last column.
    bool GetDataNeeded(std::uint16_t column) override;
    // 0 (no bookmarks) when either operand has none.
    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    // False when an operand the row stands on cannot go to its part; an outer join then reads that
    // row again, NULL for its missing side.
    bool GotoBookmark(const unsigned char* bookmark) override;
    // Not known but for a cross join: how many pairs qualify shows only by reading them.
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

protected:
    // The operands the current row stands on: both, or one with the other's part NULL.
    enum RowSides : unsigned char
    {
        BOTH_CHILDREN = 0,
        CHILD_0_ONLY = 1,
        CHILD_1_ONLY = 2
    };

    // An outer join's bookmarks keep the row's sides (`keepsRowSides`).
    ETJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        bool keepsRowSides = false);

    virtual RowSides GetRowSides() const { return BOTH_CHILDREN; }
    // Makes the join stand on a row with these sides again, as it stood when it delivered that row.
    virtual void RestoreRowSides(RowSides) {}

    // The operands in output column order; a right outer join delivers its child 1 first.
    virtual ETRelationalExpr* GetOutputFirst() { return GetLeft(); }
    virtual ETRelationalExpr* GetOutputSecond() { return GetRight(); }

    // The life cycle of the operands and of the join condition (none for a cross join): the
    // condition opens first and closes last; a reset reaches the driving operand and the condition
    // only, since the loop resets the rescanned operand before each of its scans.
    void OpenOperands(ETBooleanExpr* condition, DSI::DSICursorType cursorType);
    void CloseOperands(ETBooleanExpr* condition);
    void ResetDrivingOperand(ETBooleanExpr* condition);
    bool AreOperandsOpen(ETBooleanExpr* condition);

    // The output column `column` when the first `firstWidth` columns are `first`'s. A null operand
    // stands for the missing partner of an outer join: the holder is set NULL, nothing remains.
    static bool RetrieveSplit(ETRelationalExpr* first, ETRelationalExpr* second, std::uint16_t firstWidth,
        std::uint16_t column, ETDataRequest& request);
    // The output column `column` when the first `firstWidth` columns are `first`'s.
    static DSI::IColumn* GetSplitColumn(
        ETRelationalExpr* first, ETRelationalExpr* second, std::uint16_t firstWidth, std::uint16_t column);
    // The condition, taken over; "InvalidArgument" at that place when it is null.
    static Support::AutoPtr<ETBooleanExpr> TakeCondition(
        Support::AutoPtr<ETBooleanExpr> condition, const char* sourcePath, int line);

private:
    void ReadBookmarkSizes();

    const bool m_keepsRowSides;
    bool m_sizesKnown = false;
    std::uint16_t m_size0 = 65535;
    std::uint16_t m_size1 = 65535;
};

} // namespace SQLEngine
} // namespace Orvex
