#pragma once

#include "Support/TypedDataWrapper/TDWType.h"

#include <sql.h>

#include <cstdint>

namespace Orvex {
namespace Support {

// The fields an interval can hold, coarsest first; each kind holds a
// contiguous run of them. The numbers are the ODBC interval codes less one,
// which is also the order of the members of SQL_INTERVAL_STRUCT.
enum IntervalField : std::uint8_t
{
    IF_YEAR = 0,
    IF_MONTH = 1,
    IF_DAY = 2,
    IF_HOUR = 3,
    IF_MINUTE = 4,
    IF_SECOND = 5,
    IF_FRACTION = 6
};

// How interval text folds into one of the thirteen kinds.
struct IntervalFoldRule
{
    const char* m_name;
    TDWType m_cType;
    TDWType m_sqlType;

    // interval_type of the application's structure.
    SQLINTERVAL m_intervalCode;

    IntervalField m_leading;
    IntervalField m_trailing;

    // Two numbers with a colon ("1:30") are minutes and seconds, not hours
    // and minutes.
    bool m_hourMinuteTextIsMinuteSecond;

    // A finer field in the text is reported as cut even when it is zero.
    bool m_finerFieldAlwaysCut;
};

} // namespace Support
} // namespace Orvex
