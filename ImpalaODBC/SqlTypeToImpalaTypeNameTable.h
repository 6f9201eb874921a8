#pragma once

#include "ImpalaODBC/ImpalaTypeMapRow.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Orvex {
namespace ImpalaODBC {

// The Impala type name written for each SQL type code.
constexpr ImpalaTypeNameRow SQL_TYPE_TO_IMPALA_TYPE_NAME[] = {
    { "BOOLEAN", SQL_BIT },
    { "TINYINT", SQL_TINYINT },
    { "SMALLINT", SQL_SMALLINT },
    { "INT", SQL_INTEGER },
    { "BIGINT", SQL_BIGINT },
    { "DOUBLE", SQL_DOUBLE },
    { "FLOAT", SQL_REAL },
    { "DOUBLE", SQL_FLOAT },
    { "TIMESTAMP", SQL_TIMESTAMP },
    { "TIMESTAMP", SQL_TYPE_TIMESTAMP },
    { "STRING", SQL_LONGVARCHAR },
    { "STRING", SQL_VARCHAR },
    { "STRING", SQL_CHAR },
    { "STRING", SQL_WLONGVARCHAR },
    { "STRING", SQL_WVARCHAR },
    { "STRING", SQL_WCHAR },
    { "DECIMAL", SQL_DECIMAL },
};

} // namespace ImpalaODBC
} // namespace Orvex
