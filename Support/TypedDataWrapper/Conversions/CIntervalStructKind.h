#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"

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

    static bool IsNegative(const SQL_INTERVAL_STRUCT& in_structure)
    {
        return SQL_TRUE == in_structure.interval_sign;
    }
};

} // namespace Support
} // namespace Orvex
