/*
 * Implements what the nested-loop joins share, while the derived join supplies the loop itself.
 * Output columns are split between two operands by the width of the first, and a joined row's
 * bookmark is assembled from the operands' own bookmarks. Both bookmark directions rely on the
 * same cached sizes, and going back to a row ends by handing its sides to the derived class, which
 * sets its loop state from them.
 */
#include "SQLEngine/ETree/Relational/ETJoin.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>
#include <limits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* JOIN_SOURCE_PATH = "ETree/Relational/ETJoin";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int DATA_NEEDED_LINE = 31;
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);
} // namespace

ETJoin::ETJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right, bool keepsRowSides)
    : ETBinaryRelationalExpr(std::move(left), std::move(right)), m_keepsRowSides(keepsRowSides)
{
    GetRight()->SetCanBeReset(true);
}

bool ETJoin::GetDataNeeded(std::uint16_t column)
{
    const std::uint16_t firstWidth = GetOutputFirst()->GetColumnCount();
    if (column < firstWidth)
    {
        return GetOutputFirst()->GetDataNeeded(column);
    }
    // The test above ensures that this cannot wrap. With a first width of 3, column 4 becomes
    // column 1 of the second operand.
    const std::uint16_t secondColumn = static_cast<std::uint16_t>(column - firstWidth);
    if (secondColumn >= GetOutputSecond()->GetColumnCount())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(JOIN_SOURCE_PATH, DATA_NEEDED_LINE));
    }
    return GetOutputSecond()->GetDataNeeded(secondColumn);
}

void ETJoin::ReadBookmarkSizes()
{
    // The operands are asked once. Nothing clears the flag, so the first answer holds for the life
    // of the join, across Close and Open too.
    if (!m_sizesKnown)
    {
        m_size0 = GetLeft()->GetBookmarkSize();
        m_size1 = GetRight()->GetBookmarkSize();
        m_sizesKnown = true;
    }
}

unsigned short ETJoin::GetBookmarkSize()
{
    ReadBookmarkSizes();
    // Added in unsigned int because 16 bits could wrap: sizes 40000 and 30000 give 70000, which is
    // refused below, where a wrapped 4464 would pass as valid.
    const unsigned int sum = static_cast<unsigned int>(m_size0) + m_size1 + (m_keepsRowSides ? 1 : 0);
    // A pair of bookmarks too long for a size cannot be handed out whole either.
    if (0 == m_size0 || 0 == m_size1 || sum > std::numeric_limits<unsigned short>::max())
    {
        return 0;
    }
    return static_cast<unsigned short>(sum);
}

void ETJoin::GetBookmark(unsigned char* out)
{
    ReadBookmarkSizes();
    const RowSides sides = GetRowSides();
    // A missing side stands past its operand's end, where it has no bookmark to give.
    if (CHILD_1_ONLY == sides)
    {
        // Zeros keep the layout fixed. With sizes 4 and 8, child 0 fills bytes 0 to 3, child 1
        // bytes 4 to 11, and the sides byte is byte 12.
        std::memset(out, 0, m_size0);
    }
    else
    {
        GetLeft()->GetBookmark(out);
    }
    if (CHILD_0_ONLY == sides)
    {
        std::memset(out + m_size0, 0, m_size1);
    }
    else
    {
        GetRight()->GetBookmark(out + m_size0);
    }
    if (m_keepsRowSides)
    {
        out[m_size0 + m_size1] = sides;
    }
}

bool ETJoin::GotoBookmark(const unsigned char* bookmark)
{
    ReadBookmarkSizes();
    const unsigned char sides = m_keepsRowSides ? bookmark[m_size0 + m_size1] : static_cast<unsigned char>(BOTH_CHILDREN);
    // The sides run from 0 to 2, so a larger byte is refused before either operand moves.
    if (CHILD_1_ONLY < sides)
    {
        return false;
    }
    // Child 0 goes first, so when child 1 then fails, child 0 has already moved although the
    // result is false.
    if (CHILD_1_ONLY != sides && !GetLeft()->GotoBookmark(bookmark))
    {
        return false;
    }
    if (CHILD_0_ONLY != sides && !GetRight()->GotoBookmark(bookmark + m_size0))
    {
        return false;
    }
    // Comes last, so that the derived join's state changes only once the operands stand on their
    // rows.
    RestoreRowSides(static_cast<RowSides>(sides));
    return true;
}

std::size_t ETJoin::GetRowCount()
{
    return UNKNOWN_ROW_COUNT;
}

bool ETJoin::IsOffsetSupported()
{
    // A column may come from either operand, so one that lacks offsets rules them out for the
    // whole join.
    return GetLeft()->IsOffsetSupported() && GetRight()->IsOffsetSupported();
}

void ETJoin::OpenOperands(ETBooleanExpr* condition, DSI::DSICursorType cursorType)
{
    if (condition)
    {
        condition->Open();
    }
    GetLeft()->Open(cursorType);
    GetRight()->Open(cursorType);
}

void ETJoin::CloseOperands(ETBooleanExpr* condition)
{
    GetLeft()->Close();
    GetRight()->Close();
    if (condition)
    {
        condition->Close();
    }
}

void ETJoin::ResetDrivingOperand(ETBooleanExpr* condition)
{
    GetLeft()->Reset();
    if (condition)
    {
        condition->Reset();
    }
}

bool ETJoin::AreOperandsOpen(ETBooleanExpr* condition)
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen() && (!condition || condition->IsOpen());
}

bool ETJoin::RetrieveSplit(ETRelationalExpr* first, ETRelationalExpr* second, std::uint16_t firstWidth,
    std::uint16_t column, ETDataRequest& request)
{
    ETRelationalExpr* operand = (column < firstWidth) ? first : second;
    if (nullptr == operand)
    {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    return operand->RetrieveData(
        (column < firstWidth) ? column : static_cast<std::uint16_t>(column - firstWidth), request);
}

DSI::IColumn* ETJoin::GetSplitColumn(
    ETRelationalExpr* first, ETRelationalExpr* second, std::uint16_t firstWidth, std::uint16_t column)
{
    // Unlike RetrieveSplit this has no null test: callers pass both operands even when the current
    // row lacks a side, since a column's description does not depend on the row.
    return (column < firstWidth) ? first->GetColumn(column)
                                 : second->GetColumn(static_cast<std::uint16_t>(column - firstWidth));
}

Support::AutoPtr<ETBooleanExpr> ETJoin::TakeCondition(
    Support::AutoPtr<ETBooleanExpr> condition, const char* sourcePath, int line)
{
    // ETLeftOuterJoin calls this from its initializer list, so a null condition ends construction
    // before DoMove could dereference it.
    if (condition.IsNull())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    return condition;
}

} // namespace SQLEngine
} // namespace Orvex
