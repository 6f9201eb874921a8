/*
 * Collapses runs of adjacent input rows with equal keys into one row each. DoMove reads ahead,
 * comparing each row's keys with those of the row before, until the keys change or the input ends;
 * on a change it steps the input back one row, so the next move reads that row again. Two stored
 * rows take turns as the current one: FlipCache switches them before each read and once more after
 * the run, which leaves the run's last row current for RetrieveData. ResetThisOnly puts this state
 * back to its start as a whole.
 */
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"

#include "DSI/DSIConnPropertyKey.h"
#include "DSI/DSITypeUtilities.h"
#include "DSI/IColumn.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRowListener.h"
#include "SQLEngine/Materializer/ETColumnKeyInfo.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ICellComparator.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* DISTINCT_MOVE_SOURCE_PATH = "ETree/Relational/ETDistinctMove";
constexpr int NO_KEYS_LINE = 50;

// A 4-byte target block holds exactly one row, so each of the two rows has a block of its own.
constexpr unsigned int ROW_STORE_BLOCK_SIZE = 4;
constexpr unsigned long long ROW_STORE_BLOCKS = 2;
constexpr unsigned char ROW_STORE_CHAR_WIDTH = 2;

const DSI::DSIConnPropertyKey NULL_COLLATION_PROPERTY = DSI::DSIConnPropertyKey(89);

const ETMoveRequest STEP_BACK{DSI::DIR_PRIOR, 0};

DSI::IColumns* CheckedKeys(const Support::AutoPtr<DSI::IColumns>& keys, std::size_t keyColumnCount)
{
    // FetchKey and RetrieveData use one index for both the requests built from the descriptions
    // and the input's column numbers, so the two lists must have the same length.
    if (keys.IsNull() || (0 == keys->GetColumnCount()) || (keys->GetColumnCount() != keyColumnCount))
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(DISTINCT_MOVE_SOURCE_PATH, NO_KEYS_LINE));
    }
    return keys.Get();
}
} // namespace

ETDistinctMove::ETDistinctMove(Support::AutoPtr<ETRelationalExpr> operand,
    Support::AutoPtr<DSI::IColumns> keyDescriptions,
    const std::vector<unsigned short>& keyColumns,
    DSIExtDataEngineContext* context)
    : ETUnaryRelationalExpr(std::move(operand)),
      m_rowListener(nullptr),
      m_runLength(0),
      m_keyDescriptions(std::move(keyDescriptions)),
      m_keyColumns(keyColumns),
      m_isComparatorBound(false),
      m_selector(false),
      m_hasMoreInput(true)
{
    // The member is checked, as the parameter has been moved from. InitCache comes before
    // InitRowComparator, which asks the row store for its column offsets.
    CheckedKeys(m_keyDescriptions, m_keyColumns.size());
    InitCache();
    InitRowComparator(context);
}

ETDistinctMove::~ETDistinctMove() = default;

void ETDistinctMove::InitCache()
{
    m_rowStore = Support::AutoPtr<DSI::SwapManager>(new DSI::SwapManager(ROW_STORE_BLOCK_SIZE,
        m_keyDescriptions.Get(), nullptr, DSI::TemporaryTable::GetMaxCachedLOBSize(), ROW_STORE_CHAR_WIDTH,
        ROW_STORE_BLOCKS, new ETMSSwapAssistant(ROW_STORE_BLOCKS)));
    const std::uint16_t keyCount = m_keyDescriptions->GetColumnCount();
    m_copyRequests.reserve(keyCount);
    m_readBackRequests.reserve(keyCount);
    for (std::uint16_t key = 0; key < keyCount; ++key)
    {
        Support::SqlTypeMetadata* metadata = m_keyDescriptions->GetColumn(key)->GetMetadata();
        m_copyRequests.emplace_back(metadata, true);
        m_copyRequests.back().SetMaxSize(-1);
        m_readBackRequests.emplace_back(metadata, true);
        m_readBackRequests.back().SetMaxSize(-1);
    }
    for (StoredKeys& row : m_rows)
    {
        row.m_isCut.assign(keyCount, 0);
        row.m_whole.resize(keyCount);
    }
}

void ETDistinctMove::InitRowComparator(DSIExtDataEngineContext* context)
{
    std::vector<ETColumnKeyInfo> infos;
    const std::uint16_t keyCount = m_keyDescriptions->GetColumnCount();
    for (std::uint16_t key = 0; key < keyCount; ++key)
    {
        DSI::IColumn* column = m_keyDescriptions->GetColumn(key);
        infos.emplace_back(static_cast<std::uintptr_t>(m_rowStore->GetColumnOffset(key)), column->GetMetadata(),
            column->GetCollatingSequence(), true);
    }
    const unsigned int nullCollation = context->GetProperty(NULL_COLLATION_PROPERTY)->GetUInt32Value();
    m_keySet = Support::AutoPtr<ETKeySet>(new ETKeySet(infos, context->GetCustomBehaviorProvider(), nullCollation));
    m_comparator.SetKeySet(*m_keySet);
}

