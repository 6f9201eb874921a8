#pragma once

namespace Orvex {
namespace SQLEngine {

// The intervals of TIMESTAMPADD and TIMESTAMPDIFF.
enum ETTimestampInterval
{
    ET_TSI_FRAC_SECOND,
    ET_TSI_SECOND,
    ET_TSI_MINUTE,
    ET_TSI_HOUR,
    ET_TSI_DAY,
    ET_TSI_WEEK,
    ET_TSI_MONTH,
    ET_TSI_QUARTER,
    ET_TSI_YEAR
};

struct ETTimestampIntervalRow
{
    const char* m_keyword;
    ETTimestampInterval m_interval;
};

constexpr int ET_TIMESTAMP_INTERVAL_COUNT = 9;

// The keywords in the order they are compared with the interval argument.
constexpr ETTimestampIntervalRow ET_TIMESTAMP_INTERVAL_TABLE[ET_TIMESTAMP_INTERVAL_COUNT] = {
    {"SQL_TSI_DAY", ET_TSI_DAY},
    {"SQL_TSI_HOUR", ET_TSI_HOUR},
    {"SQL_TSI_MINUTE", ET_TSI_MINUTE},
    {"SQL_TSI_YEAR", ET_TSI_YEAR},
    {"SQL_TSI_MONTH", ET_TSI_MONTH},
    {"SQL_TSI_SECOND", ET_TSI_SECOND},
    {"SQL_TSI_WEEK", ET_TSI_WEEK},
    {"SQL_TSI_QUARTER", ET_TSI_QUARTER},
    {"SQL_TSI_FRAC_SECOND", ET_TSI_FRAC_SECOND},
};

} // namespace SQLEngine
} // namespace Orvex
