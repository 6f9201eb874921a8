/*
 * Converts single-field interval structures by mapping the C type to the structure member that
 * holds its value and delegating to the shared interval conversion. The mapping is settled at
 * compile time through Kind, and Convert passes the matching ConvertToChar along as the text
 * callback.
 */
#include "Support/TypedDataWrapper/Conversions/CTSIntervalSingleFieldCvt.h"

#include "Support/TypedDataWrapper/Conversions/CIntervalToSql.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

namespace {

constexpr IntervalField FieldOf(TDWType in_cType)
{
    switch (in_cType)
    {
        case TDW_SQL_C_INTERVAL_YEAR:
            return IF_YEAR;
        case TDW_SQL_C_INTERVAL_MONTH:
            return IF_MONTH;
        case TDW_SQL_C_INTERVAL_DAY:
            return IF_DAY;
        case TDW_SQL_C_INTERVAL_HOUR:
            return IF_HOUR;
        // Covers MINUTE and also every type not listed above, so a further C type without its own
        // case would read the minute member.
        default:
            return IF_MINUTE;
    }
}

template <TDWType C>
using Kind = CIntervalStructKind<TDWSingleFieldInterval, FieldOf(C)>;

template <TDWType C>
char* ConvertToChar(
    SQLULEN in_leadingPrecision,
    short in_precision,
    const SQL_INTERVAL_STRUCT& in_interval,
    char (&out_text)[CIntervalText::MAX_TEXT],
    std::size_t& out_length)
{
    return CIntervalToSql<Kind<C>>::Compose(in_leadingPrecision, in_precision, in_interval, out_text, out_length);
}

} // namespace

template <TDWType C, typename T>
ConversionResult* CTSIntervalSingleFieldCvt<C, T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    // Both the conversion and its callback are chosen by C, which keeps them on the same field.
    return CIntervalToSql<Kind<C>>::template Convert<T>(in_source, out_target, &ConvertToChar<C>);
}

// Pairs one target type with the five C types; the target list below supplies T.
#define ORVEX_INSTANTIATE_FOR(T)                                                 \
    template class CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_YEAR, T>;   \
    template class CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_MONTH, T>;  \
    template class CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_DAY, T>;    \
    template class CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_HOUR, T>;   \
    template class CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_MINUTE, T>;
ORVEX_CTS_INTERVAL_TARGETS(ORVEX_INSTANTIATE_FOR)
#undef ORVEX_INSTANTIATE_FOR

} // namespace Support
} // namespace Orvex
