#pragma once

#include "ImpalaODBC/ImpalaTypeMapRow.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace ImpalaODBC {

// DESCRIBE's type names, looked up without regard to case.
constexpr ImpalaTypeNameRow IMPALA_TYPE_NAME_TO_SQL_TYPE[] = {
    { "BOOLEAN", SQL_BIT },
    { "TINYINT", SQL_TINYINT },
    { "SMALLINT", SQL_SMALLINT },
    { "INT", SQL_INTEGER },
    { "INTEGER", SQL_INTEGER },
    { "BIGINT", SQL_BIGINT },
    { "FLOAT", SQL_REAL },
    { "DOUBLE", SQL_DOUBLE },
    { "STRING", SQL_VARCHAR },
    { "TIMESTAMP", SQL_TYPE_TIMESTAMP },
};

} // namespace ImpalaODBC
} // namespace Orvex
