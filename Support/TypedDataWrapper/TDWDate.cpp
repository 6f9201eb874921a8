/*
 * Parses, checks, compares, prints and shifts calendar dates that have no year 0. Narrow text goes
 * through one Set overload that checks only the layout and the digits, and the text constructors
 * add the calendar check when asked to throw. Day arithmetic turns a date into a day number, moves
 * it and turns it back, with a shortcut for moves inside one month. DayNumber and FromDayNumber
 * must stay exact inverses, and both rely on year -k having the same length as year k. A move past
 * either end yields a date that fails IsValid, which the public operators turn into an exception.
 */
#include "Support/TypedDataWrapper/TDWDate.h"

#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Orvex
{
namespace Support
{
namespace
{
    // Validate accepts both end years; FIRST_DAY and LAST_DAY must change together with them.
    constexpr short FIRST_YEAR = -4713;
    constexpr short LAST_YEAR = 9999;

    // Indexed by month number from 1. Entry 0 is zero, so no day fits month 0.
    constexpr unsigned short MONTH_DAYS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr unsigned short MONTH_DAYS_LEAP[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    // Days of the year that come before each month, again indexed from 1: March has 59, or 60 in a
    // leap year.
    constexpr unsigned short monthCumulativeDays[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    constexpr unsigned short monthCumulativeDaysLeap[13] = {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

    // Divisibility of a negative year is that of its magnitude.
    bool IsLeapYear(int in_year)
    {
        // The int parameter gives even the lowest short a magnitude. 1900 fails the century test,
        // while 2000 passes through the 400 rule, and so does -2000.
        const int magnitude = std::abs(in_year);
        return (0 == magnitude % 4) && ((0 != magnitude % 100) || (0 == magnitude % 400));
    }

    // Leap years among 1..n.
    long long LeapYearsUpTo(long long in_n)
    {
        // Integer division gives 0 for n = 0; for 1899 it gives 474 - 18 + 4 = 460.
        return in_n / 4 - in_n / 100 + in_n / 400;
    }

    // Days since 1899-12-30 in the calendar of this type.
    long long DayNumber(const TDWDate& in_date)
    {
        const long long y = in_date.Year;
        // Closes the gap left by the absent year 0: year -1 becomes 0 here, right before year 1,
        // so the 365-day steps stay contiguous.
        const long long astronomical = (y > 0) ? y : y + 1;
        // The 2 is the day number of 1900-01-01, the base from which whole years are counted.
        long long n = (astronomical - 1900) * 365 + 2;
        if (y > 1900)
        {
            // Counts leap days of the years after 1900 and before y; the leap day of y itself
            // comes in through the month table. For 2000 this adds 484 - 460 = 24, giving 36526
            // for January 1.
            n += LeapYearsUpTo(y - 1) - LeapYearsUpTo(1900);
        }
        else if (y < 1900)
        {
            // Stored years y..1899 without year 0; years -k are leap exactly when k is.
            n -= (y > 0) ? (LeapYearsUpTo(1899) - LeapYearsUpTo(y - 1)) : (LeapYearsUpTo(1899) + LeapYearsUpTo(-y));
        }
        // The date difference passes dates here unchecked, so a month above 12 is mapped to entry
        // 0 to stay inside the tables.
        const unsigned short month = (in_date.Month <= 12) ? in_date.Month : 0;
        n += IsLeapYear(in_date.Year) ? monthCumulativeDaysLeap[month] : monthCumulativeDays[month];
        n += static_cast<long long>(in_date.Day) - 1;
        return n;
    }

    double GetAsDouble64(const TDWDate& in_date)
    {
        return static_cast<double>(DayNumber(in_date));
    }

    // These must agree with DayNumber: for 0001-01-01 it gives -1899 * 365 + 2 - 460 = -693593.
    constexpr long long FIRST_DAY = -2414980;    // -4713-01-01
    constexpr long long LAST_DAY = 2958465;      // 9999-12-31
    constexpr long long YEAR_ONE_DAY = -693593;  // 0001-01-01

    // The year k >= 1 and the day of that year (from 0) that lie in_offset
    // days after the first day of year 1, by the 400-, 100-, 4- and 1-year cycles.
    void SplitYearOffset(long long in_offset, long long& out_year, long long& out_dayOfYear)
    {
        constexpr long long DAYS_400 = 146097;
        constexpr long long DAYS_100 = 36524;
        constexpr long long DAYS_4 = 1461;
        long long rest = in_offset % DAYS_400;
        // The last day of a 400-year cycle would divide into a fifth century, since 146096 / 36524
        // is 4. The cap keeps it in the fourth.
        const long long centuries = std::min(rest / DAYS_100, 3LL);
        rest -= centuries * DAYS_100;
        const long long quads = rest / DAYS_4;
        rest %= DAYS_4;
        // The same cap for the leap day that ends a 4-year cycle: 1460 / 365 is 4, but the day
        // belongs to the fourth year as day 365 counted from 0.
        const long long years = std::min(rest / 365, 3LL);
        rest -= years * 365;
        out_year = 1 + 400 * (in_offset / DAYS_400) + 100 * centuries + 4 * quads + years;
        out_dayOfYear = rest;
    }

    // The date of a day number within FIRST_DAY..LAST_DAY. Years before year 1
    // mirror years 1, 2, ... counted back from -0001-12-31, since year -k has
    // the length of year k.
    TDWDate FromDayNumber(long long in_day)
    {
        long long year = 0;
        long long dayOfYear = 0;
        if (YEAR_ONE_DAY <= in_day)
        {
            SplitYearOffset(in_day - YEAR_ONE_DAY, year, dayOfYear);
        }
        else
        {
            long long backFromEnd = 0;
            // Distance back from -0001-12-31. Day -693594 gives offset 0, hence year 1 and 0 days
            // from its end, which becomes day 364 of year -1.
            SplitYearOffset(YEAR_ONE_DAY - 1 - in_day, year, backFromEnd);
            dayOfYear = (IsLeapYear(static_cast<int>(year)) ? 365 : 364) - backFromEnd;
            year = -year;
        }
        const unsigned short* const cumulative = IsLeapYear(static_cast<int>(year)) ? monthCumulativeDaysLeap : monthCumulativeDays;
        unsigned short month = 12;
        // Stops at January at the latest, because its entry is 0 and dayOfYear is not negative.
        while (cumulative[month] > dayOfYear)
        {
            --month;
        }
        TDWDate date;
        date.Year = static_cast<short>(year);
        date.Month = month;
        date.Day = static_cast<unsigned short>(dayOfYear - cumulative[month] + 1);
        return date;
    }

    // What a move past either end of the calendar reports: the first date
    // outside it in the direction of the move.
    TDWDate BeyondTheEnd(bool in_forward)
    {
        TDWDate date;
        // Both years fit a short yet lie just outside the valid range, so the caller's IsValid
        // check fails and the error text shows 10000-01-01 or -4714-12-31.
        date.Year = in_forward ? static_cast<short>(LAST_YEAR + 1) : static_cast<short>(FIRST_YEAR - 1);
        date.Month = in_forward ? 1 : 12;
        date.Day = in_forward ? 1 : 31;
        return date;
    }
}

TDWDate::TDWDate() : Year(1900), Month(1), Day(1)
{
}

TDWDate::TDWDate(short in_year, unsigned short in_month, unsigned short in_day) :
    Year(in_year), Month(in_month), Day(in_day)
{
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATETIME_VALUE);
    }
}

TDWDate::TDWDate(const char* in_text, bool in_throwOnError) :
    TDWDate(in_text, TDWTextFields::TextLength(in_text), in_throwOnError)
{
}

TDWDate::TDWDate(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWDate()
{
    // Set throws for bad layout or digits, including null text; the check after it catches dates
    // such as 2023-02-30, which parse but do not exist. Without the flag such a date is kept as
    // read.
    Set(in_text, in_length, in_throwOnError);
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, std::string(in_text, in_length));
    }
}

TDWDate::TDWDate(const std::string& in_text, bool in_throwOnError) :
    TDWDate(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError)
{
}

TDWDate::TDWDate(const orvex_wstring& in_text, bool in_throwOnError) : TDWDate()
{
    Set(in_text, in_throwOnError);
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, in_text);
    }
}

