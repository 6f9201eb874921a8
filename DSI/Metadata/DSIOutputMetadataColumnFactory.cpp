/*
 * Turns the constant column tables into heap-allocated result columns for the catalog functions.
 * The dispatcher picks a Populate method by table id; that method hands one table to
 * AppendColumns, which has MakeColumn build a column per row, and MakeColumn asks ConnectionLength
 * for any length that the row does not fix itself. The SQLTables listings share one table and
 * differ only in the derived ids they pass. No state is kept between calls, so a change to a
 * result's shape belongs in the tables, not here.
 */
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"

#include "DSI/DSIException.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnTables.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <memory>
#include <string>

namespace Orvex::DSI {

using Support::orvex_wstring;
using namespace OutputMetadataColumnTables;

namespace {

// The connection's answer for the maximum length of one kind of name; 0 (no
// limit known) gives 1024.
std::uint32_t ConnectionLength(IStatement* statement, LengthKind kind)
{
    // The numbers are connection property keys. A new LengthKind needs its own case here; without
    // one it falls to the default and its columns get length 0.
    std::int32_t key = 0;
    switch (kind)
    {
        case LEN_CATALOG: key = 66; break;
        case LEN_SCHEMA: key = 81; break;
        case LEN_TABLE: key = 83; break;
        case LEN_COLUMN_NAME: key = 68; break;
        case LEN_PROCEDURE: key = 78; break;
        case LEN_USER: key = 85; break;
        case LEN_IDENTIFIER: key = 76; break;
        // LEN_NONE ends here, before the statement is touched, so rows without a connection length
        // also work with a null statement.
        default: return 0;
    }
    const std::uint16_t length = statement->GetParentConnection()->GetProperty(DSIConnPropertyKey(key))->GetUInt16Value();
    // The property has 16 bits, so this line yields 1 to 65535 and never 0; a result of 0 from
    // this function means that the kind has no length.
    return (0 == length) ? 1024 : length;
}

// Both metadata objects stay in unique_ptrs until the column exists, so an exception from the
// property lookup, the type factory or the column's construction frees them. The caller owns the
// returned column.
DSIOutputMetadataColumn* MakeColumn(IStatement* statement, const ColumnRow& row, DSIDerivedMetadataColumnID derivedId)
{
    std::unique_ptr<DSIColumnMetadata> columnMetadata(new DSIColumnMetadata());
    columnMetadata->m_label = orvex_wstring(row.name);
    columnMetadata->m_name = orvex_wstring(row.name);
    columnMetadata->m_autoUnique = false;
    columnMetadata->m_caseSensitive = false;
    columnMetadata->m_unnamed = false;
    columnMetadata->m_searchable = 0;  // SQL_PRED_NONE
    columnMetadata->m_updatable = 0;   // read-only
    columnMetadata->m_nullable = row.nullable ? DSI_NULLABLE : DSI_NO_NULLS;
    // Of the TABLES rows, TABLE_TYPE (LEN_FIXED) takes its 32 from the row, while TABLE_CAT
    // (LEN_CATALOG) costs a property lookup. A LEN_NONE row such as DATA_TYPE ends up with 0.
    columnMetadata->m_columnLength = (LEN_FIXED == row.lengthKind) ? row.length : ConnectionLength(statement, row.lengthKind);

    // Only the SQL type and its signedness go in here; this method records the length in
    // m_columnLength alone.
    std::unique_ptr<Support::SqlTypeMetadata> metadata(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            row.sqlType, row.isUnsigned, Support::TDWBufferOwnership(0)));
    DSIOutputMetadataColumn* column =
        new DSIOutputMetadataColumn(metadata.get(), columnMetadata.get(), row.tag, derivedId);
    // Released only once the constructor has returned, because the column now holds both pointers.
    // Releasing earlier would leak them if construction threw; not releasing would delete objects
    // the column still points to.
    metadata.release();
    columnMetadata.release();
    return column;
}

// Appends one column per row; derivedIds, when given, holds one id per row.
template <std::size_t N>
void AppendColumns(
    IStatement* statement,
    const ColumnRow (&rows)[N],
    std::vector<DSIOutputMetadataColumn*>& columns,
    const DSIDerivedMetadataColumnID* derivedIds = nullptr)
{
    // With the room reserved, push_back below cannot reallocate and throw, which would lose the
    // new raw pointer. If MakeColumn throws midway, the columns appended so far stay in the vector
    // for the caller to free.
    columns.reserve(columns.size() + N);
    for (std::size_t i = 0; i < N; ++i)
    {
        // The ids are matched to rows by index. The pointer carries no size, so the compiler
        // cannot check that the array has N entries.
        columns.push_back(MakeColumn(statement, rows[i], derivedIds ? derivedIds[i] : DSI_NOT_DERIVED_COLUMN));
    }
}

} // namespace

void DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
    IStatement* statement,
    DSIMetadataTableID tableId,
    std::vector<DSIOutputMetadataColumn*>& columns)
{
    // These two short names keep the calls below readable: source marks a column read from the
    // metadata source by its tag, null one that the listing leaves without a value.
    const DSIDerivedMetadataColumnID source = DSI_NOT_DERIVED_COLUMN;
    const DSIDerivedMetadataColumnID null = DSI_NULL_DERIVED_COLUMN;
    switch (tableId)
    {
        case DSI_TABLES_METADATA:
            PopulateDSITableMetadataOutputColumnList(statement, source, source, source, source, source, columns);
            return;
        // The special listings keep all five SQLTables columns, so the result has the same shape
        // each time. Here TABLE_CAT comes from the source and the other four get the null id; for
        // DSI_CATALOGSCHEMAONLY_METADATA the first two come from the source.
        case DSI_CATALOGONLY_METADATA:
            PopulateDSITableMetadataOutputColumnList(statement, source, null, null, null, null, columns);
            return;
        case DSI_SCHEMAONLY_METADATA:
            PopulateDSITableMetadataOutputColumnList(statement, null, source, null, null, null, columns);
            return;
        case DSI_TABLETYPEONLY_METADATA:
            PopulateDSITableMetadataOutputColumnList(statement, null, null, null, source, null, columns);
            return;
        case DSI_CATALOGSCHEMAONLY_METADATA:
            PopulateDSITableMetadataOutputColumnList(statement, source, source, null, null, null, columns);
            return;
        case DSI_TABLE_PRIVILEGES_METADATA:
            PopulateDSITablePrivilegesMetadataOutputColumnList(statement, columns);
            return;
        case DSI_COLUMNS_METADATA:
            PopulateDSIColumnsMetadataOutputColumnList(statement, columns);
            return;
        case DSI_COLUMN_PRIVILEGES_METADATA:
            PopulateDSIColumnPrivilegesMetadataOutputColumnList(statement, columns);
            return;
        case DSI_FOREIGN_KEYS_METADATA:
            PopulateDSIForeignKeysMetadataOutputColumnList(statement, columns);
            return;
        case DSI_PRIMARY_KEYS_METADATA:
            PopulateDSIPrimaryKeysMetadataOutputColumnList(statement, columns);
            return;
        case DSI_SPECIAL_COLUMNS_METADATA:
            PopulateDSISpecialColumnsMetadataOutputColumnList(statement, columns);
            return;
        case DSI_STATISTICS_METADATA:
            PopulateDSIStatisticsMetadataOutputColumnList(statement, columns);
            return;
        case DSI_PROCEDURES_METADATA:
            PopulateDSIProceduresMetadataOutputColumnList(statement, columns);
            return;
        case DSI_PROCEDURE_COLUMNS_METADATA:
            PopulateDSIProcedureColumnsMetadataOutputColumnList(statement, columns);
            return;
        case DSI_TYPE_INFO_METADATA:
            PopulateDSITypeInfoMetadataOutputColumnList(columns);
            return;
    }
    // Reached only by ids without a case, before anything is appended, so the caller's vector is
    // unchanged. An id of 15 puts "15" in the message parameters.
    throw DSIException(orvex_wstring(L"InvalidMetadataTableID"), { orvex_wstring(std::to_string(tableId)) });
}

void DSIOutputMetadataColumnFactory::PopulateDSITableMetadataOutputColumnList(
    IStatement* statement,
    DSIDerivedMetadataColumnID catalogId,
    DSIDerivedMetadataColumnID schemaId,
    DSIDerivedMetadataColumnID tableId,
    DSIDerivedMetadataColumnID tableTypeId,
    DSIDerivedMetadataColumnID remarksId,
    std::vector<DSIOutputMetadataColumn*>& columns)
{
    // The order must follow the rows of TABLES, as AppendColumns pairs them by index. A sixth row
    // there needs a sixth id here, or the loop reads past this array.
    const DSIDerivedMetadataColumnID derivedIds[] = { catalogId, schemaId, tableId, tableTypeId, remarksId };
    AppendColumns(statement, TABLES, columns, derivedIds);
}

void DSIOutputMetadataColumnFactory::PopulateDSITablePrivilegesMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, TABLE_PRIVILEGES, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIColumnsMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, COLUMNS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIColumnPrivilegesMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, COLUMN_PRIVILEGES, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIForeignKeysMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, FOREIGN_KEYS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIPrimaryKeysMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, PRIMARY_KEYS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSISpecialColumnsMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, SPECIAL_COLUMNS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIStatisticsMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, STATISTICS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIProceduresMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, PROCEDURES, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSIProcedureColumnsMetadataOutputColumnList(
    IStatement* statement, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendColumns(statement, PROCEDURE_COLUMNS, columns);
}

void DSIOutputMetadataColumnFactory::PopulateDSITypeInfoMetadataOutputColumnList(
    std::vector<DSIOutputMetadataColumn*>& columns)
{
    // The null statement works only because each TYPE_INFO row is LEN_FIXED or LEN_NONE. A row
    // with a connection-dependent length would make ConnectionLength dereference it.
    AppendColumns(nullptr, TYPE_INFO, columns);
}

} // namespace Orvex::DSI
