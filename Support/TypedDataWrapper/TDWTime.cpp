/*
 * Holds a time of day as hour, minute, second and nanoseconds, reads it from text, compares and
 * subtracts it, and writes it back as text. The text constructors and the Set overloads all end in
 * the counted narrow Set, which leaves the parsing to TDWTimeOfDay. Set stores the parsed fields
 * without a range check, so its callers have to ask IsValid afterwards; the text constructors do
 * so themselves when told to throw. Text that cannot be parsed either throws or leaves the pattern
 * written by SetInvalid.
 */
#include "Support/TypedDataWrapper/TDWTime.h"

#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWTimeOfDay.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
TDWTime::TDWTime() : m_hour(0), m_minute(0), m_second(0), m_fraction(0)
{
}

TDWTime::TDWTime(unsigned short in_hour, unsigned short in_minute, unsigned short in_second, unsigned int in_fraction) :
    m_hour(in_hour), m_minute(in_minute), m_second(in_second), m_fraction(in_fraction)
{
    if (!IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_DATETIME_VALUE);
    }
}

TDWTime::TDWTime(const char* in_text, bool in_throwOnError) :
    TDWTime(in_text, TDWTextFields::TextLength(in_text), in_throwOnError)
{
}

TDWTime::TDWTime(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWTime()
{
    Set(in_text, in_length, in_throwOnError);
    // Set accepts well-formed text whose fields are out of range, such as 25:00:00, so the range
    // is checked here. in_text cannot be null at this point, because Set throws on null when
    // in_throwOnError is true.
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_TIME_VALUE, std::string(in_text, in_length));
    }
}

TDWTime::TDWTime(const std::string& in_text, bool in_throwOnError) :
    TDWTime(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError)
{
}

TDWTime::TDWTime(const orvex_wstring& in_text, bool in_throwOnError) : TDWTime()
{
    Set(in_text, in_throwOnError);
    if (in_throwOnError && !IsValid())
    {
        TDWErrors::Throw(SI_ERR_INVALID_TIME_VALUE, in_text);
    }
}

void TDWTime::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    TDWTimeOfDay::Fields fields = {0, 0, 0, 0};
    const TDWTimeOfDay::ParseResult result = TDWTimeOfDay::Parse(in_text, in_length, fields);
    if (TDWTimeOfDay::ParseResult::Ok != result)
    {
        if (in_throwOnError)
        {
            const std::string text = (nullptr == in_text) ? std::string() : std::string(in_text, in_length);
            TDWErrors::Throw((TDWTimeOfDay::ParseResult::ShapeError == result) ?
                SI_ERR_INVALID_TIME_FORMAT : SI_ERR_INVALID_TIME_VALUE, text);
        }
        // Without an exception the failure shows only through IsValid, so the old fields must not
        // survive.
        SetInvalid();
        return;
    }
    m_hour = fields.Hour;
    m_minute = fields.Minute;
    m_second = fields.Second;
    m_fraction = fields.Fraction;
}

void TDWTime::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWTime::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWTime::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWTime::IsValid() const
{
    return Validate(m_hour, m_minute, m_second, m_fraction);
}

// Each field is checked on its own, so 12:30:61 passes although no leap second falls there.
bool TDWTime::Validate(unsigned short in_hour, unsigned short in_minute, unsigned short in_second, unsigned int in_fraction)
{
    // Seconds 60 and 61 are leap seconds.
    return (in_hour <= 23) && (in_minute < 60) && (in_second <= 61) && (in_fraction < 1000000000U);
}

bool TDWTime::operator==(const TDWTime& in_other) const
{
    return (m_hour == in_other.m_hour) && (m_minute == in_other.m_minute) &&
           (m_second == in_other.m_second) && (m_fraction == in_other.m_fraction);
}

bool TDWTime::operator!=(const TDWTime& in_other) const
{
    return !(*this == in_other);
}

// Compares from the largest unit down and lets the first difference decide: 10:59:59 is less than
// 11:00:00 on the hour alone. A value from SetInvalid sorts after every valid time, because its
// hour is 65535.
bool TDWTime::operator<(const TDWTime& in_other) const
{
    if (m_hour != in_other.m_hour)
    {
        return m_hour < in_other.m_hour;
    }
    if (m_minute != in_other.m_minute)
    {
        return m_minute < in_other.m_minute;
    }
    if (m_second != in_other.m_second)
    {
        return m_second < in_other.m_second;
    }
    return m_fraction < in_other.m_fraction;
}

bool TDWTime::operator<=(const TDWTime& in_other) const
{
    return (*this == in_other) || (*this < in_other);
}

bool TDWTime::operator>(const TDWTime& in_other) const
{
    return in_other < *this;
}

bool TDWTime::operator>=(const TDWTime& in_other) const
{
    return (*this == in_other) || (*this > in_other);
}

std::string TDWTime::ToString(unsigned short in_precision) const
{
    std::string text;
    // Eight characters for HH:MM:SS, one for the point and nine for the fraction.
    text.reserve(18);
    TDWTimeOfDay::Append(text, TDWTimeOfDay::Fields{m_hour, m_minute, m_second, m_fraction}, in_precision);
    return text;
}

TDWHourSecondInterval TDWTime::operator-(const TDWTime& in_other) const
{
    // Both times become nanoseconds since midnight, so no borrowing between units is needed. This
    // takes 64 bits: 23:59:59 is already 86399000000000.
    const auto nanoseconds = [](const TDWTime& in_time) {
        return (static_cast<long long>(in_time.m_hour) * 3600 + static_cast<long long>(in_time.m_minute) * 60 +
                static_cast<long long>(in_time.m_second)) * 1000000000LL + static_cast<long long>(in_time.m_fraction);
    };
    long long difference = nanoseconds(*this) - nanoseconds(in_other);
    TDWHourSecondInterval result;
    // The interval keeps its sign apart from its magnitude, so the divisions below must see a
    // non-negative number. 01:00:00.5 minus 02:00:01 gives -3600500000000, stored as negative with
    // hour 1, minute 0, second 0 and fraction 500000000.
    if (difference < 0)
    {
        result.m_isNegative = true;
        difference = -difference;
    }
    const long long seconds = difference / 1000000000LL;
    result.m_hour = static_cast<unsigned int>(seconds / 3600);
    result.m_minute = static_cast<unsigned int>((seconds % 3600) / 60);
    result.m_second = static_cast<unsigned int>(seconds % 60);
    result.m_fraction = static_cast<unsigned int>(difference % 1000000000LL);
    return result;
}

// Each of these values fails Validate by itself. ToString throws for them too, since the hour is
// above 99.
void TDWTime::SetInvalid()
{
    m_hour = 65535;
    m_minute = 65535;
    m_second = 65535;
    m_fraction = 4294967295U;
}
}
}
