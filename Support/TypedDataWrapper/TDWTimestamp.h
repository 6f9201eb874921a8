#pragma once

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// A date and a time of day, 16 bytes without gaps so that holders and key
/// buffers may copy and compare it as bytes. The fraction is in nanoseconds.
class TDWTimestamp
{
public:
    short m_year;
    unsigned short m_month;
    unsigned short m_day;
    unsigned short m_hour;
    unsigned short m_minute;
    unsigned short m_second;
    unsigned int m_fraction;

    TDWTimestamp();
    TDWTimestamp(const TDWTimestamp& in_other) = default;
    TDWTimestamp& operator=(const TDWTimestamp& in_other) = default;

    /// Throws "InvalidDatetimeValue" when the fields are not valid.
    TDWTimestamp(
        short in_year,
        unsigned short in_month,
        unsigned short in_day,
        unsigned short in_hour,
        unsigned short in_minute,
        unsigned short in_second,
        unsigned int in_fraction);

    /// Parse text; with in_throwOnError an invalid value throws "InvalidTimestampValue".
    TDWTimestamp(const char* in_text, bool in_throwOnError);
    TDWTimestamp(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWTimestamp(const std::string& in_text, bool in_throwOnError);
    TDWTimestamp(const orvex_wstring& in_text, bool in_throwOnError);

    /// [-]YYYY-MM-DD, [-]YYYY-MM-DD HH:MM:SS[.f{1,9}], or a time alone (taken on
    /// today's local date); ranges are not checked here.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(const TDWTimestamp& in_value);

    bool operator==(const TDWTimestamp& in_other) const;
    bool operator!=(const TDWTimestamp& in_other) const;
    bool operator<(const TDWTimestamp& in_other) const;
    bool operator<=(const TDWTimestamp& in_other) const;
    bool operator>(const TDWTimestamp& in_other) const;
    bool operator>=(const TDWTimestamp& in_other) const;

    /// The date moved by whole days, the time of day unchanged.
    TDWTimestamp operator+(long long in_days) const;
    TDWTimestamp operator-(long long in_days) const;

    /// Days between the two dates; the times of day are ignored.
    double operator-(const TDWTimestamp& in_other) const;

    /// Negates the year in place; throws "InvalidTimestampValue" when the
    /// result is not valid, leaving the year negated.
    TDWTimestamp& operator-();

    /// YYYY-MM-DD HH:MM:SS[.f], the fraction cut to in_precision digits.
    std::string ToString(unsigned short in_precision) const;

private:
    void SetInvalid();
};
}
}
