/*
 * Lists the primary key columns of one table, a row per column. The constructor does the lookup:
 * it opens the table named by the restrictions and remembers its primary key index. Move then
 * steps through that index's columns and caches the current name, and GetMetadata answers for the
 * current row from the table, the index and the position. If the table or key is not found, the
 * result is simply empty, so GetMetadata may be called only after Move has returned true.
 */
#include "SQLEngine/DSIExt/DSIExtPrimaryKeysMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtMetadataOutput.h"
#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
const char* const SOURCE_PATH = "DSIExt/DSIExtPrimaryKeysMetadataSource";
}

DSIExtPrimaryKeysMetadataSource::DSIExtPrimaryKeysMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine)
    : DSIMetadataSource(restrictions)
{
    if (nullptr == engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const Support::orvex_wstring table =
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_PKTABLE_NAME_TAG);
    // Without a table name there is nothing to open. m_table stays empty and Move reports no rows,
    // with no error raised.
    if (table.IsNull())
    {
        return;
    }
    m_table = engine->OpenTable(
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_PKTABLE_CAT_TAG),
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_PKTABLE_SCHEM_TAG), table,
        DSIEXT_TABLE_OPEN_READ);
    // A table that could not be opened is treated as one without a key: an empty result.
    if (!m_table)
    {
        return;
    }
    IIndexMetadataList* indexes = m_table->GetIndexes();
    for (std::uint32_t number = 0; number < indexes->GetIndexCount(); ++number)
    {
        const IIndexMetadata* index = indexes->GetIndexMetadata(number);
        if (index->IsPrimaryKey())
        {
            // The search ends at the first index marked primary. The pointer comes from the opened
            // table's index list, so m_table is held for as long as it is used.
            m_primaryKey = index;
            return;
        }
    }
}

DSIExtPrimaryKeysMetadataSource::~DSIExtPrimaryKeysMetadataSource() = default;

void DSIExtPrimaryKeysMetadataSource::CloseCursor()
{
    // The index pointer is dropped before the table it came from is released, so it cannot be left
    // dangling. Move returns false from here on.
    m_primaryKey = nullptr;
    m_table = Support::SharedPtr<DSIExtResultSet>();
}

bool DSIExtPrimaryKeysMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    // The rows can be walked forwards only, and the step count is ignored because a forward move
    // is always one row.
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    if (!m_table || (nullptr == m_primaryKey))
    {
        return false;
    }
    const Support::AutoVector<DSIExtIndexColumn>& columns = m_primaryKey->GetIndexColumns();
    // The next index is tested before the position changes. With two columns and a position of 1,
    // 1 + 1 reaches the size 2, so the move fails and the position stays at 1.
    if (static_cast<std::size_t>(m_position + 1) >= columns.size())
    {
        return false;
    }
    ++m_position;
    columns[static_cast<std::size_t>(m_position)]->GetName(m_columnName);
    return true;
}

bool DSIExtPrimaryKeysMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    Support::orvex_wstring text;
    // The text columns leave the switch with text filled and share the output call at the end; the
    // sequence number returns directly.
    switch (tag)
    {
        case DSI::DSI_PKTABLE_CAT_TAG:
            m_table->GetCatalogName(text);
            break;
        case DSI::DSI_PKTABLE_SCHEM_TAG:
            m_table->GetSchemaName(text);
            break;
        case DSI::DSI_PKTABLE_NAME_TAG:
            m_table->GetTableName(text);
            break;
        case DSI::DSI_PKCOLUMN_NAME_TAG:
            text = m_columnName;
            break;
        case DSI::DSI_PK_NAME_TAG:
            text = m_primaryKey->GetName();
            break;
        case DSI::DSI_KEY_SEQ_TAG:
            // Positions count from 0 but key sequence numbers from 1, so the column at position 0
            // is reported as 1. The number is written whole, so offset and maxSize play no part.
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_position + 1), out);
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
    return DSI::DSITypeUtilities::OutputWVarCharStringData(text, out, offset, maxSize);
}

} // namespace SQLEngine
} // namespace Orvex
