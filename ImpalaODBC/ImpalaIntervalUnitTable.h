#pragma once

namespace Orvex {
namespace ImpalaODBC {

struct ImpalaIntervalUnitRow
{
    const char* m_key;
    const char* m_unit;
};

// The Impala interval unit for each quoted, upper-cased TIMESTAMPADD unit; QUARTER and WEEK
// are counted in months and days (the count is multiplied by 3 and 7).
constexpr ImpalaIntervalUnitRow IMPALA_INTERVAL_UNITS[] = {
    { "'SQL_TSI_DAY'", "DAY" },
    { "'SQL_TSI_HOUR'", "HOUR" },
    { "'SQL_TSI_MINUTE'", "MINUTE" },
    { "'SQL_TSI_MONTH'", "MONTH" },
    { "'SQL_TSI_QUARTER'", "MONTH" },
    { "'SQL_TSI_SECOND'", "SECOND" },
    { "'SQL_TSI_WEEK'", "DAY" },
    { "'SQL_TSI_YEAR'", "YEAR" },
};

} // namespace ImpalaODBC
} // namespace Orvex
