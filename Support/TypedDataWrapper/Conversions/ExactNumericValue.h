#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <cmath>
#include <type_traits>

namespace Orvex
{
namespace Support
{
/// The exact numeric as a binary number of type T: truncated toward zero for
/// an integer, rounded for a float or double; out_overflow tells a value
/// outside T's range. The operation is chosen by T's width and signedness.
template <typename T>
T GetExactNumericAs(const TDWExactNumericType& in_value, bool& out_overflow)
{
    static_assert(std::is_arithmetic<T>::value, "a number type");
    if constexpr (std::is_same<T, float>::value)
    {
        return in_value.GetSingle(out_overflow);
    }
    else if constexpr (std::is_same<T, double>::value)
    {
        return in_value.GetDouble(out_overflow);
    }
    else if constexpr (std::is_signed<T>::value)
    {
        if constexpr (1 == sizeof(T))
        {
            return static_cast<T>(in_value.GetInt8(out_overflow));
        }
        else if constexpr (2 == sizeof(T))
        {
            return static_cast<T>(in_value.GetInt16(out_overflow));
        }
        else if constexpr (4 == sizeof(T))
        {
            return static_cast<T>(in_value.GetInt32(out_overflow));
        }
        else
        {
            return static_cast<T>(in_value.GetInt64(out_overflow));
        }
    }
    else
    {
        if constexpr (1 == sizeof(T))
        {
            return static_cast<T>(in_value.GetUInt8(out_overflow));
        }
        else if constexpr (2 == sizeof(T))
        {
            return static_cast<T>(in_value.GetUInt16(out_overflow));
        }
        else if constexpr (4 == sizeof(T))
        {
            return static_cast<T>(in_value.GetUInt32(out_overflow));
        }
        else
        {
            return static_cast<T>(in_value.GetUInt64(out_overflow));
        }
    }
}

/// Makes the exact value of a binary number: an integer exactly, a float or
/// double as its conversion keeps it. A NaN or an infinity has no exact value
/// and gives "NumericValOutOfRange" (above for +inf, below for -inf, no side
/// for NaN), leaving out_value as it was.
template <typename T>
ConversionResult* SetExactNumericFrom(T in_value, TDWExactNumericType& out_value)
{
    static_assert(std::is_arithmetic<T>::value, "a number type");
    if constexpr (std::is_floating_point<T>::value)
    {
        if (std::isnan(in_value))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        if (std::isinf(in_value))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT((in_value < 0) ? TCOS_BELOW_MINIMUM : TCOS_ABOVE_MAXIMUM);
        }
        out_value = in_value;
    }
    else if constexpr (std::is_signed<T>::value)
    {
        out_value = static_cast<long long>(in_value);
    }
    else
    {
        out_value = static_cast<unsigned long long>(in_value);
    }
    return nullptr;
}
}
}
