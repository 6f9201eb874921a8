/*
 * Holds what cursors share: the type of each result column, the rules for which columns SQLGetData
 * may read, and the choice between piecewise and one-step conversion. The constructor records the
 * column types once; CheckBoundColumns then has to run again whenever the bindings change. Columns
 * are numbered from 1 in ODBC calls and in the bound lists, but from 0 in m_columnTypes and in the
 * data source's result.
 */
#include "ODBC/Cursor/Cursor.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <sqlext.h>

#include <algorithm>

using namespace Orvex::ODBC;

Cursor::Cursor(DSI::IResult* result, DiagManager* diag, bool useBookmarks, bool restrictGetData) :
    m_result(result), m_diagManager(diag), m_useBookmarks(useBookmarks), m_restrictGetData(restrictGetData)
{
    DSI::IColumns* columns = result->GetSelectColumns();
    // A result without column information counts as having zero columns.
    m_numColumns = (nullptr == columns) ? 0 : columns->GetColumnCount();
    m_columnTypes.reserve(m_numColumns);
    for (SQLUSMALLINT i = 0; i < m_numColumns; ++i)
    {
        const Support::SqlTypeMetadata* metadata = columns->GetColumn(i)->GetMetadata();
        m_columnTypes.push_back(ColumnTypeInfo{
            metadata->GetSqlType(),
            metadata->IsBinaryType() || metadata->IsCharacterType() || metadata->IsWideCharacterType()});
    }
}

void Cursor::CheckBoundColumns(
    AppDescriptor* ard, std::vector<AppDescriptorRecord*>& records, std::vector<Support::SqlCData*>& data)
{
    records.assign(1, nullptr);
    data.assign(1, nullptr);
    m_lastBoundColumn = 0;
    for (SQLUSMALLINT c = 1; c <= m_numColumns; ++c)
    {
        AppDescriptorRecord* record = nullptr;
        // Asked first so that FindOrCreateRecord only finds a record here and doesn't add one for
        // an unbound column.
        if (ard->DynamicHasRecord(c))
        {
            record = ard->FindOrCreateRecord(c);
            // A record without a data buffer counts as unbound, even if it has length or indicator
            // pointers.
            if (nullptr == record->GetCData().GetDataBuffer())
            {
                record = nullptr;
            }
        }
        records.push_back(record);
        data.push_back((nullptr == record) ? nullptr : &record->GetCData());
        if (nullptr != record)
        {
            m_lastBoundColumn = c;
            CheckForIllegalConversion(m_columnTypes[c - 1].m_sqlType, record->GetCData().GetMetadata().GetCType(), c);
        }
        if (!m_restrictGetData)
        {
            m_result->SetDataNeeded(static_cast<std::uint16_t>(c - 1), true);
        }
    }
    m_canGetData.assign(static_cast<std::size_t>(m_numColumns) + 1, 0);
    if (!m_restrictGetData)
    {
        std::fill(m_canGetData.begin() + 1, m_canGetData.end(), 1);
        m_canGetData[0] = m_useBookmarks ? 1 : 0;
        return;
    }
    // Under the restriction, only columns after the last bound one can be read, and the bookmark
    // only if nothing is bound. With five columns and 2 and 3 bound, SQLGetData may read 4 and 5.
    m_canGetData[0] = (m_useBookmarks && (0 == m_lastBoundColumn)) ? 1 : 0;
    for (SQLUSMALLINT c = static_cast<SQLUSMALLINT>(m_lastBoundColumn + 1); c <= m_numColumns; ++c)
    {
        m_canGetData[c] = 1;
    }
    for (SQLUSMALLINT c = 1; c <= m_numColumns; ++c)
    {
        // Tells the data source which columns can be skipped. In the example above, column 1 is
        // neither bound nor readable, so it isn't needed.
        m_result->SetDataNeeded(static_cast<std::uint16_t>(c - 1), (0 != m_canGetData[c]) || (nullptr != records[c]));
    }
}

void Cursor::CheckForIllegalConversion(SQLSMALLINT sqlType, SQLSMALLINT cType, SQLUSMALLINT column) const
{
    if (!Support::TypeConversionInfo::s_instance.CanConvertSqlToC(sqlType, cType))
    {
        throw Support::ErrorException(Support::DIAG_07006, Support::ODBC_COMPONENT_ID, "DataConvNotSupported", 0, column);
    }
}

// The column must be at least 1. A character column read as SQL_C_CHAR goes piecewise, but the
// same column read as SQL_C_LONG, or an integer column read as SQL_C_CHAR, converts in one step.
bool Cursor::UsesMultipartConverter(SQLUSMALLINT column, const Support::SqlCData& target) const
{
    if (!m_columnTypes[column - 1].m_isCharOrBinary)
    {
        return false;
    }
    const Support::SqlCTypeMetadata& metadata = target.GetMetadata();
    return (SQL_C_DEFAULT == metadata.GetCType()) || metadata.IsCharacterType() || metadata.IsWideCharacterType() ||
           metadata.IsBinaryType();
}
