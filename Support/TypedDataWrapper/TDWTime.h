#pragma once

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;
class TDWHourSecondInterval;

/// A time of day; the fraction is always in nanoseconds, a precision is only
/// applied when the value is formatted.
class TDWTime
{
public:
    unsigned short m_hour;
    unsigned short m_minute;
    unsigned short m_second;
    unsigned int m_fraction;

    TDWTime();
    TDWTime(const TDWTime& in_other) = default;
    TDWTime& operator=(const TDWTime& in_other) = default;

    /// Throws "InvalidDatetimeValue" when the fields are out of range.
    TDWTime(unsigned short in_hour, unsigned short in_minute, unsigned short in_second, unsigned int in_fraction);

    /// Parse text; with in_throwOnError an out-of-range value throws "InvalidTimeValue".
    TDWTime(const char* in_text, bool in_throwOnError);
    TDWTime(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWTime(const std::string& in_text, bool in_throwOnError);
    TDWTime(const orvex_wstring& in_text, bool in_throwOnError);

    /// HH:MM:SS[.f{1,9}]; ranges are not checked here.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(unsigned short in_hour, unsigned short in_minute, unsigned short in_second, unsigned int in_fraction);

    bool operator==(const TDWTime& in_other) const;
    bool operator!=(const TDWTime& in_other) const;
    bool operator<(const TDWTime& in_other) const;
    bool operator<=(const TDWTime& in_other) const;
    bool operator>(const TDWTime& in_other) const;
    bool operator>=(const TDWTime& in_other) const;

    /// HH:MM:SS, then '.' and the first in_precision fraction digits when both
    /// the precision and the fraction are non-zero.
    std::string ToString(unsigned short in_precision) const;

    /// The signed difference this - other, fraction in nanoseconds.
    TDWHourSecondInterval operator-(const TDWTime& in_other) const;

private:
    void SetInvalid();
};
}
}
