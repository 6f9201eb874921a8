/*
 * Combines a date and a time of day in one value that can be parsed, compared, moved by days and
 * formatted. The text constructors and Set overloads lead to the counted narrow Set, which reads
 * the date itself and hands the rest to TDWTimeOfDay::Parse. Day arithmetic and the date rules are
 * left to TDWDate. Parsing does not check ranges, so IsValid has to follow Set, as it does in the
 * throwing text constructors. A failed parse that does not throw ends in SetInvalid, which makes
 * IsValid return false.
 */
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include "Support/TypedDataWrapper/LocalDateClock.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWTimeOfDay.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

#include <cstdlib>

namespace Orvex
{
namespace Support
{
namespace
{
    // Maps the parser's result to the timestamp error codes. Set may pass null text, from which a
    // std::string must not be built, so the error then carries an empty one.
    [[noreturn]] void ThrowParseError(TDWTimeOfDay::ParseResult in_result, const char* in_text, size_t in_length)
    {
        TDWErrors::Throw((TDWTimeOfDay::ParseResult::ShapeError == in_result) ?
            SI_ERR_INVALID_TIMESTAMP_FORMAT : SI_ERR_INVALID_TIMESTAMP_VALUE,
            (nullptr == in_text) ? std::string() : std::string(in_text, in_length));
    }
}

// The text constructors start from this value, so a date without a time, for which Set assigns no
// time fields, is built with 00:00:00.
TDWTimestamp::TDWTimestamp() :
    m_year(1900), m_month(1), m_day(1), m_hour(0), m_minute(0), m_second(0), m_fraction(0)
{
}

TDWTimestamp::TDWTimestamp(
    short in_year,
    unsigned short in_month,
    unsigned short in_day,
    unsigned short in_hour,
    unsigned short in_minute,
    unsigned short in_second,
    unsigned int in_fraction) :
    m_year(in_year),
    m_month(in_month),
    m_day(in_day),
    m_hour(in_hour),
    m_minute(in_minute),
    m_second(in_second),
    m_fraction(in_fraction)
{
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATETIME_VALUE);
    }
}

TDWTimestamp::TDWTimestamp(const char* in_text, bool in_throwOnError) :
    TDWTimestamp(in_text, TDWTextFields::TextLength(in_text), in_throwOnError)
{
}

TDWTimestamp::TDWTimestamp(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWTimestamp()
{
    Set(in_text, in_length, in_throwOnError);
    // Catches text of the right shape with impossible fields, such as hour 25. Null text has
    // already made Set throw, so the string can be built from in_text.
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_TIMESTAMP_VALUE, std::string(in_text, in_length));
    }
}

TDWTimestamp::TDWTimestamp(const std::string& in_text, bool in_throwOnError) :
    TDWTimestamp(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError)
{
}

TDWTimestamp::TDWTimestamp(const orvex_wstring& in_text, bool in_throwOnError) : TDWTimestamp()
{
    Set(in_text, in_throwOnError);
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_TIMESTAMP_VALUE, in_text);
    }
}

