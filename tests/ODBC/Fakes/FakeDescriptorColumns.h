/*
 * Builds a column from a type description made by the process-wide metadata factory and a column
 * description holding size and name.
 */
#pragma once

#include "DSI/DSIColumn.h"
#include "DSI/DSIColumnMetadata.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>

namespace Orvex::ODBC::Test
{
// A result column of `sqlType` with the given column size; unnamed without a name.
inline DSI::DSIColumn* MakeColumn(SQLSMALLINT sqlType, std::uint32_t length, const char* name = nullptr)
{
    Support::SqlTypeMetadata* metadata =
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDW_BUFFER_OWNED);
    DSI::DSIColumnMetadata* columnMetadata = new DSI::DSIColumnMetadata();
    columnMetadata->m_columnLength = length;
    // Without a name the column keeps the defaults of fresh metadata; an empty string still counts
    // as a name.
    if (nullptr != name)
    {
        columnMetadata->m_name = Support::orvex_wstring(name);
        columnMetadata->m_unnamed = false;
    }
    // The caller receives a raw new column and must pass it to an owner or delete it.
    return new DSI::DSIColumn(metadata, columnMetadata);
}
}
