#pragma once

namespace Orvex {
namespace SQLEngine {

struct PSTransactTypeRow
{
    const char* m_odbcName;
    const char* m_transactName;
};

// ODBC type names, upper case, and the Transact-SQL type each converts to.
// SQL_NUMERIC keeps its digits as an exact type.
constexpr PSTransactTypeRow PS_TRANSACT_TYPE_TABLE[] = {
    {"SQL_CHAR", "char"},
    {"SQL_VARCHAR", "varchar"},
    {"SQL_LONGVARCHAR", "text"},
    {"SQL_WCHAR", "nchar"},
    {"SQL_WVARCHAR", "nvarchar"},
    {"SQL_WLONGVARCHAR", "ntext"},
    {"SQL_BINARY", "binary"},
    {"SQL_VARBINARY", "varbinary"},
    {"SQL_LONGVARBINARY", "image"},
    {"SQL_BIT", "bit"},
    {"SQL_DECIMAL", "decimal"},
    {"SQL_FLOAT", "float"},
    {"SQL_GUID", "guid"},
    {"SQL_BIGINT", "bigint"},
    {"SQL_INTEGER", "int"},
    {"SQL_NUMERIC", "numeric"},
    {"SQL_REAL", "real"},
    {"SQL_SMALLINT", "smallint"},
    {"SQL_TINYINT", "tinyint"},
    {"SQL_DATE", "date"},
    {"SQL_TYPE_DATE", "date"},
    {"SQL_TIME", "time"},
    {"SQL_TYPE_TIME", "time"},
    {"SQL_TIMESTAMP", "timestamp"},
    {"SQL_TYPE_TIMESTAMP", "timestamp"},
};

} // namespace SQLEngine
} // namespace Orvex