void TDWTimestamp::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // The dash test below reads as far as index 5, so shorter text has to be turned away first.
    if ((nullptr == in_text) || (in_length < 7))
    {
        if (in_throwOnError)
        {
            ThrowParseError(TDWTimeOfDay::ParseResult::ShapeError, in_text, in_length);
        }
        SetInvalid();
        return;
    }
    const char* timeText = in_text;
    size_t timeLength = in_length;
    // A leading minus moves every date position by one: the dash after the year is at index 4 in
    // 2024-05-01 and at index 5 in -0044-03-15. The same position tells a date from a time alone,
    // as 12:30:00 has a digit at index 4.
    const unsigned int s = ('-' == in_text[0]) ? 1 : 0;
    if ('-' == in_text[s + 4])
    {
        // The length is tested first because it guards the read at s + 7.
        if ((in_length < s + 10) || ('-' != in_text[s + 7]))
        {
            if (in_throwOnError)
            {
                ThrowParseError(TDWTimeOfDay::ParseResult::ShapeError, in_text, in_length);
            }
            SetInvalid();
            return;
        }
        short year = 0;
        unsigned short month = 0;
        unsigned short day = 0;
        // The year is read together with its minus sign, hence s + 4 characters. A plus sign is
        // refused here, whatever the readers would make of it.
        if (('+' == in_text[0]) || ('+' == in_text[s + 5]) || ('+' == in_text[s + 8]) ||
            !TDWTextFields::ReadInt16(in_text, s + 4, year) ||
            !TDWTextFields::ReadUInt16(in_text + s + 5, 2, month) ||
            !TDWTextFields::ReadUInt16(in_text + s + 8, 2, day))
        {
            if (in_throwOnError)
            {
                ThrowParseError(TDWTimeOfDay::ParseResult::ValueError, in_text, in_length);
            }
            SetInvalid();
            return;
        }
        m_year = year;
        m_month = month;
        m_day = day;
        if (in_length == s + 10)
        {
            return;
        }
        if (' ' != in_text[s + 10])
        {
            if (in_throwOnError)
            {
                // The parameter is the text from the character that should have been the blank.
                ThrowParseError(TDWTimeOfDay::ParseResult::ShapeError, in_text + s + 10, in_length - s - 10);
            }
            SetInvalid();
            return;
        }
        // Skips the ten date characters and the blank. 2024-05-01 12:30:00 has length 19 and s is
        // 0, which leaves 8 characters for the time.
        timeText = in_text + s + 11;
        timeLength = in_length - s - 11;
    }
    else
    {
        // The whole text is taken as a time, so the same text gives a different value on another
        // day.
        const LocalDateClock::Date today = LocalDateClock::Today();
        m_year = today.Year;
        m_month = today.Month;
        m_day = today.Day;
    }
    TDWTimeOfDay::Fields fields = {0, 0, 0, 0};
    // A date followed by a blank and nothing more leaves length 0; the zero fields then stand and
    // the time becomes midnight.
    if (0 < timeLength)
    {
        const TDWTimeOfDay::ParseResult result = TDWTimeOfDay::Parse(timeText, timeLength, fields);
        if (TDWTimeOfDay::ParseResult::Ok != result)
        {
            if (in_throwOnError)
            {
                // After a date, the error carries only the time part, not the whole input.
                ThrowParseError(result, timeText, timeLength);
            }
            SetInvalid();
            return;
        }
    }
    m_hour = fields.Hour;
    m_minute = fields.Minute;
    m_second = fields.Second;
    m_fraction = fields.Fraction;
}

void TDWTimestamp::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWTimestamp::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWTimestamp::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWTimestamp::IsValid() const
{
    return Validate(*this);
}

// The time limits are the same as in TDWTime::Validate but written out separately, so a change to
// one has to be made in the other.
bool TDWTimestamp::Validate(const TDWTimestamp& in_value)
{
    return TDWDate::Validate(in_value.m_year, in_value.m_month, in_value.m_day) &&
           (in_value.m_hour < 24) && (in_value.m_minute <= 59) && (in_value.m_second <= 61) &&
           (in_value.m_fraction < 1000000000U);
}

bool TDWTimestamp::operator==(const TDWTimestamp& in_other) const
{
    return (m_year == in_other.m_year) && (m_month == in_other.m_month) && (m_day == in_other.m_day) &&
           (m_hour == in_other.m_hour) && (m_minute == in_other.m_minute) && (m_second == in_other.m_second) &&
           (m_fraction == in_other.m_fraction);
}

bool TDWTimestamp::operator!=(const TDWTimestamp& in_other) const
{
    return !(*this == in_other);
}

