#pragma once

namespace Orvex {
namespace SQLEngine {

// The ODBC data type names that may be written as words of a statement.
constexpr const char* DataTypeTab[] = {
    "SQL_BIGINT",
    "SQL_BINARY",
    "SQL_BIT",
    "SQL_CHAR",
    "SQL_DATE",
    "SQL_DECIMAL",
    "SQL_DOUBLE",
    "SQL_FLOAT",
    "SQL_GUID",
    "SQL_INTEGER",
    "SQL_INTERVAL_DAY",
    "SQL_INTERVAL_DAY_TO_HOUR",
    "SQL_INTERVAL_DAY_TO_MINUTE",
    "SQL_INTERVAL_DAY_TO_SECOND",
    "SQL_INTERVAL_HOUR",
    "SQL_INTERVAL_HOUR_TO_MINUTE",
    "SQL_INTERVAL_HOUR_TO_SECOND",
    "SQL_INTERVAL_MINUTE",
    "SQL_INTERVAL_MINUTE_TO_SECOND",
    "SQL_INTERVAL_MONTH",
    "SQL_INTERVAL_SECOND",
    "SQL_INTERVAL_YEAR",
    "SQL_INTERVAL_YEAR_TO_MONTH",
    "SQL_LONGVARBINARY",
    "SQL_LONGVARCHAR",
    "SQL_NUMERIC",
    "SQL_REAL",
    "SQL_SMALLINT",
    "SQL_TIME",
    "SQL_TIMESTAMP",
    "SQL_TYPE_DATE",
    "SQL_TYPE_TIME",
    "SQL_TYPE_TIMESTAMP",
    "SQL_TINYINT",
    "SQL_VARBINARY",
    "SQL_VARCHAR",
    "SQL_WCHAR",
    "SQL_WLONGVARCHAR",
    "SQL_WVARCHAR",
};

// The interval names of the timestamp functions.
constexpr const char* TSIDataTypeTab[] = {
    "SQL_TSI_DAY",
    "SQL_TSI_HOUR",
    "SQL_TSI_FRAC_SECOND",
    "SQL_TSI_MINUTE",
    "SQL_TSI_MONTH",
    "SQL_TSI_QUARTER",
    "SQL_TSI_SECOND",
    "SQL_TSI_WEEK",
    "SQL_TSI_YEAR",
};

} // namespace SQLEngine
} // namespace Orvex
