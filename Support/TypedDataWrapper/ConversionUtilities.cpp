/*
 * Turns a conversion result into a posted warning or a thrown ErrorException, formats the leading
 * field of an interval, and stores wide strings in SQL character holders. In the result check, the
 * code is range-tested first and then switched on: truncation warnings return to the caller, other
 * codes throw, and ErrorStateOf supplies the diagnostic state for codes without a case of their
 * own. The interval and string functions are independent of that check. The interval function
 * reads the padding setting defined here, so that setting must have its final value before
 * conversions run.
 */
#include "Support/TypedDataWrapper/ConversionUtilities.h"

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/NumberConverter.h"
#include "Support/WideStringConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <cstring>
#include <vector>

namespace Orvex {
namespace Support {

// The values in force until start-up changes them. They are plain bools without a lock, so they
// must be final before several threads convert.
bool ConversionUtilities::s_keepNumstringLeadingZero = false;
bool ConversionUtilities::s_numstringTruncateZero = true;
bool ConversionUtilities::s_padIntervalLeadingField = false;
bool ConversionUtilities::s_keepZeroTimestampFraction = false;
bool ConversionUtilities::s_keepZeroTimeFraction = false;

namespace {

const char* const SOURCE_PATH = "TypedDataWrapper/ConversionUtilities";

// [column, row] with "Unknown" for a position of 0.
std::vector<orvex_wstring> PositionParams(short column, int row)
{
    const orvex_wstring unknown(L"Unknown");
    return {0 == column ? unknown : TDWErrorUtilities::DecimalText(column),
            0 == row ? unknown : TDWErrorUtilities::DecimalText(row)};
}

// Codes not listed fall to the general state DIAG_HY000, so a new code that needs its own state
// must be added here.
DiagState ErrorStateOf(std::int32_t code)
{
    switch (code)
    {
        case TCR_INVALID_DATETIME_FORMAT:
        case TCR_INVALID_DATETIME_VALUE:
            return DIAG_22007;
        case TCR_DATETIME_FIELD_OVERFLOW:
            return DIAG_22008;
        case TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION:
            return DIAG_07006;
        case TCR_STRING_RIGHT_TRUNCATION_ERROR:
            return DIAG_22001;
        case TCR_INTERVAL_FIELD_OVERFLOW:
            return DIAG_22015;
        case TCR_INVALID_CHARACTER_VALUE_FOR_CAST:
            return DIAG_22018;
        case TCR_MEMORY_ERROR:
            return DIAG_HY013;
        default:
            return DIAG_HY000;
    }
}

} // namespace

void ConversionUtilities::CheckConversionResultUnsafe(
    IWarningListener* listener, const ConversionResult* result, short column, int row)
{
    const std::int32_t code = result->GetCode();
    // The unsigned cast lets one comparison refuse both ends of the range: -1 becomes 4294967295
    // and fails like a code that is too large. TCR_CUSTOM_STATE is taken as the highest valid
    // code, so a code numbered above it would be refused here.
    if (static_cast<std::uint32_t>(code) > TCR_CUSTOM_STATE)
    {
        TDWErrorUtilities::ThrowDataConvAlgorithmError();
    }
    const orvex_wstring& key = result->GetMsgKey();
    const std::int32_t component = result->GetComponentId();
    switch (code)
    {
        // A warning nobody listens for is dropped rather than dereferencing
        // a null listener.
        case TCR_STRING_RIGHT_TRUNCATION_WARNING:
            if (nullptr != listener)
            {
                listener->PostWarning(DIAG_01004, component, key, row, column);
            }
            return;
        case TCR_FRACTIONAL_TRUNCATION:
            if (nullptr != listener)
            {
                listener->PostWarning(DIAG_01S07, component, key, row, column);
            }
            return;
        case TCR_NUMERIC_VALUE_OUT_OF_RANGE:
            // The message parameters go column first, while the trailing position arguments go row
            // first.
            throw ErrorException(DIAG_22003, component, key, PositionParams(column, row), row, column);
        case TCR_CUSTOM_STATE:
            // A custom result brings its own state. Only this message key is given the column and
            // row as parameters; other keys are thrown without them.
            if (key == orvex_wstring(L"NumericValOutOfRange"))
            {
                throw ErrorException(
                    result->GetSqlState(), component, key, PositionParams(column, row), row, column);
            }
            throw ErrorException(result->GetSqlState(), component, key, row, column);
        default:
            throw ErrorException(ErrorStateOf(code), component, key, row, column);
    }
}

// The text is built from right to left. With 42, negative, precision 4, padding on and a
// 12-character buffer, the NUL is at index 11 and the digits start at 9; two zeros move the start
// to 7 and the sign to 6, giving "-0042".
char* GetLeadingIntervalField(
    unsigned int value, bool isNegative, unsigned int leadingPrecision, char* buffer,
    unsigned short bufferSize)
{
    char* first = NumberConverter::ConvertToString<unsigned int>(value, bufferSize, buffer);
    const std::size_t digits = static_cast<std::size_t>(buffer + bufferSize - 1 - first);
    // The comparison comes before the subtraction because both are unsigned: a value with more
    // digits than the precision would otherwise wrap to a huge count. Such a value keeps all its
    // digits.
    const std::size_t zeros = ConversionUtilities::s_padIntervalLeadingField && digits < leadingPrecision
                                  ? leadingPrecision - digits
                                  : 0;
    // Checked before anything is written in front of the digits: the room
    // left is the part of the buffer before them.
    const std::size_t needed = zeros + (isNegative ? 1 : 0);
    // With a 5-character buffer, 42 starts at index 2; two zeros and a sign need 3 places, so the
    // call throws.
    if (needed > static_cast<std::size_t>(first - buffer))
    {
        ORVEX_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Zeros go in before the sign so that the sign ends up in front of them.
    first -= zeros;
    std::memset(first, '0', zeros);
    if (isNegative)
    {
        *--first = '-';
    }
    return first;
}

void ConvertWStringToSqlData(const orvex_wstring& value, SqlData& target)
{
    if (value.IsNull())
    {
        target.SetNull(true);
        return;
    }
    target.SetNull(false);
    const EncodingType encoding = target.GetMetadata()->GetEncoding();
    if (ENC_UTF_16LE == encoding)
    {
        const int length = value.GetLengthInBytes();
        // The holder is sized before its buffer is fetched, so the pointer used for the copy
        // belongs to the new length.
        target.SetLength(static_cast<unsigned int>(length));
        // An empty string copies nothing but still leaves a non-NULL value of length 0, distinct
        // from a null string.
        if (0 < length)
        {
            std::memcpy(target.GetBuffer(), value.GetConstBuffer(), static_cast<std::size_t>(length));
        }
        return;
    }
    IWStringConverter& converter = WideStringConverter::GetProcessConverter();
    const int length = converter.GetLengthAsEncoding(value, encoding);
    target.SetLength(static_cast<unsigned int>(length));
    // The buffer has exactly the measured size, so nothing is cut off.
    bool truncated = false;
    converter.ConvertFromWString(
        value, static_cast<unsigned char*>(target.GetBuffer()), length, encoding, truncated);
}

} // namespace Support
} // namespace Orvex
