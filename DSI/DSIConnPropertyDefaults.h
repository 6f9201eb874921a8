/*
 * Holds, as compile-time data, one row per connection property: the ODBC numbers it answers to,
 * the type and value of its default, and which step writes that default. DSIConnProperties walks
 * the table once to build its two lookup maps and its property list, and reads just the key and
 * the two ODBC numbers for that. The value and source columns describe the default itself. The
 * rows are plain aggregates whose meaning comes from position alone, so the order of the struct's
 * fields and of the initializers in the rows must stay in step.
 */
#pragma once

#include "DSI/DSIPropertyValueType.h"

namespace Orvex::DSI {

// Who writes a connection property's default.
enum class DSIDefaultSource
{
    // The plain case, used by 155 of the 165 rows, for example key 24 with a UInt32 of 4096. It is
    // also the first enumerator, with value 0, so a row written without its last initializer would
    // become Table without an error. That makes a forgotten source easy to miss on a row whose
    // default a setter writes.
    Table,            // the row's value
    // Used by keys 9, 11, 12, 16, 81, 96, 97, 99 and 100, which cover catalog, schema and
    // procedure settings and the access mode. The row's value is a record of the result here and
    // not its cause: changing the 256 on key 81 alone would leave the setter writing 256 while the
    // row says something else. Change the setter and the row together.
    Utility,          // a DSIPropertyUtilities setter (the row holds what it writes)
    // Used by key 40 alone, SQL_DATA_SOURCE_READ_ONLY. The order matters: the L"Y" of the row is
    // written last, so the row decides the final value whatever the setter put there. Handling
    // this key as Table would skip the setter, and handling it as Utility would leave the setter's
    // value standing. Unlike a Utility row, this one need not match what the setter writes.
    UtilityThenTable  // a setter first, then the row's value replaces it
};

// An aggregate without constructors, so it can be a constexpr value and each row is a brace list
// matched to the fields by position. infoType and attribute are neighbours of the same type, so
// swapping them still compiles. Take key 18, with -1 and 10001: swapped, it would claim info type
// 10001, and since its row comes before that of key 39 and emplace keeps the first entry,
// SQL_CURSOR_SENSITIVITY would lead to key 18.
struct DSIConnPropertyDefault
{
    // DSIConnProperties casts this to DSIConnPropertyKey without a range check, so it must be a
    // number that type is meant to hold. Keys run from 1 to 165 without a gap or repeat, and the
    // row at index i holds key i + 1; key 22 sits at index 21. The constructor does not rely on
    // that position, but it names 20, 21 and 165 literally when it fills the property list, so
    // renumbering rows would change which properties are listed.
    std::int32_t key;
    // Write -1, not 0, where there is none: the constructor tests for -1 alone, so a zero would
    // enter the map as info type 0. Twelve rows have -1 here (keys 3, 16 to 21, 23 to 26 and 165),
    // which leaves 153 entries in the map. No info type is used twice, and that has to stay so,
    // because a repeated number would keep leading to the earlier key and the later one could not
    // be found by it.
    long infoType;   // the SQLGetInfo type the key answers; -1 for none
    // Set on keys 16 to 26 only. ODBC numbers attributes and info types separately, so one number
    // can mean two things: 113 is the connection timeout attribute on key 21 and the
    // SQL_LIKE_ESCAPE_CLAUSE info type on key 63. That is why the two columns feed two maps. Key
    // 22 is the one row with both numbers, so attribute 109 and info type 16 lead to the same
    // property.
    long attribute;  // the ODBC connection attribute the key holds; -1 for none
    // Tells which of the next two fields carries the default: text for WString, number for the
    // rest. ODBC fixes the kind of result for an info type, so this is no free choice: key 7 is a
    // 32-bit value and key 8 a 16-bit one. The rare types are Int32 on key 17, Int16 on key 91 and
    // UIntNative on keys 25 and 39.
    DSIPropertyValueType type;
    // One 64-bit field serves all numeric types, but the value must still fit the type of its row,
    // so at most 65535 for UInt16. A negative constant does not compile here, because braces
    // forbid the narrowing. Many values are bit masks: 127 on key 4 sets bits 0 to 6, 33554431 on
    // key 109 is 2^25 - 1, and 491519 on key 104 is 0x77FFF, which is bits 0 to 18 without bit 15.
    // WString rows hold 0.
    std::uint64_t number;
    // Non-null on the WString rows and nullptr on the others, so look at the type before reading
    // it. It points at string literals, which last as long as the program, so nothing has to free
    // it. Mind the escapes: L"\"" on key 58 is a single quote mark character and L"\\" on key 151
    // a single backslash. Yes-or-no info types hold L"Y" or L"N", not a number.
    const wchar_t* text;
    // Look here before changing a default. Keys 61 and 97 both hold L"N", but key 61 is Table, so
    // editing its row changes the default, while key 97 is Utility, so the setter has to change as
    // well. The constructor of DSIConnProperties does not read this field.
    DSIDefaultSource source;
};

// A constexpr array at namespace scope has internal linkage, so several source files can include
// this header without a duplicate definition. Some rows depend on each other: the isolation level
// 1 on keys 26 and 45 has to be among the bits offered by key 137, which is also 1, so raising the
// level means widening that mask too. A row added at the end is listed as a property unless the
// constructor of DSIConnProperties excludes its key, as it does for 165.
constexpr DSIConnPropertyDefault DSI_CONN_PROPERTY_DEFAULTS[] = {
    { 1, 20, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_ACCESSIBLE_PROCEDURES
    { 2, 19, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_ACCESSIBLE_TABLES
    { 3, -1, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // none
    { 4, 169, -1, DSIPropertyValueType::UInt32, 127, nullptr, DSIDefaultSource::Table }, // SQL_AGGREGATE_FUNCTIONS
    { 5, 117, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_ALTER_DOMAIN
    { 6, 86, -1, DSIPropertyValueType::UInt32, 256, nullptr, DSIDefaultSource::Table }, // SQL_ALTER_TABLE
    { 7, 82, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_BOOKMARK_PERSISTENCE
    { 8, 114, -1, DSIPropertyValueType::UInt16, 1, nullptr, DSIDefaultSource::Table }, // SQL_CATALOG_LOCATION
    { 9, 10003, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Utility }, // SQL_CATALOG_NAME
    { 10, 41, -1, DSIPropertyValueType::WString, 0, L".", DSIDefaultSource::Table }, // SQL_CATALOG_NAME_SEPARATOR
    { 11, 42, -1, DSIPropertyValueType::WString, 0, L"catalog", DSIDefaultSource::Utility }, // SQL_CATALOG_TERM
    { 12, 92, -1, DSIPropertyValueType::UInt32, 31, nullptr, DSIDefaultSource::Utility }, // SQL_CATALOG_USAGE
    { 13, 10004, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_COLLATION_SEQ
    { 14, 87, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_COLUMN_ALIAS
    { 15, 22, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_CONCAT_NULL_BEHAVIOR
    { 16, -1, 101, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Utility }, // SQL_ATTR_ACCESS_MODE
    { 17, -1, 115, DSIPropertyValueType::Int32, 0, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_ANSI_APP
    { 18, -1, 10001, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_AUTO_IPD
    { 19, -1, 102, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_AUTOCOMMIT
    { 20, -1, 1209, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_CONNECTION_DEAD
    { 21, -1, 113, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_CONNECTION_TIMEOUT
    { 22, 16, 109, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_DATABASE_NAME SQL_ATTR_CURRENT_CATALOG
    { 23, -1, 103, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_LOGIN_TIMEOUT
    { 24, -1, 112, DSIPropertyValueType::UInt32, 4096, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_PACKET_SIZE
    { 25, -1, 111, DSIPropertyValueType::UIntNative, 0, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_QUIET_MODE
    { 26, -1, 108, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_ATTR_TXN_ISOLATION
    { 27, 48, -1, DSIPropertyValueType::UInt32, 3, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_FUNCTIONS
    { 28, 74, -1, DSIPropertyValueType::UInt16, 2, nullptr, DSIDefaultSource::Table }, // SQL_CORRELATION_NAME
    { 29, 127, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_ASSERTION
    { 30, 128, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_CHARACTER_SET
    { 31, 129, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_COLLATION
    { 32, 130, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_DOMAIN
    { 33, 131, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_SCHEMA
    { 34, 132, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_TABLE
    { 35, 133, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_TRANSLATION
    { 36, 134, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_CREATE_VIEW
    { 37, 23, -1, DSIPropertyValueType::UInt16, 1, nullptr, DSIDefaultSource::Table }, // SQL_CURSOR_COMMIT_BEHAVIOR
    { 38, 24, -1, DSIPropertyValueType::UInt16, 1, nullptr, DSIDefaultSource::Table }, // SQL_CURSOR_ROLLBACK_BEHAVIOR
    { 39, 10001, -1, DSIPropertyValueType::UIntNative, 0, nullptr, DSIDefaultSource::Table }, // SQL_CURSOR_SENSITIVITY
    { 40, 25, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::UtilityThenTable }, // SQL_DATA_SOURCE_READ_ONLY
    { 41, 17, -1, DSIPropertyValueType::WString, 0, L"TEXT", DSIDefaultSource::Table }, // SQL_DBMS_NAME
    { 42, 18, -1, DSIPropertyValueType::WString, 0, L"00.00.0000", DSIDefaultSource::Table }, // SQL_DBMS_VER
    { 43, 119, -1, DSIPropertyValueType::UInt32, 65535, nullptr, DSIDefaultSource::Table }, // SQL_DATETIME_LITERALS
    { 44, 170, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DDL_INDEX
    { 45, 26, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_DEFAULT_TXN_ISOLATION
    { 46, 10002, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_DESCRIBE_PARAMETER
    { 47, 136, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_ASSERTION
    { 48, 137, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_CHARACTER_SET
    { 49, 138, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_COLLATION
    { 50, 139, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_DOMAIN
    { 51, 140, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_SCHEMA
    { 52, 141, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_TABLE
    { 53, 142, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_TRANSLATION
    { 54, 143, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DROP_VIEW
    { 55, 27, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_EXPRESSIONS_IN_ORDERBY
    { 56, 88, -1, DSIPropertyValueType::UInt16, 2, nullptr, DSIDefaultSource::Table }, // SQL_GROUP_BY
    { 57, 28, -1, DSIPropertyValueType::UInt16, 4, nullptr, DSIDefaultSource::Table }, // SQL_IDENTIFIER_CASE
    { 58, 29, -1, DSIPropertyValueType::WString, 0, L"\"", DSIDefaultSource::Table }, // SQL_IDENTIFIER_QUOTE_CHAR
    { 59, 148, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_INDEX_KEYWORDS
    { 60, 172, -1, DSIPropertyValueType::UInt32, 7, nullptr, DSIDefaultSource::Table }, // SQL_INSERT_STATEMENT
    { 61, 73, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Table }, // SQL_INTEGRITY
    { 62, 89, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_KEYWORDS
    { 63, 113, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_LIKE_ESCAPE_CLAUSE
    { 64, 10022, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_ASYNC_CONCURRENT_STATEMENTS
    { 65, 112, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_BINARY_LITERAL_LEN
    { 66, 34, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_CATALOG_NAME_LEN
    { 67, 108, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_CHAR_LITERAL_LEN
    { 68, 30, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMN_NAME_LEN
    { 69, 97, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMNS_IN_GROUP_BY
    { 70, 98, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMNS_IN_INDEX
    { 71, 99, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMNS_IN_ORDER_BY
    { 72, 100, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMNS_IN_SELECT
    { 73, 101, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_COLUMNS_IN_TABLE
    { 74, 1, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_CONCURRENT_ACTIVITIES
    { 75, 31, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_CURSOR_NAME_LEN
    { 76, 10005, -1, DSIPropertyValueType::UInt16, 255, nullptr, DSIDefaultSource::Table }, // SQL_MAX_IDENTIFIER_LEN
    { 77, 102, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_INDEX_SIZE
    { 78, 33, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_PROCEDURE_NAME_LEN
    { 79, 104, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_ROW_SIZE
    { 80, 103, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Table }, // SQL_MAX_ROW_SIZE_INCLUDES_LONG
    { 81, 32, -1, DSIPropertyValueType::UInt16, 256, nullptr, DSIDefaultSource::Utility }, // SQL_MAX_SCHEMA_NAME_LEN
    { 82, 105, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_STATEMENT_LEN
    { 83, 35, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_TABLE_NAME_LEN
    { 84, 106, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_TABLES_IN_SELECT
    { 85, 107, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_MAX_USER_NAME_LEN
    { 86, 36, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Table }, // SQL_MULT_RESULT_SETS
    { 87, 37, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_MULTIPLE_ACTIVE_TXN
    { 88, 75, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_NON_NULLABLE_COLUMNS
    { 89, 85, -1, DSIPropertyValueType::UInt16, 1, nullptr, DSIDefaultSource::Table }, // SQL_NULL_COLLATION
    { 90, 49, -1, DSIPropertyValueType::UInt32, 16777215, nullptr, DSIDefaultSource::Table }, // SQL_NUMERIC_FUNCTIONS
    { 91, 15, -1, DSIPropertyValueType::Int16, 1, nullptr, DSIDefaultSource::Table }, // SQL_ODBC_SQL_CONFORMANCE
    { 92, 115, -1, DSIPropertyValueType::UInt32, 127, nullptr, DSIDefaultSource::Table }, // SQL_OJ_CAPABILITIES
    { 93, 90, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Table }, // SQL_ORDER_BY_COLUMNS_IN_SELECT
    { 94, 38, -1, DSIPropertyValueType::WString, 0, L"Y", DSIDefaultSource::Table }, // SQL_OUTER_JOINS
    { 95, 153, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_PARAM_ARRAY_ROW_COUNTS
    { 96, 40, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Utility }, // SQL_PROCEDURE_TERM
    { 97, 21, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Utility }, // SQL_PROCEDURES
    { 98, 93, -1, DSIPropertyValueType::UInt16, 3, nullptr, DSIDefaultSource::Table }, // SQL_QUOTED_IDENTIFIER_CASE
    { 99, 39, -1, DSIPropertyValueType::WString, 0, L"schema", DSIDefaultSource::Utility }, // SQL_SCHEMA_TERM
    { 100, 91, -1, DSIPropertyValueType::UInt32, 31, nullptr, DSIDefaultSource::Utility }, // SQL_SCHEMA_USAGE
    { 101, 13, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_SERVER_NAME
    { 102, 94, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_SPECIAL_CHARACTERS
    { 103, 118, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_SQL_CONFORMANCE
    { 104, 50, -1, DSIPropertyValueType::UInt32, 491519, nullptr, DSIDefaultSource::Table }, // SQL_STRING_FUNCTIONS
    { 105, 95, -1, DSIPropertyValueType::UInt32, 31, nullptr, DSIDefaultSource::Table }, // SQL_SUBQUERIES
    { 106, 53, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_BIGINT
    { 107, 54, -1, DSIPropertyValueType::UInt32, 14946049, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_BINARY
    { 108, 55, -1, DSIPropertyValueType::UInt32, 14974975, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_BIT
    { 109, 56, -1, DSIPropertyValueType::UInt32, 33554431, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_CHAR
    { 110, 173, -1, DSIPropertyValueType::UInt32, 31461121, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_GUID
    { 111, 57, -1, DSIPropertyValueType::UInt32, 14847745, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_DATE
    { 112, 58, -1, DSIPropertyValueType::UInt32, 16278527, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_DECIMAL
    { 113, 59, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_DOUBLE
    { 114, 60, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_FLOAT
    { 115, 61, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_INTEGER
    { 116, 124, -1, DSIPropertyValueType::UInt32, 15232799, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_INTERVAL_YEAR_MONTH
    { 117, 123, -1, DSIPropertyValueType::UInt32, 15757087, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_INTERVAL_DAY_TIME
    { 118, 71, -1, DSIPropertyValueType::UInt32, 14946049, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_LONGVARBINARY
    { 119, 62, -1, DSIPropertyValueType::UInt32, 33289215, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_LONGVARCHAR
    { 120, 63, -1, DSIPropertyValueType::UInt32, 16278527, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_NUMERIC
    { 121, 64, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_REAL
    { 122, 65, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_SMALLINT
    { 123, 66, -1, DSIPropertyValueType::UInt32, 14880513, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_TIME
    { 124, 67, -1, DSIPropertyValueType::UInt32, 14913281, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_TIMESTAMP
    { 125, 68, -1, DSIPropertyValueType::UInt32, 16285695, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_TINYINT
    { 126, 69, -1, DSIPropertyValueType::UInt32, 14946049, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_VARBINARY
    { 127, 70, -1, DSIPropertyValueType::UInt32, 33554431, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_VARCHAR
    { 128, 122, -1, DSIPropertyValueType::UInt32, 33554431, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_WCHAR
    { 129, 125, -1, DSIPropertyValueType::UInt32, 33289215, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_WLONGVARCHAR
    { 130, 126, -1, DSIPropertyValueType::UInt32, 33554431, nullptr, DSIDefaultSource::Table }, // SQL_CONVERT_WVARCHAR
    { 131, 51, -1, DSIPropertyValueType::UInt32, 7, nullptr, DSIDefaultSource::Table }, // SQL_SYSTEM_FUNCTIONS
    { 132, 45, -1, DSIPropertyValueType::WString, 0, L"table", DSIDefaultSource::Table }, // SQL_TABLE_TERM
    { 133, 109, -1, DSIPropertyValueType::UInt32, 511, nullptr, DSIDefaultSource::Table }, // SQL_TIMEDATE_ADD_INTERVALS
    { 134, 110, -1, DSIPropertyValueType::UInt32, 511, nullptr, DSIDefaultSource::Table }, // SQL_TIMEDATE_DIFF_INTERVALS
    { 135, 52, -1, DSIPropertyValueType::UInt32, 1048575, nullptr, DSIDefaultSource::Table }, // SQL_TIMEDATE_FUNCTIONS
    { 136, 46, -1, DSIPropertyValueType::UInt16, 0, nullptr, DSIDefaultSource::Table }, // SQL_TXN_CAPABLE
    { 137, 72, -1, DSIPropertyValueType::UInt32, 1, nullptr, DSIDefaultSource::Table }, // SQL_TXN_ISOLATION_OPTION
    { 138, 96, -1, DSIPropertyValueType::UInt32, 3, nullptr, DSIDefaultSource::Table }, // SQL_UNION
    { 139, 47, -1, DSIPropertyValueType::WString, 0, L"", DSIDefaultSource::Table }, // SQL_USER_NAME
    { 140, 120, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_BATCH_ROW_COUNT
    { 141, 121, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_BATCH_SUPPORT
    { 142, 144, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DYNAMIC_CURSOR_ATTRIBUTES1
    { 143, 145, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_DYNAMIC_CURSOR_ATTRIBUTES2
    { 144, 146, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1
    { 145, 147, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2
    { 146, 149, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_INFO_SCHEMA_VIEWS
    { 147, 150, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_KEYSET_CURSOR_ATTRIBUTES1
    { 148, 151, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_KEYSET_CURSOR_ATTRIBUTES2
    { 149, 154, -1, DSIPropertyValueType::UInt32, 3, nullptr, DSIDefaultSource::Table }, // SQL_PARAM_ARRAY_SELECTS
    { 150, 11, -1, DSIPropertyValueType::WString, 0, L"N", DSIDefaultSource::Table }, // SQL_ROW_UPDATES
    { 151, 14, -1, DSIPropertyValueType::WString, 0, L"\\", DSIDefaultSource::Table }, // SQL_SEARCH_PATTERN_ESCAPE
    { 152, 167, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_STATIC_CURSOR_ATTRIBUTES1
    { 153, 168, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_STATIC_CURSOR_ATTRIBUTES2
    { 154, 155, -1, DSIPropertyValueType::UInt32, 7, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_DATETIME_FUNCTIONS
    { 155, 156, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_FOREIGN_KEY_DELETE_RULE
    { 156, 157, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_FOREIGN_KEY_UPDATE_RULE
    { 157, 159, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_NUMERIC_VALUE_FUNCTIONS
    { 158, 160, -1, DSIPropertyValueType::UInt32, 16135, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_PREDICATES
    { 159, 158, -1, DSIPropertyValueType::UInt32, 16, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_GRANT
    { 160, 161, -1, DSIPropertyValueType::UInt32, 346, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_RELATIONAL_JOIN_OPERATORS
    { 161, 162, -1, DSIPropertyValueType::UInt32, 16, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_REVOKE
    { 162, 163, -1, DSIPropertyValueType::UInt32, 15, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_ROW_VALUE_CONSTRUCTOR
    { 163, 164, -1, DSIPropertyValueType::UInt32, 6, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_STRING_FUNCTIONS
    { 164, 165, -1, DSIPropertyValueType::UInt32, 13, nullptr, DSIDefaultSource::Table }, // SQL_SQL92_VALUE_EXPRESSIONS
    { 165, -1, -1, DSIPropertyValueType::UInt32, 0, nullptr, DSIDefaultSource::Table }, // none
};

} // namespace Orvex::DSI
