#pragma once

#include "SQLEngine/ETree/ETBookmarkSource.h"
#include "Support/AutoPtr.h"

#include <atomic>

namespace Orvex {
namespace SQLEngine {

// Merges two bookmark streams of one table in a single pass. An input not already in comparator
// order is put behind a sorted source first, so the merge always sees two ordered streams.
class ETBookmarkSourceSetOperation : public ETBookmarkSource
{
public:
    // Which input supplied the current bookmark.
    enum LastBookmarkReturned
    {
        LAST_RETURNED_LEFT = 0,
        LAST_RETURNED_RIGHT = 1,
        LAST_RETURNED_NONE = 2
    };

    ~ETBookmarkSourceSetOperation() override;

    unsigned int GetChildCount() const override { return 2; }
    // 0 the left input, 1 the right one.
    ETNode* GetChild(unsigned int index) override;

    // Each input is opened and positioned on its first bookmark.
    void Open() override;
    void Close() override;
    // True when either input's pass may differ from its last one.
    bool Reset() override;

    bool IsSorted() const override { return true; }
    bool IsInBookmarkComparatorOrder() const override { return true; }
    bool MustRespectOrder() const override { return false; }

protected:
    // Takes both inputs over; the cancel flag goes to any sorted source put in front of one.
    // "InvalidArgument" for a missing input or inputs whose bookmark sizes differ.
    ETBookmarkSourceSetOperation(
        Support::AutoPtr<ETBookmarkSource> left, Support::AutoPtr<ETBookmarkSource> right, std::atomic<bool>& cancel);

    // Makes the named input's bookmark current (none: null) and records it as returned last.
    void SetReturnedBookmark(LastBookmarkReturned which);

    // Negative, 0 or positive as the left input's bookmark sorts before, with or after the right's.
    int CompareInputs() const;

    void AdvanceLeft() { m_leftHasBookmark = m_left->MoveNext(); }
    void AdvanceRight() { m_rightHasBookmark = m_right->MoveNext(); }

    bool LeftHasBookmark() const { return m_leftHasBookmark; }
    bool RightHasBookmark() const { return m_rightHasBookmark; }
    LastBookmarkReturned GetLastReturned() const { return m_lastReturned; }

private:
    Support::AutoPtr<ETBookmarkSource> m_left;
    bool m_leftHasBookmark = false;
    Support::AutoPtr<ETBookmarkSource> m_right;
    bool m_rightHasBookmark = false;
    LastBookmarkReturned m_lastReturned = LAST_RETURNED_NONE;
};

} // namespace SQLEngine
} // namespace Orvex