void TDWDate::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    if (nullptr == in_text)
    {
        if (in_throwOnError)
        {
            TDWErrors::Throw(SI_ERR_INVALID_DATE_FORMAT, std::string());
        }
        SetInvalid();
        return;
    }
    // A leading minus shifts every later position by one: "-0044-03-15" has 11 characters and
    // hyphens at 5 and 8. The length is tested before the hyphens so that short text is not read
    // past its end.
    const unsigned int n = ((0 < in_length) && ('-' == in_text[0])) ? 1 : 0;
    if ((in_length != 10 + n) || ('-' != in_text[4 + n]) || ('-' != in_text[7 + n]))
    {
        if (in_throwOnError)
        {
            TDWErrors::Throw(SI_ERR_INVALID_DATE_FORMAT, std::string(in_text, in_length));
        }
        SetInvalid();
        return;
    }
    short year = 0;
    unsigned short month = 0;
    unsigned short day = 0;
    if (!TDWTextFields::ReadInt16(in_text, 4 + n, year) ||
        !TDWTextFields::ReadUInt16(in_text + 5 + n, 2, month) ||
        !TDWTextFields::ReadUInt16(in_text + 8 + n, 2, day))
    {
        if (in_throwOnError)
        {
            TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, std::string(in_text, in_length));
        }
        SetInvalid();
        return;
    }
    // Stored only after all three fields were read, so a throwing parse leaves the old date
    // untouched.
    Year = year;
    Month = month;
    Day = day;
}

void TDWDate::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWDate::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWDate::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWDate::IsValid() const
{
    return Validate(Year, Month, Day);
}

bool TDWDate::Validate(short in_year, unsigned short in_month, unsigned short in_day)
{
    // The month range is tested before the day, whose upper limit depends on month and year:
    // 1900-02-29 fails because that February has 28 days.
    return (0 != in_year) && (FIRST_YEAR <= in_year) && (in_year <= LAST_YEAR) &&
           (1 <= in_month) && (in_month <= 12) &&
           (1 <= in_day) && (in_day <= GetNumberDays(in_year, in_month));
}

