/*
 * Gives access by field number to an interval structure held in application data. Load returns a
 * copy, Field refers into that copy, and changes reach the target only through Store.
 */
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

namespace Orvex {
namespace Support {

SQL_INTERVAL_STRUCT IntervalStructFields::Load(SqlCData& target)
{
    return ReadValue<SQL_INTERVAL_STRUCT>(target);
}

void IntervalStructFields::Store(SqlCData& target, const SQL_INTERVAL_STRUCT& value)
{
    WriteValue(target, value);
}

// year_month and day_second share a union, so use only fields of the value's own kind: writing a
// day overwrites year or month storage.
SQLUINTEGER& IntervalStructFields::Field(SQL_INTERVAL_STRUCT& value, IntervalField field)
{
    switch (field)
    {
        case IF_YEAR:
            return value.intval.year_month.year;
        case IF_MONTH:
            return value.intval.year_month.month;
        case IF_DAY:
            return value.intval.day_second.day;
        case IF_HOUR:
            return value.intval.day_second.hour;
        case IF_MINUTE:
            return value.intval.day_second.minute;
        case IF_SECOND:
            return value.intval.day_second.second;
        // Leaves the switch for the final return, which gives every path a valid reference.
        case IF_FRACTION:
            break;
    }
    return value.intval.day_second.fraction;
}

} // namespace Support
} // namespace Orvex
