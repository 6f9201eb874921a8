#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstdint>

namespace Orvex
{
namespace Support
{
/// Fractions of a second in nanoseconds against a precision of 0 to 9 digits.
/// A precision outside that range comes from an application's descriptor and
/// is refused rather than used as a digit count.
struct FractionPrecision
{
    /// The fraction digits a holder's type keeps.
    static short Of(SqlData& in_holder) { return in_holder.GetMetadata()->GetPrecision(); }
    static short Of(SqlCData& in_holder) { return in_holder.GetMetadata().GetPrecision(); }

    static bool IsValid(short in_precision) { return (0 <= in_precision) && (in_precision <= 9); }

    /// True when the fraction has no digit beyond the precision.
    static bool Fits(std::uint32_t in_fraction, short in_precision)
    {
        return 0 == in_fraction % orvex_pow10(static_cast<unsigned int>(9 - in_precision));
    }

    /// Cuts the fraction to the precision toward zero: "FractionalTrunc" when
    /// a digit was dropped, "DatetimeFieldOverflow" for an invalid precision
    /// (the fraction is then left as it is).
    static ConversionResult* Cut(std::uint32_t& io_fraction, short in_precision)
    {
        if (!IsValid(in_precision))
        {
            return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
        }
        const std::uint32_t rest = static_cast<std::uint32_t>(io_fraction % orvex_pow10(static_cast<unsigned int>(9 - in_precision)));
        if (0 == rest)
        {
            return nullptr;
        }
        io_fraction -= rest;
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE);
    }

    FractionPrecision() = delete;
};
}
}
