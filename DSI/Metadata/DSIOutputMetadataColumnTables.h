/*
 * Holds the layout of the catalog results as constant data, one array per catalog function and one
 * row per result column. The order of the rows is the order of the columns, while the tag in each
 * row says which source cell fills it, so position and tag are independent. The column factory
 * walks an array, takes its size from the array type, and resolves each row's length kind to a
 * number. Adding, removing or moving a row therefore changes the result that applications see,
 * with no other count to update except the derived ids that go with TABLES.
 */
#pragma once

#include "DSI/Metadata/DSIOutputMetadataColumnTag.h"

#include <cstdint>

namespace Orvex::DSI::OutputMetadataColumnTables {

// Where a character column's length comes from: a fixed number, or the
// connection's answer for one kind of name. Numeric columns have none.
enum LengthKind : std::int32_t
{
    // The column length becomes 0; used by the SMALLINT and INTEGER rows.
    LEN_NONE,
    // The only kind for which the row's own length field is read.
    LEN_FIXED,
    // From here on the length comes from a connection property, and the row must be built with a
    // valid statement. This kind also serves PROCEDURE_CAT and the PKTABLE_CAT and FKTABLE_CAT
    // columns.
    LEN_CATALOG,
    LEN_SCHEMA,
    LEN_TABLE,
    // Also used for names that are not columns: FK_NAME, PK_NAME and INDEX_NAME, and for the text
    // of FILTER_CONDITION.
    LEN_COLUMN_NAME,
    LEN_PROCEDURE,
    // Limits both GRANTOR and GRANTEE in the two privilege results.
    LEN_USER,
    // Used by a single row, INDEX_QUALIFIER of STATISTICS.
    LEN_IDENTIFIER
};

// An aggregate filled by position, so the field order is part of each row below. The two bools are
// adjacent, and swapping them in a row would still compile.
struct ColumnRow
{
    // Becomes both the label and the name of the column, so it is the text an application sees in
    // the result's description.
    const char* name;
    std::int16_t sqlType;
    // True only for the driver's additional SMALLINT columns, USER_DATA_TYPE and IS RESULT SET
    // COLUMN.
    bool isUnsigned;
    // Reported to the application as DSI_NULLABLE or DSI_NO_NULLS. It describes the column and
    // does not check the values a source delivers.
    bool nullable;
    LengthKind lengthKind;
    // The other kinds write 0 here, and the value is ignored.
    std::uint32_t length;  // for LEN_FIXED
    // The key under which the source is asked for the cell. It need not match the name: TABLE_CAT
    // has tag 0 in most results but 29 in PRIMARY_KEYS.
    DSIOutputMetadataColumnTag tag;
};

// These four equal ODBC's SQL_WVARCHAR, SQL_WCHAR, SQL_INTEGER and SQL_SMALLINT, and the factory
// passes them unchanged to the type metadata, so the numbers must not be altered.
constexpr std::int16_t WVARCHAR = -9;
constexpr std::int16_t WCHAR = -8;
constexpr std::int16_t INTEGER = 4;
constexpr std::int16_t SMALLINT = 5;

// Serves the full SQLTables result and its four special listings. Every row is nullable because
// each of the five columns is left without a value in at least one listing; a list of table types,
// for example, fills only TABLE_TYPE. The order is tied to the derived ids the factory passes.
constexpr ColumnRow TABLES[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "TABLE_NAME", WVARCHAR, false, true, LEN_TABLE, 0, DSIOutputMetadataColumnTag(2) },
    { "TABLE_TYPE", WVARCHAR, false, true, LEN_FIXED, 32, DSIOutputMetadataColumnTag(3) },
    { "REMARKS", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(4) },
};

