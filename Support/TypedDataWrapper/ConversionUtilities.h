#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;
class IWarningListener;
class SqlData;
class orvex_wstring;

// Turns converters' results into diagnostics, and holds the process-wide
// conversion settings.
class ConversionUtilities
{
public:
    // Posts truncation warnings (codes 7 and 9) to the listener, when there is
    // one, and throws an ErrorException for every other code. Never deletes
    // the result. `column` and `row` are 0 when unknown.
    static void CheckConversionResultUnsafe(
        IWarningListener* listener, const ConversionResult* result, short column, int row);

    // Written once by the driver's start-up from its driver properties, before
    // any connection exists, and only read afterwards.
    static bool s_keepNumstringLeadingZero;
    static bool s_numstringTruncateZero;
    static bool s_padIntervalLeadingField;
    static bool s_keepZeroTimestampFraction;
    static bool s_keepZeroTimeFraction;

    ConversionUtilities() = delete;
};

// Writes the leading field of an interval at the end of `buffer`, its NUL in
// the last character, and returns its first character: the digits of `value`,
// a '-' before them when `isNegative`, and, while s_padIntervalLeadingField
// is set, '0's after the sign up to `leadingPrecision` digits. Throws
// "NumToStrConvFailed" when the digits do not fit and InvalidArgumentException
// when the sign or the padding does not; nothing is written outside the buffer.
char* GetLeadingIntervalField(
    unsigned int value, bool isNegative, unsigned int leadingPrecision, char* buffer,
    unsigned short bufferSize);

// Stores `value` into a character holder that owns its buffer, in the holder's
// encoding, without a terminating NUL; a null string makes the holder NULL and
// leaves its length. UTF-16LE is copied as it is.
void ConvertWStringToSqlData(const orvex_wstring& value, SqlData& target);

} // namespace Support
} // namespace Orvex
