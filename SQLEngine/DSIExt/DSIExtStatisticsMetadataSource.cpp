/*
 * Walks the statistics of one table as a forward-only cursor and writes out single columns of the
 * current row. The constructor opens the table through the engine and reads whether only unique
 * indexes are wanted; Move then selects rows and GetMetadata reads them. The two share m_index:
 * null stands for the row about the table itself, anything else for an index row, with m_position
 * as the zero-based column within that index. GetMetadata therefore relies on a preceding Move
 * that returned true.
 */
#include "SQLEngine/DSIExt/DSIExtStatisticsMetadataSource.h"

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
#include "Support/NumberConverter.h"

#include <limits>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtStatisticsMetadataSource";

// SQLStatistics' Unique argument asking for unique indexes only.
const std::int32_t INDEX_UNIQUE = 0;

// SQL_TABLE_STAT: the TYPE of the table-statistics row.
const std::int16_t TABLE_STAT = 0;

} // namespace

DSIExtStatisticsMetadataSource::DSIExtStatisticsMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine)
    : DSIMetadataSource(restrictions)
{
    // Has to precede OpenTable, which calls through the engine pointer.
    if (nullptr == engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    OpenTable(restrictions, engine);
    const auto unique = restrictions.find(DSI::DSI_UNIQUE_ARGUMENT_TAG);
    if (restrictions.end() != unique)
    {
        // The argument arrives as text: "0" limits the walk to unique indexes, while "1" admits
        // all of them. Without the restriction m_uniqueOnly stays false.
        m_uniqueOnly = (INDEX_UNIQUE == Support::NumberConverter::ConvertWStringToInt32(unique->second, false));
    }
}

DSIExtStatisticsMetadataSource::~DSIExtStatisticsMetadataSource() = default;

// An empty pointer from the engine is kept as it is; Move then reports no rows, so an unknown
// table gives an empty result and not an error.
void DSIExtStatisticsMetadataSource::OpenTable(
    const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine)
{
    m_table = engine->OpenTable(
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_TABLE_CAT_TAG),
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_TABLE_SCHEM_TAG),
        DSIExtPartiallyFilteredMetadataSource::GetRestriction(restrictions, DSI::DSI_TABLE_NAME_TAG),
        DSIEXT_TABLE_OPEN_READ);
}

void DSIExtStatisticsMetadataSource::CloseCursor()
{
    // The index was reached through the table's index list, so the raw pointer is cleared before
    // the table is released.
    m_index = nullptr;
    m_table = Support::SharedPtr<DSIExtResultSet>();
}

// For a table with a row count, an index of two columns and another of one, four calls return
// true: the table row, positions 0 and 1 of the first index, then position 0 of the second. The
// fifth returns false.
bool DSIExtStatisticsMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    // Empty when the engine found no table or after CloseCursor.
    if (!m_table)
    {
        return false;
    }
    // m_index is still null at this point, which is what makes GetMetadata treat the row as the
    // table's own.
    if (!m_statisticsRowDone && m_table->HasRowCount())
    {
        m_statisticsRowDone = true;
        return true;
    }
    // Also set when the table has no row count, so the question is not asked again and the table
    // row cannot turn up among the index rows.
    m_statisticsRowDone = true;
    ++m_position;
    // Stays on the current index while it has columns left: with two columns, position 1 is
    // accepted and position 2 falls through to the next index.
    if ((nullptr != m_index) && (static_cast<std::size_t>(m_position) < m_index->GetIndexColumns().size()))
    {
        return true;
    }
    IIndexMetadataList* indexes = m_table->GetIndexes();
    // m_nextIndex keeps its value between calls, so the search resumes behind the last index
    // taken. It advances before the filter below, which keeps a skipped index from being examined
    // twice.
    while (m_nextIndex < indexes->GetIndexCount())
    {
        m_index = indexes->GetIndexMetadata(m_nextIndex++);
        // An index without columns has no row to stand on.
        if ((m_uniqueOnly && !m_index->IsUnique()) || (0 == m_index->GetIndexColumns().size()))
        {
            continue;
        }
        m_position = 0;
        return true;
    }
    // The loop may have left a skipped index in m_index. Clearing it sends a further Move straight
    // back to the exhausted list, which returns false again.
    m_index = nullptr;
    return false;
}