// The same as COLUMN_PRIVILEGES without COLUMN_NAME, tags included, so a source can answer the
// shared cells alike for both. Three characters are enough for the "YES" or "NO" of IS_GRANTABLE.
constexpr ColumnRow TABLE_PRIVILEGES[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "TABLE_NAME", WVARCHAR, false, true, LEN_TABLE, 0, DSIOutputMetadataColumnTag(2) },
    { "GRANTOR", WVARCHAR, false, true, LEN_USER, 0, DSIOutputMetadataColumnTag(11) },
    { "GRANTEE", WVARCHAR, false, false, LEN_USER, 0, DSIOutputMetadataColumnTag(12) },
    { "PRIVILEGE", WVARCHAR, false, false, LEN_FIXED, 32, DSIOutputMetadataColumnTag(13) },
    { "IS_GRANTABLE", WVARCHAR, false, true, LEN_FIXED, 3, DSIOutputMetadataColumnTag(14) },
};

// The first 18 rows stand at the positions ODBC gives SQLColumns, which applications may bind by
// number; the additional USER_DATA_TYPE therefore comes last, as number 19. Tags do not follow
// positions: REMARKS is column 12 with tag 4, between tags 21 and 22.
constexpr ColumnRow COLUMNS[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "TABLE_NAME", WVARCHAR, false, true, LEN_TABLE, 0, DSIOutputMetadataColumnTag(2) },
    { "COLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(10) },
    { "DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(15) },
    { "TYPE_NAME", WVARCHAR, false, false, LEN_FIXED, 128, DSIOutputMetadataColumnTag(16) },
    { "COLUMN_SIZE", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(17) },
    { "BUFFER_LENGTH", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(18) },
    { "DECIMAL_DIGITS", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(19) },
    { "NUM_PREC_RADIX", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(20) },
    { "NULLABLE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(21) },
    { "REMARKS", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(4) },
    { "COLUMN_DEF", WVARCHAR, false, true, LEN_FIXED, 4000, DSIOutputMetadataColumnTag(22) },
    { "SQL_DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(23) },
    { "SQL_DATETIME_SUB", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(24) },
    { "CHAR_OCTET_LENGTH", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(25) },
    { "ORDINAL_POSITION", INTEGER, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(26) },
    { "IS_NULLABLE", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(27) },
    { "USER_DATA_TYPE", SMALLINT, true, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(72) },
};

// COLUMN_NAME stands fourth, which moves GRANTOR and the rows after it one position further than
// in TABLE_PRIVILEGES.
constexpr ColumnRow COLUMN_PRIVILEGES[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "TABLE_NAME", WVARCHAR, false, true, LEN_TABLE, 0, DSIOutputMetadataColumnTag(2) },
    { "COLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(10) },
    { "GRANTOR", WVARCHAR, false, true, LEN_USER, 0, DSIOutputMetadataColumnTag(11) },
    { "GRANTEE", WVARCHAR, false, false, LEN_USER, 0, DSIOutputMetadataColumnTag(12) },
    { "PRIVILEGE", WVARCHAR, false, false, LEN_FIXED, 32, DSIOutputMetadataColumnTag(13) },
    { "IS_GRANTABLE", WVARCHAR, false, true, LEN_FIXED, 3, DSIOutputMetadataColumnTag(14) },
};

// One row of this result names two tables, so the primary key side (tags 29 to 32) and the foreign
// key side (34 to 37) have tags of their own instead of 0, 1, 2 and 10. PK_NAME has tag 33 but
// stands thirteenth, after FK_NAME, as ODBC orders them.
constexpr ColumnRow FOREIGN_KEYS[] = {
    { "PKTABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(29) },
    { "PKTABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(30) },
    { "PKTABLE_NAME", WVARCHAR, false, false, LEN_TABLE, 0, DSIOutputMetadataColumnTag(31) },
    { "PKCOLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(32) },
    { "FKTABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(34) },
    { "FKTABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(35) },
    { "FKTABLE_NAME", WVARCHAR, false, false, LEN_TABLE, 0, DSIOutputMetadataColumnTag(36) },
    { "FKCOLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(37) },
    { "KEY_SEQ", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(38) },
    { "UPDATE_RULE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(39) },
    { "DELETE_RULE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(40) },
    { "FK_NAME", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(41) },
    { "PK_NAME", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(33) },
    { "DEFERRABILITY", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(42) },
};

// Despite the plain names, these rows carry the tags of the primary key side of FOREIGN_KEYS:
// TABLE_CAT is 29 and COLUMN_NAME is 32. Changing them to 0 and 10 would ask the source for other
// cells.
constexpr ColumnRow PRIMARY_KEYS[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(29) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(30) },
    { "TABLE_NAME", WVARCHAR, false, false, LEN_TABLE, 0, DSIOutputMetadataColumnTag(31) },
    { "COLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(32) },
    { "KEY_SEQ", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(38) },
    { "PK_NAME", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(33) },
};

// Names no catalog, schema or table, so COLUMN_NAME is the one row whose length depends on the
// connection. DATA_TYPE to DECIMAL_DIGITS are the same rows as in COLUMNS.
constexpr ColumnRow SPECIAL_COLUMNS[] = {
    { "SCOPE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(65) },
    { "COLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(10) },
    { "DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(15) },
    { "TYPE_NAME", WVARCHAR, false, false, LEN_FIXED, 128, DSIOutputMetadataColumnTag(16) },
    { "COLUMN_SIZE", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(17) },
    { "BUFFER_LENGTH", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(18) },
    { "DECIMAL_DIGITS", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(19) },
    { "PSEUDO_COLUMN", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(66) },
};

// A tag does not fix a column's type: ORDINAL_POSITION is a nullable SMALLINT here, but a non-null
// INTEGER in COLUMNS, both with tag 26. In ODBC a row that describes the table itself rather than
// an index has NULL in the index columns, which is why COLUMN_NAME is nullable here too.
// ASC_OR_DESC holds one letter, "A" or "D", and is the only WCHAR row.
constexpr ColumnRow STATISTICS[] = {
    { "TABLE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "TABLE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "TABLE_NAME", WVARCHAR, false, false, LEN_TABLE, 0, DSIOutputMetadataColumnTag(2) },
    { "NON_UNIQUE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(43) },
    { "INDEX_QUALIFIER", WVARCHAR, false, true, LEN_IDENTIFIER, 0, DSIOutputMetadataColumnTag(44) },
    { "INDEX_NAME", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(45) },
    { "TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(46) },
    { "ORDINAL_POSITION", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(26) },
    { "COLUMN_NAME", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(10) },
    { "ASC_OR_DESC", WCHAR, false, true, LEN_FIXED, 1, DSIOutputMetadataColumnTag(47) },
    { "CARDINALITY", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(48) },
    { "PAGES", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(49) },
    { "FILTER_CONDITION", WVARCHAR, false, true, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(50) },
};

// Catalog and schema share tags 0 and 1 with the table results, but the procedure's name has its
// own tag, 5, rather than 2.
constexpr ColumnRow PROCEDURES[] = {
    { "PROCEDURE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "PROCEDURE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "PROCEDURE_NAME", WVARCHAR, false, false, LEN_PROCEDURE, 0, DSIOutputMetadataColumnTag(5) },
    { "NUM_INPUT_PARAMS", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(6) },
    { "NUM_OUTPUT_PARAMS", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(7) },
    { "NUM_RESULT_SETS", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(8) },
    { "REMARKS", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(4) },
    { "PROCEDURE_TYPE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(9) },
};

// The first 19 rows follow ODBC's SQLProcedureColumns, and the two additional columns come after
// them so that the standard positions hold. DATA_TYPE to IS_NULLABLE repeat the rows of COLUMNS,
// each one position later because of COLUMN_TYPE; a change to one table probably belongs in the
// other as well. The name IS RESULT SET COLUMN is written with spaces, and applications that look
// columns up by name depend on that.
constexpr ColumnRow PROCEDURE_COLUMNS[] = {
    { "PROCEDURE_CAT", WVARCHAR, false, true, LEN_CATALOG, 0, DSIOutputMetadataColumnTag(0) },
    { "PROCEDURE_SCHEM", WVARCHAR, false, true, LEN_SCHEMA, 0, DSIOutputMetadataColumnTag(1) },
    { "PROCEDURE_NAME", WVARCHAR, false, true, LEN_PROCEDURE, 0, DSIOutputMetadataColumnTag(5) },
    { "COLUMN_NAME", WVARCHAR, false, false, LEN_COLUMN_NAME, 0, DSIOutputMetadataColumnTag(10) },
    { "COLUMN_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(28) },
    { "DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(15) },
    { "TYPE_NAME", WVARCHAR, false, false, LEN_FIXED, 128, DSIOutputMetadataColumnTag(16) },
    { "COLUMN_SIZE", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(17) },
    { "BUFFER_LENGTH", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(18) },
    { "DECIMAL_DIGITS", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(19) },
    { "NUM_PREC_RADIX", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(20) },
    { "NULLABLE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(21) },
    { "REMARKS", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(4) },
    { "COLUMN_DEF", WVARCHAR, false, true, LEN_FIXED, 4000, DSIOutputMetadataColumnTag(22) },
    { "SQL_DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(23) },
    { "SQL_DATETIME_SUB", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(24) },
    { "CHAR_OCTET_LENGTH", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(25) },
    { "ORDINAL_POSITION", INTEGER, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(26) },
    { "IS_NULLABLE", WVARCHAR, false, true, LEN_FIXED, 254, DSIOutputMetadataColumnTag(27) },
    { "IS RESULT SET COLUMN", SMALLINT, true, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(71) },
    { "USER_DATA_TYPE", SMALLINT, true, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(72) },
};

// Only LEN_FIXED and LEN_NONE may appear here, because the factory builds this result without a
// statement. TYPE_NAME precedes DATA_TYPE, the reverse of COLUMNS, and NUM_PREC_RADIX is INTEGER
// here but SMALLINT elsewhere. The additional USER_DATA_TYPE follows the 19 standard columns.
constexpr ColumnRow TYPE_INFO[] = {
    { "TYPE_NAME", WVARCHAR, false, false, LEN_FIXED, 128, DSIOutputMetadataColumnTag(16) },
    { "DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(15) },
    { "COLUMN_SIZE", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(17) },
    { "LITERAL_PREFIX", WVARCHAR, false, true, LEN_FIXED, 32, DSIOutputMetadataColumnTag(53) },
    { "LITERAL_SUFFIX", WVARCHAR, false, true, LEN_FIXED, 32, DSIOutputMetadataColumnTag(54) },
    { "CREATE_PARAMS", WVARCHAR, false, true, LEN_FIXED, 32, DSIOutputMetadataColumnTag(55) },
    { "NULLABLE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(21) },
    { "CASE_SENSITIVE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(56) },
    { "SEARCHABLE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(57) },
    { "UNSIGNED_ATTRIBUTE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(58) },
    { "FIXED_PREC_SCALE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(59) },
    { "AUTO_UNIQUE_VALUE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(60) },
    { "LOCAL_TYPE_NAME", WVARCHAR, false, true, LEN_FIXED, 128, DSIOutputMetadataColumnTag(61) },
    { "MINIMUM_SCALE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(62) },
    { "MAXIMUM_SCALE", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(63) },
    { "SQL_DATA_TYPE", SMALLINT, false, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(23) },
    { "SQL_DATETIME_SUB", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(24) },
    { "NUM_PREC_RADIX", INTEGER, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(20) },
    { "INTERVAL_PRECISION", SMALLINT, false, true, LEN_NONE, 0, DSIOutputMetadataColumnTag(64) },
    { "USER_DATA_TYPE", SMALLINT, true, false, LEN_NONE, 0, DSIOutputMetadataColumnTag(72) },
};

} // namespace Orvex::DSI::OutputMetadataColumnTables
