/*
 * Answers all three directions with one shared helper that looks only at the source's null flag
 * and never reads the number.
 */
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace Support {

namespace {

// Nothing of the target is touched beyond the null flag of a NULL.
template <typename Source, typename Target>
ConversionResult* Refuse(const Source& source, Target& target)
{
    if (source.IsNull())
    {
        // A NULL has no value to refuse, so only the flag is carried over and nullptr reports that
        // nothing went wrong.
        target.SetNull(true);
        return nullptr;
    }
    return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
}

} // namespace

ConversionResult* NumToIntervalCvt::Convert(SqlData& source, SqlCData& target)
{
    return Refuse(source, target);
}

ConversionResult* NumToIntervalCvt::Convert(SqlCData& source, SqlData& target)
{
    return Refuse(source, target);
}

ConversionResult* NumToIntervalCvt::Convert(SqlData& source, SqlData& target)
{
    return Refuse(source, target);
}

} // namespace Support
} // namespace Orvex
