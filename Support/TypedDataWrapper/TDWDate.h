#pragma once

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// The value of SQL DATE: laid out as ODBC's SQL_DATE_STRUCT so that it copies
/// unchanged into an application's date buffer. Years run from -4713 to 9999
/// without a year 0 (year -1 is followed by year 1).
struct TDWDate
{
    short Year;
    unsigned short Month;
    unsigned short Day;

    TDWDate();
    TDWDate(const TDWDate& in_other) = default;
    TDWDate& operator=(const TDWDate& in_other) = default;

    /// Throws "InvalidDatetimeValue" when the date fails IsValid.
    TDWDate(short in_year, unsigned short in_month, unsigned short in_day);

    /// Parse text; with in_throwOnError an invalid date throws "InvalidDateValue".
    TDWDate(const char* in_text, bool in_throwOnError);
    TDWDate(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWDate(const std::string& in_text, bool in_throwOnError);
    TDWDate(const orvex_wstring& in_text, bool in_throwOnError);

    /// Parsers: the calendar is not checked; without the throw flag a bad text
    /// leaves the invalid marker.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(short in_year, unsigned short in_month, unsigned short in_day);
    static unsigned short GetNumberDays(short in_year, unsigned short in_month);

    /// YYYY-MM-DD, with a leading '-' for a negative year.
    std::string ToString() const;

    bool operator<(const TDWDate& in_other) const;
    bool operator>(const TDWDate& in_other) const;
    bool operator==(const TDWDate& in_other) const;
    bool operator!=(const TDWDate& in_other) const;
    bool operator<=(const TDWDate& in_other) const;
    bool operator>=(const TDWDate& in_other) const;

    /// The date moved by a number of days; throws "InvalidDateValue" when this
    /// date or the result is not valid.
    TDWDate operator+(long long in_days) const;
    TDWDate operator-(long long in_days) const;

    /// Day number of this date minus that of the other (days since 1899-12-30).
    double operator-(const TDWDate& in_other) const;

    /// Negates the year in place; throws "InvalidDateValue" when the result is
    /// not valid, leaving the year negated.
    TDWDate& operator-();

private:
    TDWDate doAdd(unsigned long long in_days) const;
    TDWDate doSubtract(unsigned long long in_days) const;
    void SetInvalid();
};
}
}
