/*
 * Maps the sign flag to the specifier of a new result; the caller decides that an overflow or cut
 * happened, as no value is examined here.
 */
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"

#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex {
namespace Support {

ConversionResult* IntervalConversionResults::FieldOverflow(bool isNegative)
{
    return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(isNegative ? TCOS_BELOW_MINIMUM : TCOS_ABOVE_MAXIMUM);
}

ConversionResult* IntervalConversionResults::FractionCut(bool isNegative)
{
    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(isNegative ? TCFTS_NEGATIVE : TCFTS_POSITIVE);
}

} // namespace Support
} // namespace Orvex
