#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"

#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex
{
namespace Support
{
namespace
{
    // A 16-word register holds at most 73 decimal digits; scaling a non-zero
    // value by more than this always overflows, and a zero by any amount
    // stays zero.
    constexpr std::int32_t MAX_SCALING_DIGITS = 80;
    // The exponents a register can hold.
    constexpr std::int32_t MAX_SCALE = 8191;

    bool IsZero(const NumRegister& in_register)
    {
        return 2 == NumCompareRegisterToZero(&in_register);
    }

    // Cuts the in_digits lowest digits, four at a time; true when one was not zero.
    bool DropDigits(NumRegister& io_magnitude, std::int32_t in_digits)
    {
        static constexpr std::uint16_t DIVISORS[5] = {1, 10, 100, 1000, 10000};
        bool lostNonZero = false;
        while ((0 < in_digits) && !IsZero(io_magnitude))
        {
            const std::int32_t step = (4 < in_digits) ? 4 : in_digits;
            std::uint16_t remainder = 0;
            DivideRegisterByScalar(&io_magnitude, DIVISORS[step], &remainder);
            lostNonZero = lostNonZero || (0 != remainder);
            in_digits -= step;
        }
        return lostNonZero;
    }
}

bool ExactNumericFitting::IsNegative(const NumRegister& in_register)
{
    return 1 == NumCompareRegisterToZero(&in_register);
}

ConversionResult* ExactNumericFitting::OutOfRange(bool in_negative)
{
    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(in_negative ? TCOS_BELOW_MINIMUM : TCOS_ABOVE_MAXIMUM);
}

std::int32_t ExactNumericFitting::CountDigits(const NumRegister& in_magnitude)
{
    NumRegister work = in_magnitude;
    std::int32_t digits = 0;
    while (!IsZero(work))
    {
        std::uint16_t remainder = 0;
        DivideRegisterByScalar(&work, 10000, &remainder);
        if (IsZero(work))
        {
            digits += (remainder >= 1000) ? 4 : (remainder >= 100) ? 3 : (remainder >= 10) ? 2 : 1;
        }
        else
        {
            digits += 4;
        }
    }
    return digits;
}

ConversionResult* ExactNumericFitting::Fit(
    NumRegister& io_magnitude,
    std::int32_t in_scale,
    std::int32_t in_precision,
    bool in_negative)
{
    if ((in_scale < -MAX_SCALE) || (MAX_SCALE < in_scale))
    {
        return OutOfRange(in_negative);
    }
    const std::int32_t surplus = -static_cast<std::int32_t>(io_magnitude.m_exponent) - in_scale;
    bool truncated = false;
    if (0 < surplus)
    {
        truncated = DropDigits(io_magnitude, surplus);
        io_magnitude.m_exponent = static_cast<std::int16_t>(-in_scale);
    }
    else if (surplus < 0)
    {
        if (IsZero(io_magnitude))
        {
            io_magnitude.m_exponent = static_cast<std::int16_t>(-in_scale);
        }
        else if ((-surplus > MAX_SCALING_DIGITS) ||
                 (ExpandRegisterScale(&io_magnitude, static_cast<std::uint16_t>(-surplus)), 0 != io_magnitude.m_status))
        {
            return OutOfRange(in_negative);
        }
    }
    // The precision counts the digits of the integer the value is stored as at
    // the target's scale, so a value that needs more digits than the target has
    // is refused however it was declared.
    if (CountDigits(io_magnitude) > in_precision)
    {
        return OutOfRange(in_negative);
    }
    return truncated ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(in_negative ? TCFTS_NEGATIVE : TCFTS_POSITIVE)
                     : nullptr;
}
}
}