bool DSIExtStatisticsMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    Support::orvex_wstring text;
    switch (tag)
    {
        case DSI::DSI_TABLE_CAT_TAG:
            m_table->GetCatalogName(text);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(text, out, offset, maxSize);
        case DSI::DSI_TABLE_SCHEM_TAG:
            m_table->GetSchemaName(text);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(text, out, offset, maxSize);
        case DSI::DSI_TABLE_NAME_TAG:
            m_table->GetTableName(text);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(text, out, offset, maxSize);
        // The three name columns above are the same for both kinds of row; the remaining ones
        // depend on which kind is current. The table row takes no offset or size because it yields
        // only numbers and NULLs there.
        default:
            return (nullptr != m_index) ? GetIndexData(tag, out, offset, maxSize) : GetCardinalityData(tag, out);
    }
}

bool DSIExtStatisticsMetadataSource::GetIndexData(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // The subscript is in range because Move returns true for an index row only when m_position is
    // below the column count.
    DSIExtIndexColumn* column = m_index->GetIndexColumns()[static_cast<std::size_t>(m_position)];
    switch (tag)
    {
        case DSI::DSI_NON_UNIQUE_TAG:
            // The column asks for the opposite of IsUnique, so a unique index gives 0 and any
            // other gives 1.
            return DSIExtMetadataOutput::Number<std::int16_t>(m_index->IsUnique() ? 0 : 1, out);
        case DSI::DSI_INDEX_QUALIFIER_TAG:
        case DSI::DSI_CARDINALITY_TAG:
        case DSI::DSI_PAGES_TAG:
        case DSI::DSI_FILTER_CONDITION_TAG:
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_INDEX_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_index->GetName(), out, offset, maxSize);
        case DSI::DSI_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_index->GetType()), out);
        case DSI::DSI_ORDINAL_POSITION_TAG:
            // Ordinals count from 1, so the column at m_position 0 is reported as 1.
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_position + 1), out);
        case DSI::DSI_COLUMN_NAME_TAG:
        {
            Support::orvex_wstring name;
            column->GetName(name);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(name, out, offset, maxSize);
        }
        case DSI::DSI_ASC_OR_DESC_TAG:
            // Text like any other, in the holder's own encoding.
            switch (column->GetSortOrder())
            {
                case SORT_ASCENDING:
                    return DSI::DSITypeUtilities::OutputWVarCharStringData(
                        Support::orvex_wstring(L"A"), out, offset, maxSize);
                case SORT_DESCENDING:
                    return DSI::DSITypeUtilities::OutputWVarCharStringData(
                        Support::orvex_wstring(L"D"), out, offset, maxSize);
                // A column with neither sort order reports NULL and not a guessed direction.
                default:
                    return DSIExtMetadataOutput::Null(out);
            }
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

bool DSIExtStatisticsMetadataSource::GetCardinalityData(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out)
{
    switch (tag)
    {
        case DSI::DSI_NON_UNIQUE_TAG:
        case DSI::DSI_INDEX_QUALIFIER_TAG:
        case DSI::DSI_INDEX_NAME_TAG:
        case DSI::DSI_ORDINAL_POSITION_TAG:
        case DSI::DSI_COLUMN_NAME_TAG:
        case DSI::DSI_ASC_OR_DESC_TAG:
        case DSI::DSI_PAGES_TAG:
        case DSI::DSI_FILTER_CONDITION_TAG:
            // These columns describe an index or its pages, for which the table row has no value.
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(TABLE_STAT, out);
        case DSI::DSI_CARDINALITY_TAG:
        {
            // A count beyond the column's range reads as its largest value, not as its low bits.
            const std::uintptr_t count = m_table->GetRowCount();
            // With 3,000,000,000 rows the result is 2,147,483,647, where a bare cast would
            // typically give -1,294,967,296. The comparison is made in the unsigned type, before
            // the narrowing cast.
            const std::uintptr_t largest = static_cast<std::uintptr_t>(std::numeric_limits<std::int32_t>::max());
            return DSIExtMetadataOutput::Number<std::int32_t>(
                static_cast<std::int32_t>((count > largest) ? largest : count), out);
        }
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

} // namespace SQLEngine
} // namespace Orvex
