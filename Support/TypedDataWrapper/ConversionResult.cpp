/*
 * Builds the records that describe conversions which failed or lost data. Each factory pairs a
 * message key with a result code through one helper, which adds the component id, and the range
 * and fraction factories then set a specifier on the new record. Nothing is cached or shared, so a
 * caller may change its record freely.
 */
#include "Support/TypedDataWrapper/ConversionResult.h"

#include "Support/ErrorException.h"

namespace Orvex
{
namespace Support
{

namespace
{

ConversionResult* MakeResult(const wchar_t* key, TypeConversionResult code)
{
    return new ConversionResult(orvex_wstring(key), SUPPORT_COMPONENT_ID, code);
}

} // namespace

ConversionResult* ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT()
{
    return MakeResult(L"InvalidDatetimeValue", TCR_INVALID_DATETIME_VALUE);
}

ConversionResult* ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT()
{
    return MakeResult(L"DatetimeFieldOverflow", TCR_DATETIME_FIELD_OVERFLOW);
}

ConversionResult*
ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TypeConversionOverflowSpecifier specifier)
{
    ConversionResult* result = MakeResult(L"NumericValOutOfRange", TCR_NUMERIC_VALUE_OUT_OF_RANGE);
    // The constructor leaves TCOS_NOT_STATED, so the side is filled in here; 300 going into a
    // target that ends at 255 would be TCOS_ABOVE_MAXIMUM.
    result->SetOverflowSpecifier(specifier);
    return result;
}

ConversionResult* ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION()
{
    return MakeResult(L"InvalidMultiFieldIntervalConversion", TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION);
}

ConversionResult* ConversionResult::STRING_TRUNCATION_CONV_RESULT()
{
    // Code 7 marks the warning; the error form below has code 8 and its own key.
    return MakeResult(L"StrRightTrunc", TCR_STRING_RIGHT_TRUNCATION_WARNING);
}

ConversionResult* ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT()
{
    return MakeResult(L"StrRightTruncErr", TCR_STRING_RIGHT_TRUNCATION_ERROR);
}

ConversionResult*
ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TypeConversionFractionalTruncationSpecifier specifier)
{
    ConversionResult* result = MakeResult(L"FractionalTrunc", TCR_FRACTIONAL_TRUNCATION);
    // This holds the value's sign, not the rounding direction: cutting -1.5 to -1 is
    // TCFTS_NEGATIVE although the number grows.
    result->SetFractionalTruncationSpecifier(specifier);
    return result;
}

ConversionResult*
ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TypeConversionOverflowSpecifier specifier)
{
    ConversionResult* result = MakeResult(L"IntervalFieldOverflow", TCR_INTERVAL_FIELD_OVERFLOW);
    result->SetOverflowSpecifier(specifier);
    return result;
}

ConversionResult* ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT()
{
    // Shares code 10 with INTERVAL_FIELD_OVERFLOW_CONV_RESULT, so the message key is what tells
    // the two apart; the overflow side stays unstated.
    return MakeResult(L"InvalidLeadingPrecision", TCR_INTERVAL_FIELD_OVERFLOW);
}

ConversionResult* ConversionResult::INVALID_CHAR_VAL_FOR_CAST()
{
    return MakeResult(L"InvalidCharValForCast", TCR_INVALID_CHARACTER_VALUE_FOR_CAST);
}

} // namespace Support
} // namespace Orvex
