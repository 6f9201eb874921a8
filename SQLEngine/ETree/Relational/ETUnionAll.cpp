/*
 * Concatenates two relations by draining the left one and then the right one, with one flag naming
 * the branch that moves and reads currently go to. DoMove flips the flag when the left branch runs
 * out, Open and Reset set it back, and GotoBookmark sets it from a tag byte stored behind the
 * branch's own bookmark.
 */
#include "SQLEngine/ETree/Relational/ETUnionAll.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <limits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr std::size_t UNKNOWN_ROW_COUNT = ~std::size_t(0);
// The byte after a branch's bookmark that names the branch.
constexpr unsigned char LEFT_BRANCH_TAG = 0;
constexpr unsigned char RIGHT_BRANCH_TAG = 1;
} // namespace

ETUnionAll::ETUnionAll(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right)
    : ETBinaryRelationalExpr(std::move(left), std::move(right))
{
}

void ETUnionAll::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitUnionAll(this);
}

void ETUnionAll::Open(DSI::DSICursorType cursorType)
{
    GetLeft()->Open(cursorType);
    GetRight()->Open(cursorType);
    m_onLeft = true;
}

void ETUnionAll::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

void ETUnionAll::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
    m_onLeft = true;
}

bool ETUnionAll::IsOpen()
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen();
}

bool ETUnionAll::DoMove(const ETMoveRequest& request)
{
    // With two rows on the left and one on the right, the third move fails on the left and lands
    // on the right row; the fourth goes straight here and returns false.
    if (!m_onLeft)
    {
        return GetRight()->Move(request);
    }
    if (GetLeft()->Move(request))
    {
        return true;
    }
    // Once over to the right branch for good; moving through Move tells the listeners.
    m_onLeft = false;
    // The flag is already cleared, so the nested DoMove takes the right branch and the recursion
    // ends after one level.
    return Move(request);
}

bool ETUnionAll::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return CurrentBranch()->RetrieveData(column, request);
}

std::uint16_t ETUnionAll::GetColumnCount()
{
    return GetLeft()->GetColumnCount();
}

bool ETUnionAll::GetDataNeeded(std::uint16_t column)
{
    return GetLeft()->GetDataNeeded(column);
}

std::size_t ETUnionAll::GetRowCount()
{
    const std::size_t left = GetLeft()->GetRowCount();
    const std::size_t right = GetRight()->GetRowCount();
    // Subtracting avoids overflow in the test itself. With M as the unknown value and left at M -
    // 5, a right count of 4 gives M - 1, but 5 would equal M and is reported as unknown.
    if (UNKNOWN_ROW_COUNT == left || UNKNOWN_ROW_COUNT == right || right >= UNKNOWN_ROW_COUNT - left)
    {
        return UNKNOWN_ROW_COUNT;
    }
    return left + right;
}

bool ETUnionAll::IsOffsetSupported()
{
    return GetLeft()->IsOffsetSupported() && GetRight()->IsOffsetSupported();
}

unsigned short ETUnionAll::GetBookmarkSize()
{
    const unsigned short size = GetLeft()->GetBookmarkSize();
    // At the type's maximum, adding the tag byte would wrap to 0. Two branches of size 8 give 9.
    if (0 == size || size != GetRight()->GetBookmarkSize() || std::numeric_limits<unsigned short>::max() == size)
    {
        return 0;
    }
    return static_cast<unsigned short>(size + 1);
}

void ETUnionAll::GetBookmark(unsigned char* out)
{
    // The branch fills the front of the buffer and the tag goes right behind it, at index 8 for a
    // branch size of 8.
    CurrentBranch()->GetBookmark(out);
    out[CurrentBranch()->GetBookmarkSize()] = m_onLeft ? LEFT_BRANCH_TAG : RIGHT_BRANCH_TAG;
}

bool ETUnionAll::GotoBookmark(const unsigned char* bookmark)
{
    // The left size locates the tag for either branch, because bookmarks are offered only when
    // both sizes agree.
    const unsigned char tag = bookmark[GetLeft()->GetBookmarkSize()];
    if (LEFT_BRANCH_TAG != tag && RIGHT_BRANCH_TAG != tag)
    {
        return false;
    }
    // Must precede the call below, which picks its branch by this flag.
    m_onLeft = (LEFT_BRANCH_TAG == tag);
    return CurrentBranch()->GotoBookmark(bookmark);
}

} // namespace SQLEngine
} // namespace Orvex
