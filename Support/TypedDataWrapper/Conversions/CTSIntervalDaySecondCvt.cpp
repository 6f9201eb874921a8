/*
 * Binds the shared interval conversion to the day-to-second structure kind: Convert hands it
 * ConvertToChar as the callback that composes text, and the macro at the end instantiates the
 * class for the listed target types.
 */
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDaySecondCvt.h"

#include "Support/TypedDataWrapper/Conversions/CIntervalToSql.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

namespace {

using Kind = CIntervalStructKind<TDWDaySecondInterval, IF_DAY>;

char* ConvertToChar(
    SQLULEN in_leadingPrecision,
    short in_precision,
    const SQL_INTERVAL_STRUCT& in_interval,
    char (&out_text)[CIntervalText::MAX_TEXT],
    std::size_t& out_length)
{
    return CIntervalToSql<Kind>::Compose(in_leadingPrecision, in_precision, in_interval, out_text, out_length);
}

} // namespace

template <typename T>
ConversionResult* CTSIntervalDaySecondCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    return CIntervalToSql<Kind>::template Convert<T>(in_source, out_target, &ConvertToChar);
}

// The body of Convert is in this source file, so a target type used elsewhere needs its
// instantiation here.
#define ORVEX_INSTANTIATE(T) template class CTSIntervalDaySecondCvt<T>;
ORVEX_CTS_INTERVAL_TARGETS(ORVEX_INSTANTIATE)
#undef ORVEX_INSTANTIATE

} // namespace Support
} // namespace Orvex