void ETDistinctMove::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitDistinctMove(this);
}

void ETDistinctMove::Open(DSI::DSICursorType cursorType)
{
    GetOperand()->Open(cursorType);
}

void ETDistinctMove::Close()
{
    GetOperand()->Close();
    ResetThisOnly();
}

void ETDistinctMove::Reset()
{
    GetOperand()->Reset();
    ResetThisOnly();
}

bool ETDistinctMove::IsOpen()
{
    return GetOperand()->IsOpen();
}

DSI::IColumns* ETDistinctMove::GetColumns()
{
    return GetOperand()->GetColumns();
}

std::uint16_t ETDistinctMove::GetColumnCount()
{
    return GetOperand()->GetColumnCount();
}

DSI::IColumn* ETDistinctMove::GetColumn(std::uint16_t column)
{
    return GetOperand()->GetColumn(column);
}

std::size_t ETDistinctMove::GetRowCount()
{
    // The number of runs is known only after the whole input has been read.
    return static_cast<std::size_t>(-1);
}

ETDistinctMove::StoredKeys& ETDistinctMove::GetCache(unsigned int row)
{
    StoredKeys& stored = m_rows[row];
    if (nullptr == stored.m_block)
    {
        // Rows come into existence in order, row 0 on the first fetch and row 1 on the second.
        if (row != m_rowStore->GetRowCount())
        {
            // Asking for a key before the first move ends here: row 1 is current then, while the
            // store still has 0 rows.
            SE_THROW_INVALID_OPR("GetCache", DISTINCT_MOVE_SOURCE_PATH);
        }
        stored.m_block = m_rowStore->AppendRow();
    }
    return stored;
}

bool ETDistinctMove::MoveAndFetchData(const ETMoveRequest& request)
{
    // The first flip after a start makes row 0 current, which GetCache needs because the store has
    // to append row 0 before row 1.
    FlipCache();
    StoredKeys& row = GetCurrentCache();
    if (!GetOperand()->Move(request))
    {
        // The flip has happened even though nothing was read; DoMove undoes it with its own flip.
        return false;
    }
    for (std::size_t key = 0; key < m_copyRequests.size(); ++key)
    {
        FetchKey(key, row);
    }
    return true;
}

void ETDistinctMove::FetchKey(std::size_t key, StoredKeys& row)
{
    ETDataRequest& request = m_copyRequests[key];
    Support::SqlData* value = request.GetSqlData();
    value->SetNull(false);
    request.SetOffset(0);
    const unsigned short slot = static_cast<unsigned short>(key);
    bool hasMore = GetOperand()->RetrieveData(m_keyColumns[key], request);
    bool isCut = row.m_block->WriteData(slot, value, 0);
    std::vector<unsigned char>& whole = row.m_whole[key];
    if (isCut || hasMore)
    {
        // The slot keeps a prefix only: the whole value is kept beside it, so that the run's key is
        // compared and delivered in full, also once the input has ended.
        const unsigned char* bytes = static_cast<const unsigned char*>(value->GetBuffer());
        // This replaces the bytes of an earlier row; later pieces are appended. A 10-byte value
        // delivered in pieces of 4, 4 and 2 is read at offsets 0, 4 and 8.
        whole.assign(bytes, bytes + value->GetLength());
        while (hasMore)
        {
            // An empty piece with more announced would leave the offset where it is, and the loop
            // could go on without end.
            if (0 == value->GetLength())
            {
                SE_THROW_INVALID_OPR("FetchKey", DISTINCT_MOVE_SOURCE_PATH);
            }
            request.SetOffset(request.GetOffset() + static_cast<std::intptr_t>(value->GetLength()));
            hasMore = GetOperand()->RetrieveData(m_keyColumns[key], request);
            bytes = static_cast<const unsigned char*>(value->GetBuffer());
            whole.insert(whole.end(), bytes, bytes + value->GetLength());
        }
        request.SetOffset(0);
        isCut = true;
    }
    // The flag decides whether m_whole counts: a value that fits leaves the bytes of an earlier
    // row there.
    row.m_isCut[key] = isCut ? 1 : 0;
}

bool ETDistinctMove::IsDuplicateRow()
{
    if (0 == m_runLength)
    {
        // The first row of a run always belongs to it.
        return true;
    }
    // Binding waits for the second read, when both rows have a block. It holds until ResetThisOnly
    // clears the flag.
    if (!m_isComparatorBound)
    {
        m_comparator.SetLeftBase(m_rows[0].m_block->GetBuffer());
        m_comparator.SetRightBase(m_rows[1].m_block->GetBuffer());
        m_isComparatorBound = true;
    }
    // Stored prefixes that differ settle it; equal ones are checked again on the whole values.
    return m_comparator.AreEqual(static_cast<std::uintptr_t>(m_rows[0].m_block->GetCurrentRowOffset()),
               static_cast<std::uintptr_t>(m_rows[1].m_block->GetCurrentRowOffset())) &&
        AreCutKeysEqual();
}

