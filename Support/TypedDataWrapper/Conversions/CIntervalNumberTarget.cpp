/*
 * Builds an exact decimal from an unsigned magnitude and a digit count, fits it to the target's
 * scale and precision, then applies the sign and stores it, passing a truncation result back with
 * the stored value.
 */
#include "Support/TypedDataWrapper/Conversions/CIntervalNumberTarget.h"

#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <memory>

namespace Orvex {
namespace Support {

ConversionResult* CIntervalNumberTarget::StoreExact(
    SqlData& out_target, std::uint64_t in_magnitude, unsigned int in_digits, bool in_isNegative)
{
    TDWExactNumericType value(static_cast<unsigned long long>(in_magnitude));
    // The exponent is minus the digit count, so magnitude 12345 with 3 digits stands for 12.345.
    value.GetRegister().m_exponent = static_cast<std::int16_t>(-static_cast<int>(in_digits));
    const SqlTypeMetadata& metadata = *out_target.GetMetadata();
    std::unique_ptr<ConversionResult> result(
        ExactNumericFitting::Fit(value.GetRegister(), metadata.GetScale(), metadata.GetPrecision(), in_isNegative));
    // Only a null result or a fractional truncation goes on to the store; the sign is applied
    // after fitting, once cut digits are known.
    if (nullptr != result && TCR_FRACTIONAL_TRUNCATION != result->GetCode())
    {
        return result.release();
    }
    // A value cut to zero has no sign.
    if (in_isNegative && !(value == 0))
    {
        value.Negate();
    }
    *static_cast<TDWExactNumericType*>(out_target.GetBuffer()) = value;
    out_target.SetConvertedLength(sizeof(TDWExactNumericType));
    return result.release();
}

} // namespace Support
} // namespace Orvex
