/*
 * Lets one test template drive interval types whose interfaces differ. IntervalKind describes each
 * type at compile time, and the helpers below read its HAS_FRACTION to pick between two call
 * shapes: types with a fraction take a precision and use named arithmetic methods, the others use
 * operators. A test therefore writes one call with the full argument list, and the helper drops
 * what the type cannot use. UNITS and SEPARATORS let a test build valid text for a type without
 * knowing its fields.
 */
#pragma once
// Uniform access to the nine interval types for table-driven tests.

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace TDWTest
{
    using namespace Orvex::Support;

    // Left undefined on purpose of lookup: an interval type without a specialization below fails
    // to compile instead of running with wrong traits.
    template <class I>
    struct IntervalKind;

    // The units of the whole fields in the smallest unit, and the separators between them.
#define TDW_INTERVAL_KIND(T, FRACTION, SEPARATORS_, ...)                                 \
    template <>                                                            \
    struct IntervalKind<T>                                                 \
    {                                                                      \
        static constexpr bool HAS_FRACTION = FRACTION;                     \
        static constexpr uint64_t UNITS[] = {__VA_ARGS__};                 \
        static constexpr unsigned WHOLE = sizeof(UNITS) / sizeof(UNITS[0]); \
        static constexpr const char* NAME = #T;                            \
        static constexpr const char* SEPARATORS = SEPARATORS_;             \
    }
    TDW_INTERVAL_KIND(TDWSingleFieldInterval, false, "", 1);
    // Neighbouring units divide to the size of the lower field: 12 / 1 gives months 0 to 11. The
    // list must run from largest to smallest and end in 1.
    TDW_INTERVAL_KIND(TDWYearMonthInterval, false, "-", 12, 1);
    TDW_INTERVAL_KIND(TDWDayHourInterval, false, " ", 24, 1);
    TDW_INTERVAL_KIND(TDWDayMinuteInterval, false, " :", 1440, 60, 1);
    // Four units need three separators, one between each pair of fields. Here 86400 / 3600 = 24
    // hours, 3600 / 60 = 60 minutes and 60 / 1 = 60 seconds.
    TDW_INTERVAL_KIND(TDWDaySecondInterval, true, " ::", 86400, 3600, 60, 1);
    TDW_INTERVAL_KIND(TDWHourMinuteInterval, false, ":", 60, 1);
    TDW_INTERVAL_KIND(TDWHourSecondInterval, true, "::", 3600, 60, 1);
    TDW_INTERVAL_KIND(TDWMinuteSecondInterval, true, ":", 60, 1);
    TDW_INTERVAL_KIND(TDWSecondInterval, true, "", 1);
#undef TDW_INTERVAL_KIND

    /// The full parser of any interval type (the precision is ignored by types without a fraction).
    template <class I>
    I ParseFull(const std::string& in_text, unsigned in_leading, unsigned in_fraction, bool in_throw)
    {
        I value;
        // The branch has to be if constexpr: the one not taken is not instantiated, so a type
        // needs just the Set overload of its own branch.
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            value.Set(in_text.data(), static_cast<unsigned>(in_text.size()), in_leading, in_fraction, in_throw);
        }
        else
        {
            value.Set(in_text.data(), static_cast<unsigned>(in_text.size()), in_leading, in_throw);
        }
        // After a failed parse with in_throw false, the caller gets whatever Set left in the
        // value, so tests can inspect it.
        return value;
    }

    template <class I>
    std::string Show(const I& in_value, unsigned short in_precision)
    {
        // The precision sets how many fraction digits are printed, and is dropped for types that
        // have none.
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            return in_value.ToString(in_precision);
        }
        else
        {
            return in_value.ToString();
        }
    }

    /// Sum, difference, product and quotient under the names each type uses.
    template <class I>
    I Add(const I& in_left, const I& in_right, short in_precision)
    {
        // The precision tells the named method the unit of the fraction digits; whole-field types
        // need no such hint.
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            return in_left.Add(in_right, in_precision);
        }
        else
        {
            return in_left + in_right;
        }
    }

    template <class I>
    I Subtract(const I& in_left, const I& in_right, short in_precision)
    {
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            return in_left.Subtract(in_right, in_precision);
        }
        else
        {
            return in_left - in_right;
        }
    }

    template <class I, typename X>
    I Multiply(const I& in_value, const X& in_factor, short in_precision)
    {
        // X stays a template parameter so that the factor reaches the type's own overloads without
        // being converted here first.
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            return in_value.Multiply(in_factor, in_precision);
        }
        else
        {
            return in_value * in_factor;
        }
    }

    template <class I, typename X>
    I Divide(const I& in_value, const X& in_divisor, short in_precision)
    {
        if constexpr (IntervalKind<I>::HAS_FRACTION)
        {
            return in_value.Divide(in_divisor, in_precision);
        }
        else
        {
            return in_value / in_divisor;
        }
    }
}
