/*
 * Converts between dates and day numbers by plain counting, for comparison with the results of
 * real date code. The constructor fills two parallel vectors, the years and the day number of each
 * 1 January; DayOf indexes them by year and DateOf searches them by day. Tests share one instance
 * through Calendar().
 */
#pragma once
// An independent calendar for the date and timestamp tests.

#include "Support/TypedDataWrapper/TDWDate.h"

#include <vector>

namespace TDWTest
{
using Orvex::Support::TDWDate;

// An independent calendar: every year from -4713 to 9999 (no year 0) laid
// end to end by brute force, with the leap rule applied to the year number as
// written, day 0 being 1899-12-30.
class ReferenceCalendar
{
public:
    ReferenceCalendar()
    {
        long long day = 0;
        for (int year = FIRST; year <= LAST; ++year)
        {
            if (0 == year)
            {
                continue;
            }
            m_years.push_back(year);
            m_yearStart.push_back(day);
            day += IsLeap(year) ? 366 : 365;
        }
        m_end = day;
        // Shift so that 1899-12-30 is day 0.
        const long long epoch = DayOf(1899, 12, 30);
        // The epoch was measured on the unshifted starts, so it must be taken before this loop
        // changes them.
        for (auto& start : m_yearStart)
        {
            start -= epoch;
        }
        m_end -= epoch;
    }

    // The sign is dropped, so -4 is a leap year and -100 is not.
    static bool IsLeap(int year)
    {
        const int y = (year < 0) ? -year : year;
        return (y % 4 == 0) && ((y % 100 != 0) || (y % 400 == 0));
    }

    static int MonthLength(int year, int month)
    {
        static const int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return (2 == month && IsLeap(year)) ? 29 : LENGTHS[month - 1];
    }

    // The year must be in range and not 0. DayOf(1900, 1, 1) gives 2, two days after the epoch.
    long long DayOf(int year, int month, int day) const
    {
        long long n = m_yearStart[Index(year)];
        for (int m = 1; m < month; ++m)
        {
            n += MonthLength(year, m);
        }
        return n + day - 1;
    }

    // Finds the last year starting on or before the day, which must lie between First() and
    // Last().
    TDWDate DateOf(long long dayNumber) const
    {
        size_t lo = 0;
        size_t hi = m_years.size() - 1;
        while (lo < hi)
        {
            // Rounding up is needed for progress: with lo 3 and hi 4, rounding down would pick 3
            // forever.
            const size_t mid = (lo + hi + 1) / 2;
            if (m_yearStart[mid] <= dayNumber)
            {
                lo = mid;
            }
            else
            {
                hi = mid - 1;
            }
        }
        const int year = m_years[lo];
        long long rest = dayNumber - m_yearStart[lo];
        int month = 1;
        while (rest >= MonthLength(year, month))
        {
            rest -= MonthLength(year, month);
            ++month;
        }
        TDWDate date;
        date.Year = static_cast<short>(year);
        date.Month = static_cast<unsigned short>(month);
        date.Day = static_cast<unsigned short>(rest + 1);
        return date;
    }

    long long First() const { return m_yearStart.front(); }
    long long Last() const { return m_end - 1; }

private:
    static constexpr int FIRST = -4713;
    static constexpr int LAST = 9999;

    // Years after the gap move down by one: -1 gives 4712 and 1 gives 4713.
    size_t Index(int year) const
    {
        return static_cast<size_t>((year < 0) ? year - FIRST : year - FIRST - 1);
    }

    std::vector<int> m_years;
    std::vector<long long> m_yearStart;
    long long m_end = 0;
};

inline const ReferenceCalendar& Calendar()
{
    static const ReferenceCalendar calendar;
    return calendar;
}
}
