#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/ETree/ETBookmarkSource.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <cstdint>

namespace Orvex {
namespace DSI {
class RowBlock;
class SwapManager;
} // namespace DSI
namespace SQLEngine {

class ETKeySet;

// Reads its input whole into a swap-backed row store, one row per bookmark, sorts the rows by the
// bookmark comparator and yields them in that order, so an input of any length is sorted within
// the memory budget.
class ETSortedBookmarkSource : public ETBookmarkSource
{
public:
    // Takes the input over; the cancel flag may be set by another thread while a sort runs.
    // "InvalidArgument" for a missing input.
    ETSortedBookmarkSource(Support::AutoPtr<ETBookmarkSource> source, std::atomic<bool>& cancel);

    ~ETSortedBookmarkSource() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SORTED_BOOKMARK_SOURCE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSortedBookmarkSource"); }
    unsigned int GetChildCount() const override { return 1; }
    // 0 the input.
    ETNode* GetChild(unsigned int index) override;

    // Opens the input and reads and sorts all of it. A failed read or sort ("OperationCanceled"
    // among them) leaves no row store: nothing unsorted is ever served, and Close, Reset and
    // Open still work.
    void Open() override;
    void Close() override;
    // Reads and sorts again only when the input says its pass may differ, or when no sorted rows
    // are held; otherwise the last pass's bookmarks come out again.
    bool Reset() override;
    // The bookmark points into the current row block until the next MoveNext, Reset or Close.
    bool MoveNext() override;

    bool IsSorted() const override { return true; }
    bool IsInBookmarkComparatorOrder() const override { return true; }
    bool MustRespectOrder() const override { return false; }

private:
    void CreateRowStore();
    void RetrieveAndSort();
    void FinishReading();

    Support::AutoPtr<ETBookmarkSource> m_input;
    std::atomic<bool>& m_cancel;
    Support::AutoPtr<ETKeySet> m_keySet;
    // Before the store, which is laid out by it.
    DSI::DSIResultSetColumns m_columns;
    // Null after a failed read or sort.
    Support::AutoPtr<DSI::SwapManager> m_rowStore;
    DSI::RowBlock* m_currentBlock = nullptr;
    std::uint64_t m_currentRow = 0;
    bool m_isBeforeFirst = true;
    std::uint16_t m_bookmarkSize;
    std::uint64_t m_bookmarkOffset = 0;
};

} // namespace SQLEngine
} // namespace Orvex