unsigned short TDWDate::GetNumberDays(short in_year, unsigned short in_month)
{
    if (in_month > 12)
    {
        return 0;
    }
    return IsLeapYear(in_year) ? MONTH_DAYS_LEAP[in_month] : MONTH_DAYS[in_month];
}

std::string TDWDate::ToString() const
{
    std::string text;
    text.reserve(11);
    if (Year < 0)
    {
        text.push_back('-');
    }
    TDWTextFields::AppendPadded(text, static_cast<uint64_t>(std::abs(static_cast<int>(Year))), 4);
    text.push_back('-');
    TDWTextFields::AppendPadded(text, Month, 2);
    text.push_back('-');
    TDWTextFields::AppendPadded(text, Day, 2);
    return text;
}

bool TDWDate::operator<(const TDWDate& in_other) const
{
    // Compares field by field without checking validity; the invalid marker sorts after every
    // valid date because its year is 32767.
    if (Year != in_other.Year)
    {
        return Year < in_other.Year;
    }
    if (Month != in_other.Month)
    {
        return Month < in_other.Month;
    }
    return Day < in_other.Day;
}

bool TDWDate::operator>(const TDWDate& in_other) const
{
    return in_other < *this;
}

bool TDWDate::operator==(const TDWDate& in_other) const
{
    return (Year == in_other.Year) && (Month == in_other.Month) && (Day == in_other.Day);
}

bool TDWDate::operator!=(const TDWDate& in_other) const
{
    return !(*this == in_other);
}

bool TDWDate::operator<=(const TDWDate& in_other) const
{
    return (*this == in_other) || (*this < in_other);
}

bool TDWDate::operator>=(const TDWDate& in_other) const
{
    return (*this == in_other) || (*this > in_other);
}

TDWDate TDWDate::operator+(long long in_days) const
{
    // Needed before doAdd and doSubtract, which rely on a real date for their month arithmetic and
    // end distances.
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, ToString());
    }
    if (0 == in_days)
    {
        return *this;
    }
    // The magnitude is taken in unsigned arithmetic so that the most negative count has one.
    const TDWDate result = (0 < in_days) ?
        doAdd(static_cast<unsigned long long>(in_days)) :
        doSubtract(0ULL - static_cast<unsigned long long>(in_days));
    if (!result.IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, result.ToString());
    }
    return result;
}

TDWDate TDWDate::operator-(long long in_days) const
{
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, ToString());
    }
    if (0 == in_days)
    {
        return *this;
    }
    const TDWDate result = (0 < in_days) ?
        doSubtract(static_cast<unsigned long long>(in_days)) :
        doAdd(0ULL - static_cast<unsigned long long>(in_days));
    if (!result.IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, result.ToString());
    }
    return result;
}

double TDWDate::operator-(const TDWDate& in_other) const
{
    // Neither date is checked. The missing year 0 leaves no gap: 0001-01-01 minus -0001-12-31 is
    // 1.
    return GetAsDouble64(*this) - GetAsDouble64(in_other);
}

TDWDate& TDWDate::operator-()
{
    // Unlike a usual unary minus, this changes the object itself. From a valid date only the year
    // range can fail, as when 5000 becomes -5000; February 29 survives because both years are
    // leap.
    Year = static_cast<short>(-Year);
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATE_VALUE, ToString());
    }
    return *this;
}

// Constant time through day numbers; the date itself is valid, so its day
// number lies inside the calendar and the distances to its ends cannot overflow.
TDWDate TDWDate::doAdd(unsigned long long in_days) const
{
    // Stays within the month without day numbers: January 30 plus 1 ends here, plus 2 goes on
    // below.
    if (in_days <= static_cast<unsigned long long>(GetNumberDays(Year, Month) - Day))
    {
        TDWDate result(*this);
        result.Day = static_cast<unsigned short>(Day + in_days);
        return result;
    }
    const long long from = DayNumber(*this);
    // Compared as unsigned before the cast below, so a huge count never reaches signed arithmetic.
    if (static_cast<unsigned long long>(LAST_DAY - from) < in_days)
    {
        return BeyondTheEnd(true);
    }
    return FromDayNumber(from + static_cast<long long>(in_days));
}

TDWDate TDWDate::doSubtract(unsigned long long in_days) const
{
    // Strictly less, since day 0 does not exist: from the 15th, 14 days back gives the 1st, while
    // 15 days back needs the previous month.
    if (in_days < Day)
    {
        TDWDate result(*this);
        result.Day = static_cast<unsigned short>(Day - in_days);
        return result;
    }
    const long long from = DayNumber(*this);
    if (static_cast<unsigned long long>(from - FIRST_DAY) < in_days)
    {
        return BeyondTheEnd(false);
    }
    return FromDayNumber(from - static_cast<long long>(in_days));
}

void TDWDate::SetInvalid()
{
    // The largest value of each field, each outside its valid range, so IsValid fails.
    Year = 32767;
    Month = 65535;
    Day = 65535;
}
}
}
