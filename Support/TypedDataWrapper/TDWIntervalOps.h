#pragma once
// The operations that every interval value type shares, written once over the
// shape that each type declares: its 32-bit fields (leading field first, then
// the fraction when it has one), the units of its whole fields in its
// smallest unit, its separators, its value error and the few rules on which
// the interval families differ.
//
// All arithmetic runs on the total magnitude in the smallest unit (and the
// fraction in units of 10^-p beside it), in 64-bit or wider arithmetic, and is
// narrowed back into the 32-bit fields only after the result is known to fit.

#include "Support/TypedDataWrapper/ConvertSlices.h"
#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"
#include "Support/orvex_int128.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Orvex
{
namespace Support
{
/// One second in fraction units, indexed by the seconds precision 0 to 9.
inline constexpr unsigned int FRACTIONS_PER_SECOND_PREC[10] = {
    1U,
    10U,
    100U,
    1000U,
    10000U,
    100000U,
    1000000U,
    10000000U,
    100000000U,
    1000000000U,
};

template <class I>
struct TDWIntervalOps
{
    static constexpr unsigned WHOLE = I::WHOLE_FIELDS;
    static constexpr bool HAS_FRACTION = I::HAS_FRACTION;
    static constexpr unsigned ALL = WHOLE + (HAS_FRACTION ? 1 : 0);
    static constexpr unsigned SEPARATOR_COUNT = sizeof(I::SEPARATORS) - 1;
    /// The text separators after each field but the last, "." before a fraction.
    static constexpr const char* SEPARATORS = I::SEPARATORS;
    static constexpr uint64_t LEADING_MAX = 999999999;
    static constexpr uint64_t FIELD_MAX = 4294967295ULL;

    static_assert(SEPARATOR_COUNT + 1 == ALL, "one separator between every two fields");

    // The one-field types (a count, or SECOND) hold their whole total in one
    // 32-bit field, so the whole part of an exact product is read as a 32-bit
    // number; a plain count reads its exact quotient that way too.
    static constexpr bool EXACT_PRODUCT_WHOLE_32 = (1 == WHOLE);
    static constexpr bool IS_COUNT = (1 == WHOLE) && !HAS_FRACTION;

    using Wide = orvex_uint128;

    /// A value as its total magnitude in the smallest whole unit, its
    /// fraction and its sign.
    struct Magnitude
    {
        uint64_t m_total;
        uint64_t m_fraction;
        bool m_isNegative;
    };

    // Fields --------------------------------------------------------------

    static unsigned int Field(const I& in_value, unsigned in_index)
    {
        return in_value.*(I::FIELDS[in_index]);
    }

    static void SetField(I& io_value, unsigned in_index, unsigned int in_field)
    {
        io_value.*(I::FIELDS[in_index]) = in_field;
    }

    static bool& Sign(I& io_value)
    {
        return io_value.*(I::SIGN);
    }

    static bool Sign(const I& in_value)
    {
        return in_value.*(I::SIGN);
    }

    static bool AllZero(const I& in_value)
    {
        for (unsigned i = 0; i < ALL; ++i)
        {
            if (0 != Field(in_value, i))
            {
                return false;
            }
        }
        return true;
    }

    static void SetInvalid(I& io_value)
    {
        for (unsigned i = 0; i < ALL; ++i)
        {
            SetField(io_value, i, 4294967295U);
        }
    }

    /// Bound of whole field i (i >= 1): the number of its units in one unit
    /// of the field before it.
    static constexpr uint64_t FieldBound(unsigned in_index)
    {
        return I::UNITS[in_index - 1] / I::UNITS[in_index];
    }

    static bool IsValid(const I& in_value)
    {
        if (LEADING_MAX < Field(in_value, 0))
        {
            return false;
        }
        for (unsigned i = 1; i < WHOLE; ++i)
        {
            if (FieldBound(i) <= Field(in_value, i))
            {
                return false;
            }
        }
        return true;
    }

    /// The static check of the conversion kernels: also the fraction below 10^9.
    static bool Validate(const unsigned int (&in_fields)[ALL])
    {
        if (LEADING_MAX < in_fields[0])
        {
            return false;
        }
        for (unsigned i = 1; i < WHOLE; ++i)
        {
            if (FieldBound(i) <= in_fields[i])
            {
                return false;
            }
        }
        return !HAS_FRACTION || (in_fields[ALL - 1] < 1000000000U);
    }

    // Order ---------------------------------------------------------------

    static bool Equal(const I& in_left, const I& in_right)
    {
        if (Sign(in_left) != Sign(in_right))
        {
            return false;
        }
        for (unsigned i = 0; i < ALL; ++i)
        {
            if (Field(in_left, i) != Field(in_right, i))
            {
                return false;
            }
        }
        return true;
    }

    /// Field by field from the leading field down; among negative values the
    /// larger magnitude is the smaller value.
    static bool Less(const I& in_left, const I& in_right)
    {
        if (Sign(in_left) != Sign(in_right))
        {
            return Sign(in_left);
        }
        for (unsigned i = 0; i < ALL; ++i)
        {
            const unsigned int left = Field(in_left, i);
            const unsigned int right = Field(in_right, i);
            if (left != right)
            {
                return Sign(in_left) ? (right < left) : (left < right);
            }
        }
        return false;
    }

    static void Negate(I& io_value)
    {
        Sign(io_value) = !Sign(io_value);
        if (I::ZERO_ALWAYS_POSITIVE && AllZero(io_value))
        {
            Sign(io_value) = false;
        }
    }

    // Text ----------------------------------------------------------------

    /// Formats fields given in 64 bits, so that an error can show a result
    /// that does not fit the value's fields. A negative precision means the
    /// number of digits of the fraction.
    static std::string Format(const uint64_t (&in_fields)[ALL], bool in_isNegative, int in_precision)
    {
        std::string text;
        text.reserve(40);
        if (in_isNegative)
        {
            text.push_back('-');
        }
        TDWTextFields::AppendPadded(text, in_fields[0], 1);
        for (unsigned i = 1; i < WHOLE; ++i)
        {
            text.push_back(I::SEPARATORS[i - 1]);
            TDWTextFields::AppendPadded(text, in_fields[i], 2);
        }
        if (HAS_FRACTION && (0 != in_fields[ALL - 1]))
        {
            const uint64_t fraction = in_fields[ALL - 1];
            const unsigned digits = TDWTextFields::DigitCount(fraction);
            const unsigned precision = (in_precision < 0) ? digits : ((9 < in_precision) ? 9U : static_cast<unsigned>(in_precision));
            text.push_back('.');
            if (digits <= precision)
            {
                TDWTextFields::AppendPadded(text, fraction, precision);
            }
            else
            {
                std::string all;
                TDWTextFields::AppendPadded(all, fraction, 1);
                text.append(all, 0, precision);
            }
        }
        return text;
    }

    static std::string ToString(const I& in_value, int in_precision)
    {
        uint64_t fields[ALL];
        for (unsigned i = 0; i < ALL; ++i)
        {
            fields[i] = Field(in_value, i);
        }
        return Format(fields, Sign(in_value), in_precision);
    }

    enum class ParseMode
    {
        // Leading-precision and fraction-digit checks; the fraction is scaled
        // to units of 10^-precision.
        Full,
        // No precision checks; the fraction is the number its digits spell,
        // since without a precision there is no unit to scale it to.
        Short
    };

    /// Parses [+|-] and the fields with their separators; see ParseMode.
    static void Parse(
        I& io_value,
        const char* in_text,
        size_t in_length,
        unsigned in_leadingPrecision,
        unsigned in_fractionPrecision,
        ParseMode in_mode,
        bool in_throwOnError)
    {
        Sign(io_value) = false;
        const char* rest = (nullptr == in_text) ? "" : in_text;
        size_t length = (nullptr == in_text) ? 0 : in_length;
        if ((0 < length) && (('-' == rest[0]) || ('+' == rest[0])))
        {
            Sign(io_value) = ('-' == rest[0]);
            ++rest;
            --length;
        }

        size_t separators[SEPARATOR_COUNT + 1] = {};
        unsigned found = 0;
        for (size_t pos = 0; (pos < length) && ('\0' != rest[pos]) && (found < SEPARATOR_COUNT); ++pos)
        {
            if (I::SEPARATORS[found] == rest[pos])
            {
                separators[found++] = pos;
            }
        }
        const unsigned required = ((ParseMode::Short == in_mode) && I::SHORT_PARSE_NEEDS_POINT) ?
            SEPARATOR_COUNT : I::REQUIRED_SEPARATORS;
        unsigned int* fields[ALL];
        for (unsigned i = 0; i < ALL; ++i)
        {
            fields[i] = &(io_value.*(I::FIELDS[i]));
        }
        if ((0 == length) || ('\0' == rest[0]) || (found < required) ||
            !ConvertSlices<ALL>(rest, length, separators, found, fields))
        {
            Reject(io_value, I::VALUE_ERROR, ErrorText(rest, length), in_throwOnError);
            return;
        }
        if ((ParseMode::Full == in_mode) && (orvex_pow10<unsigned int>(in_leadingPrecision) <= Field(io_value, 0)))
        {
            Reject(io_value, SI_ERR_LEADING_PRECISION_EXCEEDED, DecimalText(in_leadingPrecision), in_throwOnError);
            return;
        }
        if (HAS_FRACTION && (ParseMode::Full == in_mode) && (SEPARATOR_COUNT == found))
        {
            const size_t digits = length - separators[SEPARATOR_COUNT - 1] - 1;
            if (in_fractionPrecision < digits)
            {
                Reject(io_value, SI_ERR_FRACTIONAL_PRECISION_EXCEEDED, DecimalText(in_fractionPrecision), in_throwOnError);
                return;
            }
            // Below 10^digits, so the scaled fraction stays below 10^precision <= 10^9.
            SetField(io_value, ALL - 1, static_cast<unsigned int>(
                Field(io_value, ALL - 1) * orvex_pow10<unsigned int>(static_cast<unsigned int>(in_fractionPrecision - digits))));
        }
        if (in_throwOnError && !IsValid(io_value))
        {
            TDWErrors::Throw(I::VALUE_ERROR, I::RANGE_ERROR_SHOWS_VALUE ? ToString(io_value, -1) : ErrorText(rest, length));
        }
        if (AllZero(io_value))
        {
            Sign(io_value) = false;
        }
    }

    // Arithmetic ----------------------------------------------------------

    static uint64_t FractionUnit(int in_precision)
    {
        if (!HAS_FRACTION)
        {
            return 1;
        }
        const unsigned precision = (in_precision < 0) ? 0U : ((9 < in_precision) ? 9U : static_cast<unsigned>(in_precision));
        return FRACTIONS_PER_SECOND_PREC[precision];
    }

    static Magnitude Load(const I& in_value)
    {
        uint64_t total = 0;
        for (unsigned i = 0; i < WHOLE; ++i)
        {
            total += static_cast<uint64_t>(Field(in_value, i)) * I::UNITS[i];
        }
        return Magnitude{total, HAS_FRACTION ? Field(in_value, ALL - 1) : 0, Sign(in_value)};
    }

    /// Splits a total into 64-bit fields (the leading field is not reduced).
    static void Split(uint64_t in_total, uint64_t in_fraction, uint64_t (&out_fields)[ALL])
    {
        out_fields[0] = in_total / I::UNITS[0];
        for (unsigned i = 1; i < WHOLE; ++i)
        {
            out_fields[i] = (in_total % I::UNITS[i - 1]) / I::UNITS[i];
        }
        if (HAS_FRACTION)
        {
            out_fields[ALL - 1] = in_fraction;
        }
    }

    /// The value of the fields; throws "IntervalArithOverflow" with the
    /// operator's text when the leading field exceeds in_leadingLimit, which
    /// is never above what the 32-bit field holds.
    static I Store(uint64_t in_total, uint64_t in_fraction, bool in_isNegative, uint64_t in_leadingLimit, const char* in_operator)
    {
        uint64_t fields[ALL];
        Split(in_total, in_fraction, fields);
        if ((in_leadingLimit < fields[0]) || (FIELD_MAX < in_fraction))
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string(in_operator));
        }
        I result;
        for (unsigned i = 0; i < ALL; ++i)
        {
            SetField(result, i, static_cast<unsigned int>(fields[i]));
        }
        Sign(result) = in_isNegative && !AllZero(result);
        return result;
    }

    /// Signed magnitude in fraction units: total * U + fraction.
    static orvex_int128 Signed(const Magnitude& in_value, uint64_t in_unit)
    {
        const orvex_int128 magnitude = static_cast<orvex_int128>(static_cast<Wide>(in_value.m_total) * in_unit + in_value.m_fraction);
        return in_value.m_isNegative ? -magnitude : magnitude;
    }

    static Magnitude SumMagnitudes(const I& in_left, const I& in_right, uint64_t in_unit, bool in_flipRight, bool& out_opposite)
    {
        Magnitude left = Load(in_left);
        Magnitude right = Load(in_right);
        right.m_isNegative = (right.m_isNegative != in_flipRight);
        out_opposite = (left.m_isNegative != right.m_isNegative);
        const orvex_int128 sum = Signed(left, in_unit) + Signed(right, in_unit);
        const Wide magnitude = static_cast<Wide>((sum < 0) ? -sum : sum);
        Magnitude result;
        result.m_total = static_cast<uint64_t>(magnitude / in_unit);
        result.m_fraction = static_cast<uint64_t>(magnitude % in_unit);
        result.m_isNegative = (sum < 0) || ((0 == sum) && !out_opposite && left.m_isNegative) ||
                              ((0 == sum) && out_opposite && right.m_isNegative);
        return result;
    }

    /// The sum or difference through the validating construction: a leading
    /// field above 999,999,999 throws the type's value error with the result.
    static I Sum(const I& in_left, const I& in_right, int in_precision, bool in_subtract)
    {
        bool opposite = false;
        const Magnitude sum = SumMagnitudes(in_left, in_right, FractionUnit(in_precision), in_subtract, opposite);
        uint64_t fields[ALL];
        Split(sum.m_total, sum.m_fraction, fields);
        if (LEADING_MAX < fields[0])
        {
            TDWErrors::Throw(I::VALUE_ERROR, Format(fields, sum.m_isNegative, -1));
        }
        return Store(sum.m_total, sum.m_fraction, sum.m_isNegative, LEADING_MAX, "+");
    }

    /// The accumulator of SUM and AVG: no bound of 999,999,999, but a sum that
    /// the 32-bit leading field cannot hold throws "IntervalArithOverflow".
    static void SumInPlace(I& io_left, const I& in_right)
    {
        bool opposite = false;
        const Magnitude sum = SumMagnitudes(io_left, in_right, FractionUnit(9), false, opposite);
        const bool zero = (0 == sum.m_total) && (0 == sum.m_fraction);
        const bool negative = zero ?
            (!I::ZERO_ALWAYS_POSITIVE && (opposite ? Sign(in_right) : Sign(io_left))) : sum.m_isNegative;
        io_left = Store(sum.m_total, sum.m_fraction, false, FIELD_MAX, "+");
        Sign(io_left) = negative;
    }

    static void CheckOperand(const I& in_value, const char* in_operator)
    {
        if (I::PRODUCT_CHECKS_OPERAND && !IsValid(in_value))
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string(in_operator));
        }
    }

    static I Product(const Wide& in_total, const Wide& in_fraction, uint64_t in_unit, bool in_isNegative)
    {
        const Wide total = in_total + in_fraction / in_unit;
        if (static_cast<Wide>(LEADING_MAX) * I::UNITS[0] + (I::UNITS[0] - 1) < total)
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string("*"));
        }
        return Store(static_cast<uint64_t>(total), static_cast<uint64_t>(in_fraction % in_unit), in_isNegative, LEADING_MAX, "*");
    }

    static I MultiplyUnsigned(const I& in_value, uint64_t in_factor, bool in_flip, int in_precision)
    {
        CheckOperand(in_value, "*");
        const Magnitude value = Load(in_value);
        const uint64_t unit = FractionUnit(in_precision);
        return Product(static_cast<Wide>(value.m_total) * in_factor, static_cast<Wide>(value.m_fraction) * in_factor,
            unit, value.m_isNegative != in_flip);
    }

    static I MultiplyDouble(const I& in_value, double in_factor, int in_precision)
    {
        CheckOperand(in_value, "*");
        const Magnitude value = Load(in_value);
        const double unit = static_cast<double>(FractionUnit(in_precision));
        const double factor = std::fabs(in_factor);
        const double product = static_cast<double>(value.m_total) * factor;
        double whole = std::trunc(product);
        double fraction = 0.0;
        if (HAS_FRACTION)
        {
            const double rest = std::trunc((product - whole) * unit);
            fraction = std::trunc(static_cast<double>(value.m_fraction) * factor + rest);
            if (std::isfinite(fraction) && (unit <= fraction))
            {
                whole += std::trunc(fraction / unit);
                fraction = std::fmod(fraction, unit);
            }
        }
        // Every test is made on the double, before anything is narrowed.
        // A count is bounded before its fraction is cut off, the other types by their leading field.
        const bool beyond = IS_COUNT ? !(product <= static_cast<double>(LEADING_MAX)) :
                                       !(whole < static_cast<double>((LEADING_MAX + 1) * I::UNITS[0]));
        if (!std::isfinite(whole) || !std::isfinite(fraction) || beyond || !(fraction >= 0.0))
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string("*"));
        }
        return Store(static_cast<uint64_t>(whole), static_cast<uint64_t>(fraction),
            value.m_isNegative != (in_factor < 0), LEADING_MAX, "*");
    }

    static I DivideUnsigned(const I& in_value, uint64_t in_divisor, bool in_flip, int in_precision)
    {
        const Magnitude value = Load(in_value);
        const uint64_t unit = FractionUnit(in_precision);
        uint64_t quotient = value.m_total / in_divisor;
        uint64_t fraction = 0;
        if (HAS_FRACTION)
        {
            const Wide rest = static_cast<Wide>(value.m_total % in_divisor) * unit + value.m_fraction;
            const Wide scaled = rest / in_divisor;
            quotient += static_cast<uint64_t>(scaled / unit);
            fraction = static_cast<uint64_t>(scaled % unit);
        }
        return Store(quotient, fraction, value.m_isNegative != in_flip, FIELD_MAX, "/");
    }

    static I DivideDouble(const I& in_value, double in_divisor, int in_precision)
    {
        const Magnitude value = Load(in_value);
        const uint64_t unit = FractionUnit(in_precision);
        const double divisor = std::fabs(in_divisor);
        const double total = static_cast<double>(value.m_total);
        double whole = std::trunc(total / divisor);
        double fraction = 0.0;
        if (HAS_FRACTION)
        {
            fraction = std::trunc((static_cast<double>(value.m_fraction) + std::fmod(total, divisor) * static_cast<double>(unit)) / divisor);
            if (std::isfinite(fraction) && (static_cast<double>(unit) <= fraction))
            {
                whole += std::trunc(fraction / static_cast<double>(unit));
                fraction = std::fmod(fraction, static_cast<double>(unit));
            }
        }
        // A divisor below 1 can multiply the value far beyond the fields; test before narrowing.
        const double limit = static_cast<double>(FIELD_MAX + 1) * static_cast<double>(I::UNITS[0]);
        if (!std::isfinite(whole) || !std::isfinite(fraction) || !(whole < limit) || !(fraction >= 0.0))
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string("/"));
        }
        return Store(static_cast<uint64_t>(whole), static_cast<uint64_t>(fraction), value.m_isNegative != (in_divisor < 0), FIELD_MAX, "/");
    }

    /// The exact rule: the value (with its fraction) times the factor, exactly;
    /// whole parts taken by GetUInt64 and GetUInt32.
    static I Multiply(const I& in_value, const TDWExactNumericType& in_factor, int in_precision)
    {
        const Magnitude value = Load(in_value);
        const uint64_t unit = FractionUnit(in_precision);
        TDWExactNumericType product(static_cast<unsigned long long>(value.m_total));
        if (HAS_FRACTION)
        {
            // Exact: one fraction unit is a power of ten of at most 10^-9.
            product += TDWExactNumericType(static_cast<unsigned long long>(value.m_fraction)) /
                       TDWExactNumericType(static_cast<unsigned long long>(unit));
        }
        product *= in_factor;
        const bool flip = product < 0;
        if (flip)
        {
            product.Negate();
        }
        const uint64_t whole = EXACT_PRODUCT_WHOLE_32 ? product.GetUInt32() : product.GetUInt64();
        uint64_t fraction = 0;
        if (HAS_FRACTION)
        {
            fraction = ((product - TDWExactNumericType(static_cast<unsigned long long>(whole))) *
                        TDWExactNumericType(static_cast<unsigned long long>(unit))).GetUInt32();
        }
        CheckOperand(in_value, "*");
        if (IS_COUNT && (TDWExactNumericType(static_cast<unsigned long long>(LEADING_MAX)) < product))
        {
            TDWErrors::Throw(SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string("*"));
        }
        return Product(whole, fraction, unit, value.m_isNegative != flip);
    }

    /// The exact quotient of the value (with its fraction), truncated. The
    /// whole and the fraction are taken from the one quotient, so that a
    /// divisor below 1 cannot push the fraction past 32 bits. A whole part
    /// beyond its integer throws the exact type's "TDWNumericOutOfRangeError".
    static I Divide(const I& in_value, const TDWExactNumericType& in_divisor, int in_precision)
    {
        const Magnitude value = Load(in_value);
        const uint64_t unit = FractionUnit(in_precision);
        TDWExactNumericType divisor(in_divisor);
        const bool flip = divisor < 0;
        if (flip)
        {
            divisor.Negate();
        }
        TDWExactNumericType quotient(static_cast<unsigned long long>(value.m_total));
        if (HAS_FRACTION)
        {
            quotient += TDWExactNumericType(static_cast<unsigned long long>(value.m_fraction)) /
                        TDWExactNumericType(static_cast<unsigned long long>(unit));
        }
        quotient /= divisor;
        const uint64_t whole = IS_COUNT ? quotient.GetUInt32() : quotient.GetUInt64();
        uint64_t fraction = 0;
        if (HAS_FRACTION)
        {
            fraction = ((quotient - TDWExactNumericType(static_cast<unsigned long long>(whole))) *
                        TDWExactNumericType(static_cast<unsigned long long>(unit))).GetUInt32();
        }
        return Store(whole, fraction, value.m_isNegative != flip, FIELD_MAX, "/");
    }

    /// Dispatches a machine number to the signed, unsigned or floating rule.
    template <typename X>
    static I Multiply(const I& in_value, X in_factor, int in_precision)
    {
        static_assert(std::is_arithmetic<X>::value && !std::is_same<X, bool>::value, "a number is required");
        if constexpr (std::is_floating_point<X>::value)
        {
            return MultiplyDouble(in_value, static_cast<double>(in_factor), in_precision);
        }
        else if constexpr (std::is_signed<X>::value || std::is_same<X, char>::value)
        {
            const long long factor = static_cast<long long>(static_cast<typename std::make_signed<X>::type>(in_factor));
            return MultiplyUnsigned(in_value, Magnitude64(factor), factor < 0, in_precision);
        }
        else
        {
            return MultiplyUnsigned(in_value, static_cast<uint64_t>(in_factor), false, in_precision);
        }
    }

    template <typename X>
    static I Divide(const I& in_value, X in_divisor, int in_precision)
    {
        static_assert(std::is_arithmetic<X>::value && !std::is_same<X, bool>::value, "a number is required");
        if constexpr (std::is_floating_point<X>::value)
        {
            return DivideDouble(in_value, static_cast<double>(in_divisor), in_precision);
        }
        else if constexpr (std::is_signed<X>::value || std::is_same<X, char>::value)
        {
            const long long divisor = static_cast<long long>(static_cast<typename std::make_signed<X>::type>(in_divisor));
            return DivideUnsigned(in_value, Magnitude64(divisor), divisor < 0, in_precision);
        }
        else
        {
            return DivideUnsigned(in_value, static_cast<uint64_t>(in_divisor), false, in_precision);
        }
    }

private:
    static uint64_t Magnitude64(long long in_value)
    {
        return (in_value < 0) ? 0ULL - static_cast<uint64_t>(in_value) : static_cast<uint64_t>(in_value);
    }

    static std::string ErrorText(const char* in_text, size_t in_length)
    {
        return std::string(in_text, TDWTextFields::LengthToNul(in_text, in_length));
    }

    static std::string DecimalText(unsigned in_value)
    {
        std::string text;
        TDWTextFields::AppendPadded(text, in_value, 1);
        return text;
    }

    static void Reject(I& io_value, SupportErrorType in_error, const std::string& in_param, bool in_throwOnError)
    {
        if (in_throwOnError)
        {
            TDWErrors::Throw(in_error, in_param);
        }
        SetInvalid(io_value);
    }
};
}
}
