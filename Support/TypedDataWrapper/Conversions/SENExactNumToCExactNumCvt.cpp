/*
 * Writes an exact numeric into an SQL_NUMERIC_STRUCT as a sign flag and a little-endian magnitude.
 * Convert handles NULL and hands a private copy to ConvertNumeric, which makes the value
 * non-negative, fits it to the target's precision and scale, and then spreads the register's
 * 16-bit words over the bytes of val.
 */
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericFitting.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <cstring>
#include <memory>

namespace Orvex
{
namespace Support
{
namespace
{
    // Eight magnitude words (128 bits) and the sign word.
    constexpr std::uint16_t MAX_STRUCTURE_WORDS = 9;
}

ConversionResult* SENExactNumToCExactNumCvt::Convert(SqlData& in_source, SqlCData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    out_target.SetConvertedLength(sizeof(SQL_NUMERIC_STRUCT));
    TDWExactNumericType value;
    // A copy, because ConvertNumeric changes the value it is given and the source must stay as it
    // was.
    value = *static_cast<const TDWExactNumericType*>(in_source.GetBuffer());
    return ConvertNumeric(
        &value,
        reinterpret_cast<SQL_NUMERIC_STRUCT*>(ValueBytes(out_target)),
        &out_target.GetMetadata());
}

ConversionResult* SENExactNumToCExactNumCvt::ConvertNumeric(
    TDWExactNumericType* io_value,
    SQL_NUMERIC_STRUCT* out_structure,
    const SqlCTypeMetadata* in_metadata)
{
    NumRegister& work = io_value->GetRegister();
    const bool negative = ExactNumericFitting::IsNegative(work);
    // The value is scaled to the scale the structure records, so that the
    // structure always reads back as the value it was given.
    const SQLSCHAR scale = static_cast<SQLSCHAR>(in_metadata->GetScale());
    out_structure->precision = static_cast<SQLCHAR>(in_metadata->GetPrecision());
    out_structure->scale = scale;
    out_structure->sign = negative ? 0 : 1;
    // Cleared up front, so that the early returns leave a zero magnitude and the bytes above a
    // short value need no padding.
    std::memset(out_structure->val, 0, sizeof(out_structure->val));
    if (negative)
    {
        NumNegateRegister(&work);
        if (0 != work.m_status)
        {
            return ExactNumericFitting::OutOfRange(negative);
        }
    }
    // Owned here so that a fraction warning is freed if the length check below replaces it with an
    // out-of-range result.
    std::unique_ptr<ConversionResult> result(ExactNumericFitting::Fit(work, scale, in_metadata->GetPrecision(), negative));
    if (result && (TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode()))
    {
        return result.release();
    }
    if (work.m_length > MAX_STRUCTURE_WORDS)
    {
        return ExactNumericFitting::OutOfRange(negative);
    }
    // The last register word is the sign word and is left out. Low byte first: a word of 0x3039
    // (12345) gives 0x39, then 0x30, whatever the host's byte order.
    for (std::uint16_t word = 0; word + 1 < work.m_length; ++word)
    {
        out_structure->val[2 * word] = static_cast<SQLCHAR>(work.m_words[word] & 0xFF);
        out_structure->val[2 * word + 1] = static_cast<SQLCHAR>(work.m_words[word] >> 8);
    }
    return result.release();
}
}
}
