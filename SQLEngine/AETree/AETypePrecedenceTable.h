#pragma once

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

// SQL types from the highest precedence down; CHAR and the binary types are not ranked.
constexpr short AE_TYPE_PRECEDENCE_TABLE[] = {
    SQL_TYPE_TIMESTAMP,
    SQL_TIMESTAMP,
    SQL_TYPE_DATE,
    SQL_DATE,
    SQL_TYPE_TIME,
    SQL_TIME,
    SQL_INTERVAL_DAY_TO_SECOND,
    SQL_INTERVAL_HOUR_TO_SECOND,
    SQL_INTERVAL_DAY_TO_MINUTE,
    SQL_INTERVAL_MINUTE_TO_SECOND,
    SQL_INTERVAL_DAY_TO_HOUR,
    SQL_INTERVAL_HOUR_TO_MINUTE,
    SQL_INTERVAL_YEAR_TO_MONTH,
    SQL_INTERVAL_SECOND,
    SQL_INTERVAL_DAY,
    SQL_INTERVAL_HOUR,
    SQL_INTERVAL_MINUTE,
    SQL_INTERVAL_MONTH,
    SQL_INTERVAL_YEAR,
    SQL_WLONGVARCHAR,
    SQL_LONGVARCHAR,
    SQL_GUID,
    SQL_NUMERIC,
    SQL_DECIMAL,
    SQL_DOUBLE,
    SQL_FLOAT,
    SQL_REAL,
    SQL_BIGINT,
    SQL_INTEGER,
    SQL_SMALLINT,
    SQL_TINYINT,
    SQL_BIT,
    SQL_WVARCHAR,
    SQL_WCHAR,
    SQL_VARCHAR,
};

} // namespace SQLEngine
} // namespace Orvex
