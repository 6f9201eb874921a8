#pragma once

#include "SQLEngine/AEBuilder/AEConvertTypeNameTable.h"

namespace Orvex {
namespace SQLEngine {

// The SQL-92 type names that CAST tries before the ODBC keywords; matched as whole strings.
constexpr AETypeNameRow AE_CAST_TYPE_NAMES[] = {
    {"CHARACTER", 1},
    {"CHAR", 1},
    {"CHARACTER VARYING", 12},
    {"CHAR VARYING", 12},
    {"VARCHAR", 12},
    {"NATIONAL CHARACTER", -8},
    {"NATIONAL CHAR", -8},
    {"NCHAR", -8},
    {"NATIONAL CHARACTER VARYING", -9},
    {"NATIONAL CHAR VARYING", -9},
    {"NCHAR VARYING", -9},
    {"BIT", -7},
    {"NUMERIC", 2},
    {"DECIMAL", 3},
    {"DEC", 3},
    {"INTEGER", 4},
    {"INT", 4},
    {"SMALLINT", 5},
    {"DATE", 91},
    {"TIME", 92},
    {"TIMESTAMP", 93},
    {"FLOAT", 6},
    {"REAL", 7},
    {"DOUBLE PRECISION", 8},
    {"INTERVAL DAY", 103},
    {"INTERVAL DAY TO HOUR", 108},
    {"INTERVAL DAY TO MINUTE", 109},
    {"INTERVAL DAY TO SECOND", 110},
    {"INTERVAL HOUR", 104},
    {"INTERVAL HOUR TO MINUTE", 111},
    {"INTERVAL HOUR TO SECOND", 112},
    {"INTERVAL MINUTE", 105},
    {"INTERVAL MINUTE TO SECOND", 113},
    {"INTERVAL MONTH", 102},
    {"INTERVAL SECOND", 106},
    {"INTERVAL YEAR", 101},
    {"INTERVAL YEAR TO MONTH", 107},
};

} // namespace SQLEngine
} // namespace Orvex
