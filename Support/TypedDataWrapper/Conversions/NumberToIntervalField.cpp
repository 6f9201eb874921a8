/*
 * Splits an exact numeric into the sign, whole part and fraction of a one-field interval.
 * LoadNumeric brings an application's numeric structure into the internal type, ConvertNumeric
 * fills an IntervalFieldValue from it, and Report turns the returned fit into a diagnostic or
 * null. Callers must look at the fit first, because m_whole is set only for IFF_FITS and
 * IFF_FRACTION_CUT.
 */
#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/numarith.h"

namespace Orvex {
namespace Support {

IntervalFieldFit NumberToIntervalField::ConvertNumeric(const TDWExactNumericType& value,
    SQLULEN leadingPrecision,
    bool hasFractionField,
    short secondsPrecision,
    IntervalFieldValue& out)
{
    // Taken from the value itself, so -0.5 still gives a negative interval although its whole part
    // is 0.
    out.m_isNegative = value < 0;
    out.m_fraction = 0;
    if (hasFractionField && !IsSecondsPrecision(secondsPrecision))
    {
        return IFF_NO_VALUE;
    }
    // Tested first: negating a value whose status is set would throw.
    if (!value.IsValid())
    {
        return IFF_OVERFLOW;
    }
    TDWExactNumericType magnitude(value);
    if (out.m_isNegative)
    {
        magnitude.Negate();
    }
    bool outOfRange = false;
    const unsigned int whole = magnitude.GetUInt32(outOfRange);
    // Fits adds the 999,999,999 limit and the leading precision: 123 with a leading precision of 2
    // overflows.
    if (outOfRange || !Fits(whole, leadingPrecision))
    {
        return IFF_OVERFLOW;
    }
    out.m_whole = whole;
    if (!hasFractionField)
    {
        return magnitude.HasFraction() ? IFF_FRACTION_CUT : IFF_FITS;
    }
    const int exponent = magnitude.GetRegister().m_exponent;
    if (0 <= exponent)
    {
        return IFF_FITS;
    }
    // The digits come off the register from the last one; those within the
    // seconds precision make the fraction.
    const unsigned int scale = static_cast<unsigned int>(-exponent);
    const unsigned int precision = static_cast<unsigned int>(secondsPrecision);
    NumRegister digits = magnitude.GetRegister();
    std::uint32_t fraction = 0;
    unsigned int kept = 0;
    // For 12.345 at precision 2 the digits come as 5, 4, 3: the 5 is dropped, 4 adds 4 and 3 adds
    // 30, giving 34. Stopping after scale digits keeps the whole part out.
    for (unsigned int position = scale; 0 < position; --position)
    {
        std::uint16_t digit = 0;
        DivideRegisterByScalar(&digits, 10, &digit);
        if (position <= precision)
        {
            fraction += digit * static_cast<std::uint32_t>(orvex_pow10(kept));
            ++kept;
        }
    }
    // Pads a short fraction to the full precision: 1.5 at precision 6 gives 5 * 10^5 = 500000.
    out.m_fraction = fraction * static_cast<std::uint32_t>(orvex_pow10(precision - kept));
    return (precision < scale) ? IFF_FRACTION_CUT : IFF_FITS;
}

ConversionResult* NumberToIntervalField::LoadNumeric(SqlCData& source, TDWExactNumericType& value)
{
    const SQL_NUMERIC_STRUCT numeric = ReadValue<SQL_NUMERIC_STRUCT>(source);
    return CExactNumToSENExactNumCvt::ConvertNumeric(&numeric, numeric.scale, &value, nullptr);
}

ConversionResult* NumberToIntervalField::Report(IntervalFieldFit fit, bool isNegative)
{
    switch (fit)
    {
        case IFF_FITS:
            break;
        case IFF_FRACTION_CUT:
            return IntervalConversionResults::FractionCut(isNegative);
        case IFF_OVERFLOW:
            return IntervalConversionResults::FieldOverflow(isNegative);
        case IFF_NO_VALUE:
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
    }
    return nullptr;
}

} // namespace Support
} // namespace Orvex
