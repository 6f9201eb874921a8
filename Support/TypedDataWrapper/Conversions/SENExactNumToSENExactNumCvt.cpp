/*
 * Copies an exact numeric into another one and fits the copy to the target's scale and precision.
 * The work is done in place in the target's register: copy, make non-negative, fit, then restore
 * the sign.
 */
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex
{
namespace Support
{
ConversionResult* SENExactNumToSENExactNumCvt::Convert(SqlData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    out_target.SetConvertedLength(sizeof(TDWExactNumericType));
    return ConvertNumeric(
        static_cast<const TDWExactNumericType*>(in_source.GetBuffer()),
        static_cast<TDWExactNumericType*>(out_target.GetBuffer()),
        out_target.GetMetadata());
}

ConversionResult* SENExactNumToSENExactNumCvt::ConvertNumeric(
    const TDWExactNumericType* in_value,
    TDWExactNumericType* out_value,
    const SqlTypeMetadata* in_metadata)
{
    NumRegister& work = out_value->GetRegister();
    work = in_value->GetRegister();
    const bool negative = ExactNumericFitting::IsNegative(work);
    if (negative)
    {
        NumNegateRegister(&work);
        // A failed negation leaves no usable magnitude, so the value is refused before fitting.
        if (0 != work.m_status)
        {
            return ExactNumericFitting::OutOfRange(negative);
        }
    }
    ConversionResult* result =
        ExactNumericFitting::Fit(work, in_metadata->GetScale(), in_metadata->GetPrecision(), negative);
    // Restored after a warning too. Fitting the magnitude is what cuts toward zero: -1.29 at scale
    // 1 goes through 1.29 and 1.2 to -1.2. A register with its status set is left alone.
    if (negative && (0 == work.m_status))
    {
        NumNegateRegister(&work);
    }
    return result;
}
}
}
