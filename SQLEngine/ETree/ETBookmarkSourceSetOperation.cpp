/*
 * Provides the shared state and steps for merging two ordered bookmark streams. Open and Reset
 * place each input on its first bookmark, so the inputs are already positioned before a derived
 * MoveNext first runs. That MoveNext steps what it returned last, compares the inputs while both
 * have a bookmark, and records its choice through SetReturnedBookmark.
 */
#include "SQLEngine/ETree/ETBookmarkSourceSetOperation.h"

#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/ETSortedBookmarkSource.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETBookmarkSourceSetOperation";
constexpr int NO_RIGHT_SOURCE_LINE = 29;
constexpr int SIZE_MISMATCH_LINE = 37;
constexpr int GET_CHILD_LINE = 92;
constexpr int RETURNED_BOOKMARK_LINE = 186;

// Marked noreturn so that GetChild can end in this call without returning a value.
[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

// The input itself when it is in comparator order, otherwise a sorted source over it.
Support::AutoPtr<ETBookmarkSource> InComparatorOrder(Support::AutoPtr<ETBookmarkSource> input, std::atomic<bool>& cancel)
{
    if (input->IsSorted())
    {
        return input;
    }
    return Support::AutoPtr<ETBookmarkSource>(new ETSortedBookmarkSource(std::move(input), cancel));
}

} // namespace

// The base initializer rejects a null left input before the body runs, so just the right one is
// tested below.
ETBookmarkSourceSetOperation::ETBookmarkSourceSetOperation(
    Support::AutoPtr<ETBookmarkSource> left, Support::AutoPtr<ETBookmarkSource> right, std::atomic<bool>& cancel)
    : ETBookmarkSource(GetBookmarkComparatorHelper(left.Get()))
{
    if (!right)
    {
        ThrowInvalidArgument(NO_RIGHT_SOURCE_LINE);
    }
    // CompareInputs passes no lengths and relies on both sizes being equal. This check must also
    // precede the moves below, which empty both parameters.
    if (left->GetBookmarkComparator()->GetBookmarkSize() != right->GetBookmarkComparator()->GetBookmarkSize())
    {
        ThrowInvalidArgument(SIZE_MISMATCH_LINE);
    }
    m_left = InComparatorOrder(std::move(left), cancel);
    m_right = InComparatorOrder(std::move(right), cancel);
}

ETBookmarkSourceSetOperation::~ETBookmarkSourceSetOperation()
{
    m_right.Reset();
    m_left.Reset();
}

ETNode* ETBookmarkSourceSetOperation::GetChild(unsigned int index)
{
    if (0 == index)
    {
        return m_left.Get();
    }
    if (1 == index)
    {
        return m_right.Get();
    }
    ThrowInvalidArgument(GET_CHILD_LINE);
}

void ETBookmarkSourceSetOperation::Open()
{
    m_left->Open();
    // A derived MoveNext steps nothing while the last returned is NONE, so the first bookmark has
    // to be fetched here.
    AdvanceLeft();
    m_right->Open();
    AdvanceRight();
}

void ETBookmarkSourceSetOperation::Close()
{
    m_left->Close();
    m_right->Close();
    SetBookmark(nullptr);
    // Without this, the first MoveNext after reopening would step past a bookmark not yet
    // returned.
    m_lastReturned = LAST_RETURNED_NONE;
}

bool ETBookmarkSourceSetOperation::Reset()
{
    // Both results are stored before they are combined, since calling Reset inside the || would
    // skip the right input whenever the left reports a change.
    const bool leftChanged = m_left->Reset();
    AdvanceLeft();
    const bool rightChanged = m_right->Reset();
    AdvanceRight();
    SetBookmark(nullptr);
    m_lastReturned = LAST_RETURNED_NONE;
    return leftChanged || rightChanged;
}

void ETBookmarkSourceSetOperation::SetReturnedBookmark(LastBookmarkReturned which)
{
    switch (which)
    {
    case LAST_RETURNED_LEFT:
        // The has-bookmark flag is not checked here; the caller tests it first.
        SetBookmark(m_left->GetBookmark());
        break;
    case LAST_RETURNED_RIGHT:
        SetBookmark(m_right->GetBookmark());
        break;
    case LAST_RETURNED_NONE:
        SetBookmark(nullptr);
        break;
    default:
        ThrowInvalidArgument(RETURNED_BOOKMARK_LINE);
    }
    m_lastReturned = which;
}

int ETBookmarkSourceSetOperation::CompareInputs() const
{
    // Bookmarks of one comparator share its one size: no lengths are passed.
    return GetBookmarkComparator()->Compare(m_left->GetBookmark(), 0, m_right->GetBookmark(), 0);
}

} // namespace SQLEngine
} // namespace Orvex
