#pragma once

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace ImpalaODBC {

// The SQL type of each result-column type id 0 to 8, indexed by the id.
constexpr short IMPALA_TYPE_ID_TO_SQL_TYPE[] = {
    SQL_BIT,            // BOOLEAN_TYPE
    SQL_TINYINT,        // TINYINT_TYPE
    SQL_SMALLINT,       // SMALLINT_TYPE
    SQL_INTEGER,        // INT_TYPE
    SQL_BIGINT,         // BIGINT_TYPE
    SQL_REAL,           // FLOAT_TYPE
    SQL_DOUBLE,         // DOUBLE_TYPE
    SQL_VARCHAR,        // STRING_TYPE
    SQL_TYPE_TIMESTAMP, // TIMESTAMP_TYPE
};

} // namespace ImpalaODBC
} // namespace Orvex
