#pragma once

#include "ImpalaODBC/ImpalaTypeMapRow.h"

namespace Orvex {
namespace ImpalaODBC {

// The Impala type name of each ODBC SQL type name, looked up without regard to case.
constexpr ImpalaTypeNamePair SQL_TYPE_NAME_TO_IMPALA_TYPE_NAME[] = {
    { "SQL_BIT", "BOOLEAN" },
    { "SQL_TINYINT", "TINYINT" },
    { "SQL_SMALLINT", "SMALLINT" },
    { "SQL_INTEGER", "INT" },
    { "SQL_BIGINT", "BIGINT" },
    { "SQL_DOUBLE", "DOUBLE" },
    { "SQL_REAL", "FLOAT" },
    { "SQL_FLOAT", "DOUBLE" },
    { "SQL_TIMESTAMP", "TIMESTAMP" },
    { "SQL_TYPE_TIMESTAMP", "TIMESTAMP" },
    { "SQL_LONGVARCHAR", "STRING" },
    { "SQL_VARCHAR", "STRING" },
    { "SQL_CHAR", "STRING" },
    { "SQL_WLONGVARCHAR", "STRING" },
    { "SQL_WVARCHAR", "STRING" },
    { "SQL_WCHAR", "STRING" },
    { "SQL_DECIMAL", "DECIMAL" },
};

} // namespace ImpalaODBC
} // namespace Orvex
