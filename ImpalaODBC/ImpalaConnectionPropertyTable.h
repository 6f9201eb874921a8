/*
 * Holds the connection's fixed information answers as compile-time rows, which the connection's
 * constructor turns into properties one by one. Each row carries both a number and a text slot,
 * and its type says which of them counts. Some answers are only starting values: connecting with a
 * UID replaces the user name, and the simulated transactions key can change the reported
 * transaction support.
 */
#pragma once

#include "DSI/DSIPropertyValueType.h"

#include <cstdint>

namespace Orvex {
namespace ImpalaODBC {

// One information answer of the connection: the property number, its kind and value.
struct ImpalaConnectionPropertyRow
{
    // Appears once per key in the table. A second row with the same key would be written later in
    // the loop, so its value would be the one set last.
    std::int32_t key;
    // Must agree with the slot that is filled: the WString rows carry text, and the UInt16 and
    // UInt32 rows carry a number.
    DSI::DSIPropertyValueType type;
    // One 64-bit slot serves both integer widths, so the compiler does not check a value against
    // the row's type. A UInt16 row must stay at or below 65535; the largest here is 255. Text rows
    // leave it 0, which has no meaning there, whereas in a numeric row 0 is the answer itself.
    std::uint64_t number;
    // Null in numeric rows. A text row with nothing to say uses an empty literal instead, as key
    // 96 does, so text rows never hold null. The literals have static storage, so the pointers
    // stay valid for the whole run of the program.
    const wchar_t* text;
};

using DSI::DSIPropertyValueType;

// Set after the procedure, transaction, access-mode and schema helpers, in this order.
constexpr ImpalaConnectionPropertyRow IMPALA_CONNECTION_PROPERTIES[] = {
    { 96, DSIPropertyValueType::WString, 0, L"" },          // SQL_PROCEDURE_TERM
    { 97, DSIPropertyValueType::WString, 0, L"N" },         // SQL_PROCEDURES
    { 136, DSIPropertyValueType::UInt16, 0, nullptr },      // SQL_TXN_CAPABLE
    { 16, DSIPropertyValueType::UInt32, 0, nullptr },       // SQL_ATTR_ACCESS_MODE
    { 40, DSIPropertyValueType::WString, 0, L"N" },         // SQL_DATA_SOURCE_READ_ONLY
    { 99, DSIPropertyValueType::WString, 0, L"schema" },    // SQL_SCHEMA_TERM
    { 100, DSIPropertyValueType::UInt32, 31, nullptr },     // SQL_SCHEMA_USAGE
    { 13, DSIPropertyValueType::WString, 0, L"UTF-8" },     // SQL_COLLATION_SEQ
    { 34, DSIPropertyValueType::UInt32, 1, nullptr },       // SQL_CREATE_TABLE
    { 52, DSIPropertyValueType::UInt32, 1, nullptr },       // SQL_DROP_TABLE
    { 54, DSIPropertyValueType::UInt32, 0, nullptr },       // SQL_DROP_VIEW
    { 55, DSIPropertyValueType::WString, 0, L"N" },         // SQL_EXPRESSIONS_IN_ORDERBY
    { 58, DSIPropertyValueType::WString, 0, L"`" },         // SQL_IDENTIFIER_QUOTE_CHAR
    { 90, DSIPropertyValueType::UInt32, 8388591, nullptr }, // SQL_NUMERIC_FUNCTIONS
    { 94, DSIPropertyValueType::WString, 0, L"Y" },         // SQL_OUTER_JOINS
    { 101, DSIPropertyValueType::WString, 0, L"Apache Hive" }, // SQL_SERVER_NAME
    { 104, DSIPropertyValueType::UInt32, 278399, nullptr }, // SQL_STRING_FUNCTIONS
    { 105, DSIPropertyValueType::UInt32, 0, nullptr },      // SQL_SUBQUERIES
    { 131, DSIPropertyValueType::UInt32, 4, nullptr },      // SQL_SYSTEM_FUNCTIONS
    { 135, DSIPropertyValueType::UInt32, 622053, nullptr }, // SQL_TIMEDATE_FUNCTIONS
    { 154, DSIPropertyValueType::UInt32, 0, nullptr },      // SQL_SQL92_DATETIME_FUNCTIONS
    { 164, DSIPropertyValueType::UInt32, 13, nullptr },     // SQL_SQL92_VALUE_EXPRESSIONS
    { 139, DSIPropertyValueType::WString, 0, L"User" },     // SQL_USER_NAME
    { 22, DSIPropertyValueType::WString, 0, L"Impala" },    // SQL_DATABASE_NAME
    { 65, DSIPropertyValueType::UInt32, 0, nullptr },       // SQL_MAX_BINARY_LITERAL_LEN
    { 66, DSIPropertyValueType::UInt16, 128, nullptr },     // SQL_MAX_CATALOG_NAME_LEN
    { 67, DSIPropertyValueType::UInt32, 0, nullptr },       // SQL_MAX_CHAR_LITERAL_LEN
    { 68, DSIPropertyValueType::UInt16, 128, nullptr },     // SQL_MAX_COLUMN_NAME_LEN
    { 69, DSIPropertyValueType::UInt16, 0, nullptr },       // SQL_MAX_COLUMNS_IN_GROUP_BY
    { 70, DSIPropertyValueType::UInt16, 0, nullptr },       // SQL_MAX_COLUMNS_IN_INDEX
    { 72, DSIPropertyValueType::UInt16, 0, nullptr },       // SQL_MAX_COLUMNS_IN_SELECT
    { 73, DSIPropertyValueType::UInt16, 0, nullptr },       // SQL_MAX_COLUMNS_IN_TABLE
    { 76, DSIPropertyValueType::UInt16, 255, nullptr },     // SQL_MAX_IDENTIFIER_LEN
    { 77, DSIPropertyValueType::UInt32, 63, nullptr },      // SQL_MAX_INDEX_SIZE
    { 78, DSIPropertyValueType::UInt16, 128, nullptr },     // SQL_MAX_PROCEDURE_NAME_LEN
    { 81, DSIPropertyValueType::UInt16, 128, nullptr },     // SQL_MAX_SCHEMA_NAME_LEN
    { 82, DSIPropertyValueType::UInt32, 16384, nullptr },   // SQL_MAX_STATEMENT_LEN
    { 83, DSIPropertyValueType::UInt16, 128, nullptr },     // SQL_MAX_TABLE_NAME_LEN
    { 84, DSIPropertyValueType::UInt16, 0, nullptr },       // SQL_MAX_TABLES_IN_SELECT
    { 85, DSIPropertyValueType::UInt16, 16, nullptr },      // SQL_MAX_USER_NAME_LEN
};

} // namespace ImpalaODBC
} // namespace Orvex
