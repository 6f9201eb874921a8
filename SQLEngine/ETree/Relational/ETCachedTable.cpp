/*
 * Reads a result set once while copying its needed columns, then serves repeated passes and
 * bookmarks from that copy. DoMove tries the copy first and turns to the source when an unfinished
 * copy lacks the row; CacheRow then appends the row the source stands on, and the first move past
 * the last source row marks the copy complete. m_position, the row number in the copy, ties
 * DoMove, Reset and the bookmark methods together. Open settles whether copying goes on, so it
 * comes before the first move.
 */
#include "SQLEngine/ETree/Relational/ETCachedTable.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>
#include <limits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* CACHED_SOURCE_PATH = "ETree/Relational/ETCachedTable";
constexpr int VIEW_TOO_MANY_LINE = 39;
constexpr int VIEW_COLUMN_LINE = 43;
constexpr int VIEW_GET_COLUMN_LINE = 84;
constexpr int NULL_ROW_LINE = 333;

constexpr std::uint64_t BEFORE_FIRST = std::numeric_limits<std::uint64_t>::max();
constexpr unsigned short POSITION_BOOKMARK_SIZE = sizeof(std::uint64_t);
constexpr std::size_t MAX_VIEW_COLUMNS = 65534;

const ETMoveRequest FIRST_ROW{DSI::DIR_FIRST, 0};
const ETMoveRequest NEXT_ROW{DSI::DIR_NEXT, 1};

[[noreturn]] void ThrowInvalidArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(CACHED_SOURCE_PATH, line));
}

// Some columns of another column list, in the order given; the list stays its owner's.
class ColumnsView : public DSI::IColumns
{
public:
    ColumnsView(std::vector<std::uint16_t> columns, DSI::IColumns& underlying)
        : m_columns(std::move(columns)), m_underlying(underlying)
    {
        if (m_columns.size() > MAX_VIEW_COLUMNS)
        {
            ThrowInvalidArgument(VIEW_TOO_MANY_LINE);
        }
        const std::uint16_t count = m_underlying.GetColumnCount();
        // Every entry is checked here once, so GetColumn and LogColumns pass the stored numbers on
        // without testing them against the underlying list again.
        for (std::uint16_t column : m_columns)
        {
            if (column >= count)
            {
                ThrowInvalidArgument(VIEW_COLUMN_LINE);
            }
        }
    }

    DSI::IColumn* GetColumn(std::uint16_t index) override
    {
        if (index >= m_columns.size())
        {
            ThrowInvalidArgument(VIEW_GET_COLUMN_LINE);
        }
        return m_underlying.GetColumn(m_columns[index]);
    }

    std::uint16_t GetColumnCount() override { return static_cast<std::uint16_t>(m_columns.size()); }

    void LogColumns(Support::ILogger* log) override
    {
        for (std::uint16_t column : m_columns)
        {
            m_underlying.GetColumn(column)->LogColumn(log);
        }
    }

private:
    std::vector<std::uint16_t> m_columns;
    DSI::IColumns& m_underlying;
};
} // namespace

ETCachedTable::ETCachedTable(Support::SharedPtr<DSIExtResultSet> table, bool nullWhenNotOnRow)
    : ETTable(table, nullWhenNotOnRow), m_position(BEFORE_FIRST)
{
    // Qualified with the base class because this class's own override would answer with the row
    // number's size while m_caching is set, whatever the source offers.
    m_sourceBookmarks = (0 != ETTable::GetBookmarkSize());

    DSI::IColumns* columns = table->GetSelectColumns();
    std::vector<std::uint16_t> needed;
    const std::uint16_t count = columns->GetColumnCount();
    for (std::uint16_t column = 0; column < count; ++column)
    {
        // Needed columns are numbered densely in the copy: if only 1 and 4 of five are needed, the
        // map holds 1 to 0 and 4 to 1.
        if (table->GetDataNeeded(column))
        {
            m_columnMap.emplace(column, static_cast<std::uint16_t>(needed.size()));
            needed.push_back(column);
        }
    }
    m_columnsView.Attach(new ColumnsView(std::move(needed), *columns));
    if (0 == m_columnsView->GetColumnCount())
    {
        m_noColumns = true;
        return;
    }

    // The second reader is read only while the source stands on the row being copied, and it never
    // moves itself: on the outer-join flag it would answer NULL for every long value.
    m_secondReader.Attach(new ETTable(table, false));
    ETRelationalRetriever::InitDataRequests(m_columnsView.Get(), m_copyRequests);
    // Long values are kept whole in the copy's own long-data store, not read again from the source.
    constexpr ETRelationalRetriever::TableSizes sizes = ETRelationalRetriever::CACHED_TABLE_SIZES;
    m_cache = ETRelationalRetriever::CreateTable(m_columnsView.Get(), m_secondReader.Get(), sizes.m_blockSize,
        sizes.m_swapBlocks, sizes.m_initialBlocks, sizes.m_longDataFromSource);
    for (const auto& entry : m_columnMap)
    {
        if (columns->GetColumn(entry.first)->GetMetadata()->IsLOBType())
        {
            // The copy numbers its columns densely while the second reader uses the source's
            // numbers, so a long column needs the way back, such as copy column 1 to source column
            // 4.
            m_cache->SetMappedIndex(entry.second, entry.first);
        }
    }
}

ETCachedTable::~ETCachedTable()
{
    // The copy reads through the second reader and the view: it goes first.
    m_cache.Reset();
}

void ETCachedTable::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCachedTable(this);
}

void ETCachedTable::StopCaching()
{
    m_cache.Reset();
    m_copyRequests.clear();
    m_secondReader.Reset();
}

