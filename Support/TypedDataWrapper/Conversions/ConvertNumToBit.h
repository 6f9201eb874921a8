#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_int128.h"

#include <sqltypes.h>

#include <cmath>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// The one rule by which a number becomes a bit: 0 and 1 as they are, values
// strictly between 0 and 2 cut down with "FractionalTrunc", everything else
// out of range. The bit is set only when no error is returned.
enum class BitJudgement
{
    Zero,
    One,
    BetweenZeroAndOne,
    BetweenOneAndTwo,
    Negative,
    TwoOrMore,
    NotANumber
};

inline ConversionResult* ApplyBitJudgement(BitJudgement judgement, unsigned char& bit)
{
    switch (judgement)
    {
    case BitJudgement::Zero:
        bit = 0;
        return nullptr;
    case BitJudgement::One:
        bit = 1;
        return nullptr;
    case BitJudgement::BetweenZeroAndOne:
        // The side is that of the original rule, which reports the kept
        // value 0 as lying below the source although it is positive.
        bit = 0;
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_NEGATIVE);
    case BitJudgement::BetweenOneAndTwo:
        bit = 1;
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE);
    case BitJudgement::Negative:
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
    case BitJudgement::TwoOrMore:
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
    case BitJudgement::NotANumber:
        break;
    }
    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

inline BitJudgement JudgeBit(const TDWExactNumericType& value)
{
    if (value < 0)
    {
        return BitJudgement::Negative;
    }
    if (value >= 2)
    {
        return BitJudgement::TwoOrMore;
    }
    if (value == 0)
    {
        return BitJudgement::Zero;
    }
    if (value == 1)
    {
        return BitJudgement::One;
    }
    return (value < 1) ? BitJudgement::BetweenZeroAndOne : BitJudgement::BetweenOneAndTwo;
}

// An exact value judged and, where it stands, set as the bit.
inline ConversionResult* ConvertNumToBit(const TDWExactNumericType& value, unsigned char& bit)
{
    return ApplyBitJudgement(JudgeBit(value), bit);
}

// NaN has no truth value and is refused.
template <typename F> inline BitJudgement JudgeFloatBit(F value)
{
    if (std::isnan(value))
    {
        return BitJudgement::NotANumber;
    }
    if (value >= 2)
    {
        return BitJudgement::TwoOrMore;
    }
    if (value < 0)
    {
        return BitJudgement::Negative;
    }
    if (value == 0)
    {
        return BitJudgement::Zero;
    }
    if (value == 1)
    {
        return BitJudgement::One;
    }
    return (value < 1) ? BitJudgement::BetweenZeroAndOne : BitJudgement::BetweenOneAndTwo;
}

template <typename T> inline BitJudgement JudgeIntegerBit(T value)
{
    static_assert(std::is_integral<T>::value, "integers only");
    if (value < 0)
    {
        return BitJudgement::Negative;
    }
    return (value >= 2) ? BitJudgement::TwoOrMore : (0 == value ? BitJudgement::Zero : BitJudgement::One);
}

// The application's numeric structure, value bytes times ten to the minus
// scale, judged on its 128-bit magnitude without building an exact numeric.
inline BitJudgement JudgeBit(const SQL_NUMERIC_STRUCT& value)
{
    orvex_uint128 magnitude = 0;
    for (int i = SQL_MAX_NUMERIC_LEN - 1; i >= 0; --i)
    {
        magnitude = (magnitude << 8) | value.val[i];
    }
    if (0 == magnitude)
    {
        return BitJudgement::Zero;
    }
    if (0 == value.sign)
    {
        return BitJudgement::Negative;
    }
    if (value.scale <= 0)
    {
        // A whole number times a power of ten: only 1 itself is below 2.
        return ((1 == magnitude) && (0 == value.scale)) ? BitJudgement::One : BitJudgement::TwoOrMore;
    }
    // 10^39 exceeds every 128-bit magnitude: such a value lies below 1.
    if (value.scale > 38)
    {
        return BitJudgement::BetweenZeroAndOne;
    }
    orvex_uint128 unit = 1;
    for (int i = 0; i < value.scale; ++i)
    {
        unit *= 10;
    }
    if (magnitude < unit)
    {
        return BitJudgement::BetweenZeroAndOne;
    }
    if (magnitude == unit)
    {
        return BitJudgement::One;
    }
    return ((magnitude - unit) < unit) ? BitJudgement::BetweenOneAndTwo : BitJudgement::TwoOrMore;
}

} // namespace Support
} // namespace Orvex
