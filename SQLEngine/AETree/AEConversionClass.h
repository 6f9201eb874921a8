/*
 * Gives each class its own bit, so a set of classes fits in one 32-bit mask and membership is a
 * single AND; CHAR with VARCHAR, for example, is 0x101.
 */
#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The classes of SQL types for conversion legality, one bit each.
enum AEConversionClass : std::uint32_t
{
    AE_CC_CHAR = 1u << 0,
    AE_CC_NUMERIC = 1u << 1,
    AE_CC_DECIMAL = 1u << 2,
    AE_CC_INTEGER = 1u << 3,
    AE_CC_SMALLINT = 1u << 4,
    AE_CC_FLOAT = 1u << 5,
    AE_CC_REAL = 1u << 6,
    AE_CC_DOUBLE = 1u << 7,
    AE_CC_VARCHAR = 1u << 8,
    AE_CC_LONGVARCHAR = 1u << 9,
    AE_CC_BINARY = 1u << 10,
    AE_CC_VARBINARY = 1u << 11,
    AE_CC_BIT = 1u << 12,
    AE_CC_TINYINT = 1u << 13,
    AE_CC_BIGINT = 1u << 14,
    AE_CC_DATE = 1u << 15,
    AE_CC_TIME = 1u << 16,
    AE_CC_TIMESTAMP = 1u << 17,
    AE_CC_LONGVARBINARY = 1u << 18,
    AE_CC_YEAR_MONTH_INTERVAL = 1u << 19,
    AE_CC_DAY_TIME_INTERVAL = 1u << 20,
    // Among the wide types the long one precedes the varying one, the reverse of VARCHAR and
    // LONGVARCHAR above, so bits cannot be mapped between the groups by a fixed offset.
    AE_CC_WCHAR = 1u << 21,
    AE_CC_WLONGVARCHAR = 1u << 22,
    AE_CC_WVARCHAR = 1u << 23,
    AE_CC_GUID = 1u << 24
};

} // namespace SQLEngine
} // namespace Orvex
