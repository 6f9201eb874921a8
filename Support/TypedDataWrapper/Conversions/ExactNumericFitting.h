#pragma once

#include "Support/numarith.h"

#include <cstdint>

namespace Orvex
{
namespace Support
{
class ConversionResult;

/// Brings an exact-numeric register to a target's scale and checks it against
/// the target's precision: the one fitting every exact-numeric target shares
/// (SQL NUMERIC/DECIMAL and the application's numeric structure).
class ExactNumericFitting
{
public:
    /// Rescales the non-negative register in_magnitude to exponent -in_scale.
    /// Surplus digits are cut toward zero ("FractionalTrunc" when one of them
    /// is not zero); missing ones are appended as zeros. Then the digits of the
    /// rescaled integer are counted and compared with in_precision; a value
    /// that does not fit, or a register that overflows, gives
    /// "NumericValOutOfRange". in_negative is the sign of the original value,
    /// for the specifiers. Returns null or the one result.
    static ConversionResult* Fit(NumRegister& io_magnitude, std::int32_t in_scale, std::int32_t in_precision, bool in_negative);

    /// The decimal digits of a non-negative register's integer (0 for zero).
    static std::int32_t CountDigits(const NumRegister& in_magnitude);

    static bool IsNegative(const NumRegister& in_register);

    static ConversionResult* OutOfRange(bool in_negative);

    ExactNumericFitting() = delete;
};
}
}
