/*
 * Adds a signed count of intervals to a timestamp, working directly in the result buffer.
 * RetrieveData copies the timestamp there, loads the count into m_amount and enters the chain at
 * the matching field: fraction, second, minute, hour, day, month, year. A time field that
 * overflows leaves its carry in m_amount for the next larger field, so m_amount is shared working
 * state that the chain overwrites. Weeks and quarters are first scaled to days and months. Changes
 * of month or year also pull the day back into the month's length.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampIntervalKeyword.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/TDWDate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
using Support::orvex_int128;

constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t MINUTES_PER_HOUR = 60;
constexpr std::int64_t HOURS_PER_DAY = 24;
constexpr std::int64_t DAYS_PER_WEEK = 7;
constexpr std::int64_t MONTHS_PER_YEAR = 12;
constexpr std::int64_t MONTHS_PER_QUARTER = 3;
constexpr std::int64_t FIRST_YEAR = -4713;
constexpr std::int64_t LAST_YEAR = 9999;
// A day up to this one exists in every month.
constexpr unsigned short SAFE_LAST_DAY = 27;

// The quotient rounded toward minus infinity.
orvex_int128 FloorDivide(orvex_int128 value, std::int64_t unit)
{
    orvex_int128 quotient = value / unit;
    // Division truncates toward zero, so an inexact negative quotient is one too high: -20 / 60
    // gives 0 and becomes -1.
    if ((quotient * unit != value) && (value < 0))
    {
        quotient -= 1;
    }
    return quotient;
}

std::string ToDecimal(orvex_int128 value)
{
    const bool negative = value < 0;
    std::string digits;
    do
    {
        const int digit = static_cast<int>(orvex_int128(value % 10));
        // Digits of a negative value come out negative and are flipped one at a time, so the value
        // itself is never negated, which could overflow at the minimum.
        digits.push_back(static_cast<char>('0' + (negative ? -digit : digit)));
        value /= 10;
    } while (0 != value);
    if (negative)
    {
        digits.push_back('-');
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

unsigned short DaysIn(const Support::TDWTimestamp& value)
{
    return Support::TDWDate::GetNumberDays(value.m_year, value.m_month);
}

// A day past the end of the month becomes its last day (February 29 plus a year is February 28).
void ClampDay(Support::TDWTimestamp* value)
{
    // The first test spares the month lookup for days that fit anywhere.
    if ((value->m_day > SAFE_LAST_DAY) && (value->m_day > DaysIn(*value)))
    {
        value->m_day = DaysIn(*value);
    }
}
} // namespace

bool ETTimestampAddFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    ETTimestampInterval interval = ET_TSI_DAY;
    Support::TDWTimestamp* result = static_cast<Support::TDWTimestamp*>(request.GetSqlData()->GetBuffer());
    *result = *GetArgBuffer<2>();
    // Reloaded on each call, because the previous one may have left a carry here.
    m_amount = *GetArgBuffer<1>();
    if (!ETTimestampIntervalKeyword::Match(GetArgData(0), interval))
    {
        throw SESqlErrorException(SESqlError(InvalidFirstArgForTSAddFn));
    }
    switch (interval)
    {
        case ET_TSI_FRAC_SECOND: AdjustFraction(result); break;
        case ET_TSI_SECOND: AdjustSecond(result); break;
        case ET_TSI_MINUTE: AdjustMinute(result); break;
        case ET_TSI_HOUR: AdjustHour(result); break;
        case ET_TSI_DAY: AdjustDay(result); break;
        case ET_TSI_WEEK: AddWeek(result); break;
        case ET_TSI_MONTH: AdjustMonth(result); break;
        case ET_TSI_QUARTER: AddQuarter(result); break;
        case ET_TSI_YEAR: AdjustYear(result); break;
    }
    return false;
}

template <typename FieldT>
bool ETTimestampAddFn::Carry(FieldT& field, std::int64_t unit)
{
    // Adding 75 to second 50 gives 125, so the field becomes 5 and m_amount 2. Taking 30 from
    // second 10 gives -20, so the field becomes 40 and m_amount -1.
    const orvex_int128 sum = m_amount + field;
    if ((sum >= 0) && (sum < unit))
    {
        field = static_cast<FieldT>(sum);
        // Without a carry the chain stops here and the larger fields keep their values.
        return false;
    }
    m_amount = FloorDivide(sum, unit);
    const orvex_int128 rest = sum - m_amount * unit;
    field = static_cast<FieldT>(rest);
    return true;
}

void ETTimestampAddFn::AdjustFraction(Support::TDWTimestamp* value)
{
    if (Carry(value->m_fraction, NANOSECONDS_PER_SECOND))
    {
        AdjustSecond(value);
    }
}

void ETTimestampAddFn::AdjustSecond(Support::TDWTimestamp* value)
{
    if (Carry(value->m_second, SECONDS_PER_MINUTE))
    {
        AdjustMinute(value);
    }
}

void ETTimestampAddFn::AdjustMinute(Support::TDWTimestamp* value)
{
    if (Carry(value->m_minute, MINUTES_PER_HOUR))
    {
        AdjustHour(value);
    }
}

void ETTimestampAddFn::AdjustHour(Support::TDWTimestamp* value)
{
    if (Carry(value->m_hour, HOURS_PER_DAY))
    {
        AdjustDay(value);
    }
}

// Walks the calendar a month at a time; the walk ends at the latest where the year leaves its
// range, whatever the count.
void ETTimestampAddFn::AdjustDay(Support::TDWTimestamp* value)
{
    orvex_int128 day = m_amount + value->m_day;
    if (day >= 1)
    {
        while (day > DaysIn(*value))
        {
            // The length of the month being left is subtracted before the month moves on: January
            // 31 plus one day is 32, then February 1.
            day -= DaysIn(*value);
            m_amount = 1;
            AdjustMonth(value);
        }
    }
    else
    {
        do
        {
            m_amount = -1;
            AdjustMonth(value);
            // Going back, the length of the month just entered is added: March 1 minus one day is
            // 0, then the last day of February.
            day += DaysIn(*value);
        } while (day <= 0);
    }
    // Replaces the day that AdjustMonth may have clamped during the walk.
    value->m_day = static_cast<unsigned short>(day);
}

void ETTimestampAddFn::AddWeek(Support::TDWTimestamp* value)
{
    m_amount *= DAYS_PER_WEEK;
    AdjustDay(value);
}

void ETTimestampAddFn::AdjustMonth(Support::TDWTimestamp* value)
{
    const orvex_int128 month = m_amount + value->m_month;
    if ((month >= 1) && (month <= MONTHS_PER_YEAR))
    {
        value->m_month = static_cast<unsigned short>(month);
    }
    else
    {
        // Months are shifted to start at 0 for the division: November plus 3 is 14, giving a carry
        // of 1 and month 2; January minus 1 is 0, giving -1 and month 12.
        m_amount = FloorDivide(month - 1, MONTHS_PER_YEAR);
        const orvex_int128 monthOfYear = month - m_amount * MONTHS_PER_YEAR;
        value->m_month = static_cast<unsigned short>(monthOfYear);
        AdjustYear(value);
    }
    // Needed when the year stays the same, as AdjustYear is then not called: January 31 plus one
    // month ends on the last day of February.
    ClampDay(value);
}

void ETTimestampAddFn::AddQuarter(Support::TDWTimestamp* value)
{
    m_amount *= MONTHS_PER_QUARTER;
    AdjustMonth(value);
}

void ETTimestampAddFn::AdjustYear(Support::TDWTimestamp* value)
{
    orvex_int128 year = m_amount + value->m_year;
    // There is no year 0: year 1 minus one year is year -1, year -1 plus one year is year 1.
    if ((value->m_year >= 1) && (year <= 0))
    {
        year -= 1;
    }
    else if ((value->m_year < 0) && (year >= 0))
    {
        year += 1;
    }
    // Checked at full width, before the cast to short could wrap an out-of-range year into a
    // plausible one.
    if ((year < FIRST_YEAR) || (year > LAST_YEAR))
    {
        throw SESqlErrorException(SESqlError(ScalarFnYearRangeError),
            std::vector<Support::orvex_wstring>{Support::orvex_wstring(ToDecimal(year))});
    }
    value->m_year = static_cast<short>(year);
    ClampDay(value);
}

} // namespace SQLEngine
} // namespace Orvex