void ETCachedTable::Open(DSI::DSICursorType cursorType)
{
    SetOpen(true);
    // Such a node gets no second pass and its source has bookmarks of its own, so a copy would
    // serve nothing. A source without bookmarks keeps the copy even then, because its row numbers
    // are the bookmarks.
    if (!CanBeReset() && !CanReopenAfterClose() && m_sourceBookmarks)
    {
        m_caching = false;
    }
    if (!m_caching || m_noColumns)
    {
        StopCaching();
        m_columnsView.Reset();
    }
    if (!m_complete)
    {
        ETTable::Open(cursorType);
    }
}

void ETCachedTable::Close()
{
    m_position = BEFORE_FIRST;
    SetOpen(false);
    // Without the copy the node is a plain table, whose Close closes the source.
    if (m_complete || !m_caching)
    {
        ETTable::Close();
    }
    if (!CanReopenAfterClose())
    {
        m_cache.Reset();
    }
}

void ETCachedTable::Reset()
{
    if (!m_caching)
    {
        ETTable::Reset();
        return;
    }
    // The source keeps its place, so an unfinished first pass can go on later: with 3 of 10 rows
    // copied, the moves after a reset take rows 0 to 2 from the copy and the fourth move reads the
    // source's next row.
    SetHasRow(false);
    m_position = BEFORE_FIRST;
}

bool ETCachedTable::DoMove(const ETMoveRequest& request)
{
    const std::uint64_t position = ++m_position;
    if (m_caching && m_noColumns)
    {
        // Rows are only counted here. With m_rowCount 3, positions 0 to 2 are known rows; position
        // 3 is read from the source unless the copy is complete, in which case it is the end.
        if (m_complete || (position < m_rowCount))
        {
            SetHasRow(position < m_rowCount);
            return HasRow();
        }
    }
    else if (m_caching)
    {
        if (m_cache.IsNull())
        {
            SE_THROW_INVALID_OPR("Move", CACHED_SOURCE_PATH);
        }
        const ETMoveRequest& step = (0 == position) ? FIRST_ROW : NEXT_ROW;
        SetHasRow(m_cache->Move(step.m_direction, step.m_offset));
        // A miss is the end of the data only in a complete copy; otherwise the row has yet to be
        // read from the source.
        if (HasRow() || m_complete)
        {
            return HasRow();
        }
    }

    const bool found = ETTable::DoMove(request);
    if (!m_caching)
    {
        return found;
    }
    if (found)
    {
        CacheRow();
        return true;
    }
    m_complete = true;
    // Every row is in the copy: the source is not read for it again.
    m_secondReader.Reset();
    m_copyRequests.clear();
    return false;
}

void ETCachedTable::CacheRow()
{
    ++m_rowCount;
    if (m_noColumns)
    {
        return;
    }
    m_cache->AppendRow(true);
    for (const auto& entry : m_columnMap)
    {
        ETDataRequest& request = m_copyRequests[entry.second];
        // The request is reused for each row, so a NULL left by the row before has to be cleared.
        request.GetSqlData()->SetNull(false);
        // Read through the base class: the override would look for the value in the copy, where
        // this row is still being filled.
        ETTable::RetrieveData(entry.first, request);
        m_cache->WriteData(entry.second, request.GetSqlData(), static_cast<unsigned int>(request.GetOffset()));
    }
}

bool ETCachedTable::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    if (ServeNullRow(column, request, CACHED_SOURCE_PATH, NULL_ROW_LINE))
    {
        return false;
    }
    if (!m_caching)
    {
        return ETTable::RetrieveData(column, request);
    }
    const auto found = m_columnMap.find(column);
    if ((m_columnMap.end() == found) || m_cache.IsNull())
    {
        SE_THROW_INVALID_ARG(CACHED_SOURCE_PATH);
    }
    return m_cache->RetrieveData(found->second, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

bool ETCachedTable::IsOffsetSupported()
{
    return m_caching || ETTable::IsOffsetSupported();
}

unsigned short ETCachedTable::GetBookmarkSize()
{
    // Copying stops only over a source with bookmarks, so a node that no longer copies uses the
    // source's size. Since Open makes that choice, the size asked for before Open can differ from
    // the one after it.
    return (m_caching || !m_sourceBookmarks) ? POSITION_BOOKMARK_SIZE : ETTable::GetBookmarkSize();
}

void ETCachedTable::GetBookmark(unsigned char* out)
{
    if (!m_caching && m_sourceBookmarks)
    {
        ETTable::GetBookmark(out);
        return;
    }
    std::memcpy(out, &m_position, sizeof(m_position));
}

bool ETCachedTable::GotoBookmark(const unsigned char* bookmark)
{
    if (!m_caching && m_sourceBookmarks)
    {
        return ETTable::GotoBookmark(bookmark);
    }
    if (m_noColumns)
    {
        return true;
    }
    // Taking over the position lets DoMove go on from here: after bookmark 5 the next move works
    // out position 6 and steps to the following row of the copy.
    std::memcpy(&m_position, bookmark, sizeof(m_position));
    if (m_cache.IsNull())
    {
        SE_THROW_INVALID_OPR("GotoBookmark", CACHED_SOURCE_PATH);
    }
    // A row number the native offset cannot carry lies past every row the copy can hold.
    if (m_position > static_cast<std::uint64_t>(std::numeric_limits<std::intptr_t>::max()))
    {
        // A bookmark taken before the first row has all bits set and ends here too.
        return false;
    }
    return m_cache->Move(DSI::DIR_ABSOLUTE, static_cast<std::intptr_t>(m_position));
}

} // namespace SQLEngine
} // namespace Orvex
