/*
 * Extends a temporary table's layout so that long columns can be read back from their source. The
 * constructor flags every long column and, at the first one that has a source, decides whether a
 * long-data cache is needed and then creates a hidden bookmark column with a holder for its value.
 * The cache must be made before the bookmark column, because it replaces the bookmark size from
 * which that column is built. Without a source or without long columns, only the flags are set.
 */
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/Materializer/ETLongDataCacheTable.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {
// The long-data cache's own store: 16 KiB blocks, at most this many resident.
constexpr unsigned int CACHE_BLOCK_SIZE = 0x4000;
constexpr unsigned long long CACHE_SWAP_BLOCKS = 4;
constexpr unsigned char CACHE_CHAR_WIDTH = 2;
} // namespace

ETTemporaryTableInfo::ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source, bool cacheLongData) :
    DSI::TemporaryTableInfo(columns)
{
    const std::uint16_t count = columns->GetColumnCount();
    m_longDataFlags.assign(count, 0);
    bool sawLongData = false;
    for (std::uint16_t column = 0; column < count; ++column)
    {
        if (!columns->GetColumn(column)->GetMetadata()->IsLOBType())
        {
            continue;
        }
        m_longDataFlags[column] = 1;
        // One cache and one bookmark serve the whole row, so later long columns are only flagged.
        if (sawLongData || (nullptr == source))
        {
            continue;
        }
        sawLongData = true;
        m_bookmarkSize = source->GetBookmarkSize();
        // A source with zero-sized bookmarks offers no way back to a row, so the cache is made
        // even when it was not asked for.
        if (cacheLongData || (0 == m_bookmarkSize))
        {
            MakeLongDataCache(source);
        }
        MakeBookmarkColumn();
    }
    if (nullptr != m_bookmarkHolder)
    {
        // The bookmark column follows the visible ones: with five columns, numbered 0 to 4, it
        // gets index 5.
        m_bookmarkColumn = static_cast<short>(count);
    }
}

void ETTemporaryTableInfo::MakeLongDataCache(ETRelationalExpr* source)
{
    Support::AutoPtr<DSI::LongDataCacheInfo> description = DSI::LongDataCacheTable::Prepare(m_columns);
    // This reads the description's columns, so it has to come before the description is moved into
    // the cache table.
    Support::AutoPtr<DSI::TemporaryTableInfo> cacheLayout(new DSI::TemporaryTableInfo(description->m_columns.Get()));
    // The cache's row store takes the assistant over, also when it fails.
    m_longDataCache = new ETLongDataCacheTable(std::move(description), std::move(cacheLayout), source,
        CACHE_CHAR_WIDTH, CACHE_BLOCK_SIZE,
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->ChooseRowBlockCount(CACHE_SWAP_BLOCKS)));
    // From here on, stored bookmarks name rows of the cache rather than of the source, so their
    // size must be the cache's.
    m_bookmarkSize = m_longDataCache->GetBookmarkSize();
}

void ETTemporaryTableInfo::MakeBookmarkColumn()
{
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_BINARY, false, Support::TDWBufferOwnership(0)));
    type->SetLengthOrIntervalPrecision(m_bookmarkSize);
    std::unique_ptr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    columnMetadata->m_columnLength = m_bookmarkSize;
    DSI::IColumn* column = new DSI::DSIResultSetColumn(type.get(), columnMetadata.get());
    // Both objects are released only after the column has been constructed, so an earlier
    // exception still frees them. The raw type pointer is kept because the holder is created from
    // the same type.
    Support::SqlTypeMetadata* columnType = type.release();
    columnMetadata.release();
    m_extraColumn = column;

    m_bookmarkHolder = Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(columnType);
    m_bookmarkHolder->SetLength(m_bookmarkSize);
}

} // namespace SQLEngine
} // namespace Orvex
