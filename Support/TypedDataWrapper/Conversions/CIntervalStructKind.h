#pragma once

#include "Support/TypedDataWrapper/Conversions/FractionPrecision.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

namespace Orvex {
namespace Support {

// An application interval structure of one kind: the SQL value type V whose
// fields the kind has, and the structure member that holds V's first field.
// The kind's further fields follow that member in the structure's order; the
// fraction, when V has one, is the last.
template <class V, IntervalField LEADING>
struct CIntervalStructKind
{
    using Value = V;
    using Ops = TDWIntervalOps<V>;

    static constexpr IntervalField LEADING_FIELD = LEADING;
    static constexpr unsigned WHOLE = Ops::WHOLE;
    static constexpr unsigned COUNT = Ops::ALL;
    static constexpr bool HAS_FRACTION = Ops::HAS_FRACTION;

    // The kind's fields, leading first; every other member is ignored.
    static void Read(SQL_INTERVAL_STRUCT in_structure, unsigned int (&out_fields)[COUNT])
    {
        for (unsigned i = 0; i < WHOLE; ++i)
        {
            out_fields[i] = IntervalStructFields::Field(in_structure, static_cast<IntervalField>(LEADING + i));
        }
        if (HAS_FRACTION)
        {
            out_fields[COUNT - 1] = in_structure.intval.day_second.fraction;
        }
    }

    // The kind's fields in the slots of their own units (IntervalField),
    // every other slot 0.
    static void Spread(SQL_INTERVAL_STRUCT in_structure, std::uint32_t (&out_units)[IF_FRACTION + 1])
    {
        unsigned int fields[COUNT];
        Read(in_structure, fields);
        for (std::uint32_t& unit : out_units)
        {
            unit = 0;
        }
        for (unsigned i = 0; i < WHOLE; ++i)
        {
            out_units[LEADING + i] = fields[i];
        }
        if (HAS_FRACTION)
        {
            out_units[IF_FRACTION] = fields[COUNT - 1];
        }
    }

    // The fields within their ranges and, for a kind with a fraction, the
    // seconds precision a digit count from 0 to 9; with
    // in_fractionBelowOneSecond the fraction must also count less than one
    // second at that precision.
    static bool IsValid(const unsigned int (&in_fields)[COUNT], short in_precision, bool in_fractionBelowOneSecond)
    {
        if (!Ops::Validate(in_fields))
        {
            return false;
        }
        if (!HAS_FRACTION)
        {
            return true;
        }
        return FractionPrecision::IsValid(in_precision) &&
               (!in_fractionBelowOneSecond || in_fields[COUNT - 1] < orvex_pow10(static_cast<unsigned int>(in_precision)));
    }

    static bool IsNegative(const SQL_INTERVAL_STRUCT& in_structure)
    {
        return SQL_TRUE == in_structure.interval_sign;
    }
};

} // namespace Support
} // namespace Orvex