bool TDWTimestamp::operator<(const TDWTimestamp& in_other) const
{
    // The year is signed and is compared apart from the unsigned fields, so that -5 comes before
    // 3.
    if (m_year != in_other.m_year)
    {
        return m_year < in_other.m_year;
    }
    // The order runs from the largest unit to the smallest, and the loop depends on it: the first
    // unequal pair decides.
    const unsigned short mine[5] = {m_month, m_day, m_hour, m_minute, m_second};
    const unsigned short theirs[5] = {in_other.m_month, in_other.m_day, in_other.m_hour, in_other.m_minute, in_other.m_second};
    for (int i = 0; i < 5; ++i)
    {
        if (mine[i] != theirs[i])
        {
            return mine[i] < theirs[i];
        }
    }
    return m_fraction < in_other.m_fraction;
}

bool TDWTimestamp::operator<=(const TDWTimestamp& in_other) const
{
    return (*this == in_other) || (*this < in_other);
}

bool TDWTimestamp::operator>(const TDWTimestamp& in_other) const
{
    return in_other < *this;
}

bool TDWTimestamp::operator>=(const TDWTimestamp& in_other) const
{
    return (*this == in_other) || (*this > in_other);
}

TDWTimestamp TDWTimestamp::operator+(long long in_days) const
{
    // TDWDate carries the move across month and year ends; the copy made next brings the time of
    // day along.
    const TDWDate moved = TDWDate(m_year, m_month, m_day) + in_days;
    TDWTimestamp result(*this);
    result.m_year = moved.Year;
    result.m_month = moved.Month;
    result.m_day = moved.Day;
    return result;
}

TDWTimestamp TDWTimestamp::operator-(long long in_days) const
{
    const TDWDate moved = TDWDate(m_year, m_month, m_day) - in_days;
    TDWTimestamp result(*this);
    result.m_year = moved.Year;
    result.m_month = moved.Month;
    result.m_day = moved.Day;
    return result;
}

// 2024-05-02 00:00:00 minus 2024-05-01 23:59:59 gives 1, although the two are one second apart.
double TDWTimestamp::operator-(const TDWTimestamp& in_other) const
{
    return TDWDate(m_year, m_month, m_day) - TDWDate(in_other.m_year, in_other.m_month, in_other.m_day);
}

// Changes the object itself, so writing -a also alters a.
TDWTimestamp& TDWTimestamp::operator-()
{
    m_year = static_cast<short>(-m_year);
    if (!IsValid())
    {
        // ToString runs before Throw and shows the year already negated. When a field is too wide
        // to print, its own exception is raised instead.
        TDWErrors::Throw(SI_ERR_INVALID_TIMESTAMP_VALUE, ToString(9));
    }
    return *this;
}

std::string TDWTimestamp::ToString(unsigned short in_precision) const
{
    // Working in int lets -32768 have a magnitude, which a short could not hold.
    const int yearMagnitude = std::abs(static_cast<int>(m_year));
    if ((9999 < yearMagnitude) || (99 < m_month) || (99 < m_day))
    {
        TDWErrors::ThrowFieldTooWide();
    }
    std::string text;
    // One character for the sign, ten for the date, one for the blank and up to 18 for the time.
    text.reserve(30);
    if (m_year < 0)
    {
        text.push_back('-');
    }
    // The sign is written separately so that the padding applies to the digits alone: year -44
    // becomes -0044.
    TDWTextFields::AppendPadded(text, static_cast<uint64_t>(yearMagnitude), 4);
    text.push_back('-');
    TDWTextFields::AppendPadded(text, m_month, 2);
    text.push_back('-');
    TDWTextFields::AppendPadded(text, m_day, 2);
    text.push_back(' ');
    TDWTimeOfDay::Append(text, TDWTimeOfDay::Fields{m_hour, m_minute, m_second, m_fraction}, in_precision);
    return text;
}

// The time fields alone make IsValid false, whatever the date check says. Year 32767 also places
// the value after every valid timestamp with a smaller year.
void TDWTimestamp::SetInvalid()
{
    m_year = 32767;
    m_month = 65535;
    m_day = 65535;
    m_hour = 65535;
    m_minute = 65535;
    m_second = 65535;
    m_fraction = 4294967295U;
}
}
}