bool ETDistinctMove::AreCutKeysEqual()
{
    const std::vector<ETColumnKey>& keys = m_keySet->GetKeySet();
    for (std::size_t key = 0; key < keys.size(); ++key)
    {
        // Both values fitted, so the row comparator has already compared them in full.
        if ((0 == m_rows[0].m_isCut[key]) && (0 == m_rows[1].m_isCut[key]))
        {
            continue;
        }
        const unsigned char* left = nullptr;
        const unsigned char* right = nullptr;
        unsigned int leftLength = 0;
        unsigned int rightLength = 0;
        GetWholeKey(key, m_rows[0], left, leftLength);
        GetWholeKey(key, m_rows[1], right, rightLength);
        // The key's own comparator is used, so type and collation count here as they do for the
        // stored cells.
        if (0 != keys[key].m_comparator->Compare(left, leftLength, right, rightLength))
        {
            return false;
        }
    }
    return true;
}

// The bytes handed out stay owned by this object and hold until the row's next fetch or, for a
// read-back cell, the next call for the same key.
void ETDistinctMove::GetWholeKey(std::size_t key, StoredKeys& row, const unsigned char*& bytes, unsigned int& length)
{
    if (0 != row.m_isCut[key])
    {
        bytes = row.m_whole[key].data();
        length = static_cast<unsigned int>(row.m_whole[key].size());
        return;
    }
    // At most one row of the pair fits here, so one holder per key serves.
    Support::SqlData* value = m_readBackRequests[key].GetSqlData();
    value->SetNull(false);
    row.m_block->RetrieveData(static_cast<unsigned short>(key), value, 0, -1);
    bytes = static_cast<const unsigned char*>(value->GetBuffer());
    length = value->GetLength();
}

void ETDistinctMove::UpdateRowListener()
{
    if (nullptr != m_rowListener)
    {
        m_rowListener->OnNewRow();
    }
}

bool ETDistinctMove::DoMove(const ETMoveRequest& request)
{
    // The end of the input was met while the last run was read; the input is not moved again until
    // Reset or Close has cleared this state.
    if (!m_hasMoreInput)
    {
        return false;
    }
    m_runLength = 0;
    while (true)
    {
        // For keys A, A, B the reads fill row 0, row 1 and row 0 again. B differs from row 1, the
        // input steps back to the second A, and the closing flip makes row 1 current. The next
        // move reads B into row 0 once more.
        m_hasMoreInput = MoveAndFetchData(request);
        if (!m_hasMoreInput)
        {
            break;
        }
        if (!IsDuplicateRow())
        {
            // The row just read starts the next run: the next move reads it again.
            GetOperand()->Move(STEP_BACK);
            break;
        }
        // Counted and reported after the comparison, so the listener hears of the next run's first
        // row only when the next move reads it.
        ++m_runLength;
        UpdateRowListener();
    }
    // The current row is again the run's last row.
    FlipCache();
    // Zero comes from an empty input alone, since the first row read counts without a comparison.
    return 0 != m_runLength;
}

bool ETDistinctMove::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    for (std::size_t key = 0; key < m_keyColumns.size(); ++key)
    {
        if (column != m_keyColumns[key])
        {
            continue;
        }
        StoredKeys& row = GetCurrentCache();
        if (0 != row.m_isCut[key])
        {
            // The slot holds a prefix only, so the request's offset and size are applied to the
            // whole bytes.
            const std::vector<unsigned char>& whole = row.m_whole[key];
            return DSI::DSITypeUtilities::OutputVarCharStringData(reinterpret_cast<const char*>(whole.data()),
                whole.size(), request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
        }
        return row.m_block->RetrieveData(static_cast<unsigned short>(key), request.GetSqlData(),
            static_cast<int>(request.GetOffset()), static_cast<int>(request.GetMaxSize()));
    }
    return GetOperand()->RetrieveData(column, request);
}

void ETDistinctMove::ResetThisOnly()
{
    m_runLength = 0;
    m_rowStore->Reset();
    for (StoredKeys& row : m_rows)
    {
        // GetCache appends a row only while its pointer is null, so the pointers are cleared
        // together with the store.
        row.m_block = nullptr;
        row.m_isCut.assign(row.m_isCut.size(), 0);
    }
    m_isComparatorBound = false;
    // With the selector left at true, the next read would ask for row 1 of an empty store and
    // GetCache would throw.
    m_selector = false;
    m_hasMoreInput = true;
}

} // namespace SQLEngine
} // namespace Orvex
