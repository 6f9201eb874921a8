/*
 * Drains a bookmark source into a swap-backed row store with one binary column, merge-sorts the
 * rows and serves the bookmarks in comparator order. Open, and a Reset that cannot reuse the held
 * rows, run the whole read and sort; MoveNext then only steps a row number through the finished
 * store. The block under the cursor belongs to that store, so Close and Reset hand it back before
 * they clear or refill the rows. A null row store marks a failed pass, and the methods that can
 * follow one test for it.
 */
#include "SQLEngine/ETree/ETSortedBookmarkSource.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/Materializer/ETKeySet.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETMergeSort.h"
#include "SQLEngine/Materializer/ETRowComparator.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETSortedBookmarkSource";
constexpr int GET_CHILD_LINE = 104;

// The row store: blocks of 64 KiB, 256 of them resident, 3 allocated up front; the merge sort
// merges up to 256 runs at a time.
constexpr unsigned int BLOCK_SIZE = 65536;
constexpr unsigned long long SWAP_BLOCKS = 256;
constexpr unsigned int LONG_DATA_ROOM = 256;
constexpr unsigned char CHAR_WIDTH = 4;
constexpr unsigned long long INITIAL_BLOCKS = 3;
constexpr std::uintptr_t MERGE_FAN_IN = 256;

// A stored cell: its NULL mark in byte 0, the bytes of a variable-length value after its header.
constexpr unsigned char CELL_NULL = 0;

} // namespace

// The comparator is taken from the source while the parameter still owns it: the base is
// initialised before m_input, which then empties the parameter.
ETSortedBookmarkSource::ETSortedBookmarkSource(Support::AutoPtr<ETBookmarkSource> source, std::atomic<bool>& cancel)
    : ETBookmarkSource(GetBookmarkComparatorHelper(source.Get())),
      m_input(std::move(source)),
      m_cancel(cancel),
      m_bookmarkSize(GetBookmarkComparator()->GetBookmarkSize())
{
    // The unique_ptrs keep both objects until AddColumn has returned, so an exception in the steps
    // before the column is built still frees them.
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_BINARY, false, Support::TDW_BUFFER_OWNED));
    type->SetLengthOrIntervalPrecision(m_bookmarkSize);
    std::unique_ptr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    columnMetadata->m_columnLength = m_bookmarkSize;
    m_columns.AddColumn(new DSI::DSIResultSetColumn(type.get(), columnMetadata.get()));
    type.release();
    columnMetadata.release();

    // The order matters: the offset can only be asked of an existing store, and the key set needs
    // the offset. Both are kept for stores built later, which are laid out by the same columns.
    CreateRowStore();
    m_bookmarkOffset = m_rowStore->GetColumnOffset(0);
    m_keySet = Support::AutoPtr<ETKeySet>(new ETKeySet(GetBookmarkComparator(), m_bookmarkOffset));
}

ETSortedBookmarkSource::~ETSortedBookmarkSource() = default;

void ETSortedBookmarkSource::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSortedBookmarkSource(this);
}

ETNode* ETSortedBookmarkSource::GetChild(unsigned int index)
{
    if (0 != index)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
    }
    return m_input.Get();
}

void ETSortedBookmarkSource::CreateRowStore()
{
    // The store takes the assistant over, also when it fails.
    m_rowStore = Support::AutoPtr<DSI::SwapManager>(new DSI::SwapManager(BLOCK_SIZE, &m_columns, nullptr,
        LONG_DATA_ROOM, CHAR_WIDTH, INITIAL_BLOCKS,
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->ChooseRowBlockCount(SWAP_BLOCKS))));
}

void ETSortedBookmarkSource::Open()
{
    m_input->Open();
    RetrieveAndSort();
    m_isBeforeFirst = true;
    SetBookmark(nullptr);
}

void ETSortedBookmarkSource::RetrieveAndSort()
{
    // MoveToRow is handed this pointer later, so it must not still name a block of the earlier
    // contents. Clearing it first also covers the failure path, which drops the store.
    m_currentBlock = nullptr;
    if (m_rowStore)
    {
        // The store object is reused from pass to pass; a new one is built only when a failed pass
        // has dropped the last.
        m_rowStore->Reset();
    }
    else
    {
        CreateRowStore();
    }
    try
    {
        while (m_input->MoveNext())
        {
            const unsigned char* bookmark = m_input->GetBookmark();
            // The comparator's bookmark size is used for every row, so each input bookmark must
            // have at least that many readable bytes.
            m_rowStore->AppendRow()->WriteData(0, bookmark, m_bookmarkSize, 0);
        }
        m_rowStore->MarkFinishAppending();
        ETRowComparator comparator(*m_keySet);
        ETMergeSort(MERGE_FAN_IN, comparator).Sort(m_rowStore, m_cancel);
    }
    catch (...)
    {
        // Partly read or unsorted rows must never be served as the sorted bookmarks.
        m_rowStore.Reset();
        throw;
    }
}

// Hands the cursor's block back to the store. The pointer is cleared even when there is no store,
// so a second call does nothing.
void ETSortedBookmarkSource::FinishReading()
{
    if ((nullptr != m_currentBlock) && m_rowStore)
    {
        m_rowStore->MarkFinishRetrieving(m_currentBlock);
    }
    m_currentBlock = nullptr;
}

// Advances first and then tests the end. With 3 rows the calls yield rows 0, 1 and 2; the fourth
// raises the row number to 3, clears the bookmark and answers false. An empty store, or none after
// a failed pass, answers false at once.
bool ETSortedBookmarkSource::MoveNext()
{
    if (m_isBeforeFirst)
    {
        m_currentRow = 0;
        m_isBeforeFirst = false;
    }
    else
    {
        ++m_currentRow;
    }
    if (!m_rowStore || (m_currentRow >= m_rowStore->GetRowCount()))
    {
        SetBookmark(nullptr);
        return false;
    }
    m_rowStore->MoveToRow(m_currentBlock, m_currentRow);
    // The cell lies at the block's buffer, plus the current row's offset, plus the column's offset
    // within a row. A NULL cell gives a null bookmark; otherwise the header is skipped so that
    // callers see just the bookmark's bytes.
    const unsigned char* cell = m_currentBlock->GetBuffer() + m_currentBlock->GetCurrentRowOffset() + m_bookmarkOffset;
    SetBookmark((CELL_NULL == cell[0]) ? nullptr : cell + DSI::RowBlockProperties::VARIABLE_HEADER_SIZE);
    return true;
}

void ETSortedBookmarkSource::Close()
{
    m_input->Close();
    FinishReading();
    if (m_rowStore)
    {
        // The rows go but the store object stays, ready for the next Open.
        m_rowStore->Reset();
    }
    SetBookmark(nullptr);
    m_isBeforeFirst = true;
}

bool ETSortedBookmarkSource::Reset()
{
    FinishReading();
    // The input is reset even if the sorted rows can be replayed, because only its answer tells
    // whether they still hold.
    const bool changed = m_input->Reset();
    // Without a store the last pass failed: this one is read afresh and may differ.
    const bool reread = changed || !m_rowStore;
    // The cursor is rewound before the read, so if that throws, the source stands before the first
    // row without a store and MoveNext reports the end.
    m_isBeforeFirst = true;
    SetBookmark(nullptr);
    if (reread)
    {
        RetrieveAndSort();
    }
    return reread;
}

} // namespace SQLEngine
} // namespace Orvex
