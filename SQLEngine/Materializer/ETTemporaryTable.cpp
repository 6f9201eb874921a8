/*
 * Connects a temporary table to the relation that feeds it, so that long values can be fetched
 * again after their row has been stored. While rows are written, WriteDataToCacheFromSource saves
 * a bookmark with the row and, if the layout has a cache, copies the long value into it. While
 * they are read, RetrieveDataFromSource uses the bookmark to reposition the source and fetch one
 * piece. The last bookmark and source column read are remembered so that consecutive pieces of one
 * value continue directly, and writing or closing clears that memory.
 */
#include "SQLEngine/Materializer/ETTemporaryTable.h"

#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

ETTemporaryTable::ETTemporaryTable(
    Support::AutoPtr<DSI::TemporaryTableInfo> info,
    ETRelationalExpr* source,
    unsigned char charWidth,
    unsigned int blockSize,
    unsigned long long minimumBlocks,
    DSI::ISwapAssistant* assistant) :
    DSI::TemporaryTable(info, GetMaxCachedLOBSize(), charWidth, blockSize, minimumBlocks, assistant), m_source(source),
    m_lastReadColumn(0)
{
}

void ETTemporaryTable::SetMappedIndex(std::uint16_t column, std::uint16_t sourceColumn)
{
    m_mappedIndexes.emplace(column, sourceColumn);
}

std::uint16_t ETTemporaryTable::GetSourceColumn(std::uint16_t column) const
{
    const auto found = m_mappedIndexes.find(column);
    return (found == m_mappedIndexes.end()) ? column : found->second;
}

void ETTemporaryTable::CloseCursor()
{
    m_lastReadBookmark.clear();
    DSI::TemporaryTable::CloseCursor();
}

void ETTemporaryTable::AppendRow(bool makeCurrent)
{
    m_lastReadBookmark.clear();
    DSI::TemporaryTable::AppendRow(makeCurrent);
}

bool ETTemporaryTable::WriteData(unsigned short column, Support::SqlData* value, unsigned int offset)
{
    m_lastReadBookmark.clear();
    return DSI::TemporaryTable::WriteData(column, value, offset);
}

bool ETTemporaryTable::RetrieveDataFromSource(unsigned short column, Support::SqlData* out, int offset, int maxLength)
{
    if (nullptr == m_source)
    {
        return false;
    }
    if (m_source->CanReopenAfterClose() && !m_source->IsOpen())
    {
        // Pieces read before the source was closed do not count as a started value after it is
        // reopened.
        m_lastReadBookmark.clear();
        m_source->Open(DSI::CURSOR_FORWARD_ONLY);
    }
    const DSI::TemporaryTableInfo* info = GetInfo();
    // The holder must already contain the bookmark of the row to be read.
    const unsigned char* bookmark = static_cast<const unsigned char*>(info->m_bookmarkHolder->GetBuffer());
    m_source->GotoBookmark(bookmark);
    const std::uint16_t sourceColumn = GetSourceColumn(column);
    ETDataRequest request(out);
    // The sizes are compared first, which keeps std::equal within the buffer and makes a cleared
    // bookmark differ from any non-empty one.
    const bool sameValue = (sourceColumn == m_lastReadColumn) && (m_lastReadBookmark.size() == info->m_bookmarkSize) &&
        std::equal(m_lastReadBookmark.begin(), m_lastReadBookmark.end(), bookmark);
    // A read at offset 4096 that follows one at 0 of the same value goes straight through. If
    // another row or column was read in between, the empty read at 0 comes first.
    if ((0 < offset) && !sameValue)
    {
        // The source has already moved, so the old bookmark must not survive if the empty read
        // throws.
        m_lastReadBookmark.clear();
        request.SetOffset(0);
        request.SetMaxSize(0);
        m_source->RetrieveData(sourceColumn, request);
    }
    m_lastReadBookmark.assign(bookmark, bookmark + info->m_bookmarkSize);
    m_lastReadColumn = sourceColumn;
    request.SetOffset(offset);
    request.SetMaxSize(maxLength);
    return m_source->RetrieveData(sourceColumn, request);
}

void ETTemporaryTable::WriteDataToCacheFromSource(
    unsigned short column, unsigned short sourceColumn, Support::SqlData* value, unsigned int offset)
{
    if (nullptr == m_source)
    {
        return;
    }
    DSI::TemporaryTableInfo* info = GetInfo();
    DSI::LongDataCacheTable* cache = info->m_longDataCache;
    // Only the first piece triggers the copy; later pieces belong to a value the cache already
    // has.
    if ((nullptr != cache) && (0 == offset))
    {
        const auto mapped = m_mappedIndexes.find(column);
        // An explicit mapping takes precedence over the source column passed in.
        cache->WriteAllData(column, (m_mappedIndexes.end() == mapped) ? sourceColumn : mapped->second, value);
    }
    Support::SqlData* bookmark = info->m_bookmarkHolder;
    const std::uint32_t row = static_cast<std::uint32_t>(GetCurrentRow());
    // One bookmark serves the whole row. With two long columns in row 7, the first call stores it
    // and the second returns here, after its own value has gone to the cache.
    if ((nullptr == bookmark) || (m_lastCachedRow == row))
    {
        return;
    }
    unsigned char* bytes = static_cast<unsigned char*>(bookmark->GetBuffer());
    if (nullptr != cache)
    {
        cache->GetBookmark(bytes);
    }
    else
    {
        m_source->GetBookmark(bytes);
    }
    // The holder is written like an ordinary column value, so its NULL flag and length must be
    // right beforehand.
    bookmark->SetNull(false);
    bookmark->SetLength(info->m_bookmarkSize);
    GetCurrentBlock()->WriteData(static_cast<unsigned short>(info->m_bookmarkColumn), bookmark, 0);
    m_lastCachedRow = row;
}

} // namespace SQLEngine
} // namespace Orvex
