#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <cstring>
#include <memory>

namespace Orvex
{
namespace Support
{
namespace
{
    // The exponents a register can hold.
    constexpr short MAX_SCALE = 8191;
}

ConversionResult* CExactNumToSENExactNumCvt::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    out_target.SetConvertedLength(sizeof(TDWExactNumericType));
    return ConvertNumeric(
        reinterpret_cast<const SQL_NUMERIC_STRUCT*>(ValueBytes(in_source)),
        in_source.GetMetadata().GetScale(),
        static_cast<TDWExactNumericType*>(out_target.GetBuffer()),
        out_target.GetMetadata());
}

ConversionResult* CExactNumToSENExactNumCvt::ConvertNumeric(
    const SQL_NUMERIC_STRUCT* in_structure,
    short in_scale,
    TDWExactNumericType* out_value,
    const SqlTypeMetadata* in_metadata)
{
    if ((in_scale < -MAX_SCALE) || (MAX_SCALE < in_scale))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    TDWExactNumericType value;
    NumRegister& work = value.GetRegister();
    std::memset(work.m_words, 0, sizeof(work.m_words));
    std::uint16_t top = 0;
    for (std::uint16_t word = 0; word < 8; ++word)
    {
        work.m_words[word] = static_cast<std::uint16_t>(in_structure->val[2 * word] | (in_structure->val[2 * word + 1] << 8));
        if (0 != work.m_words[word])
        {
            top = static_cast<std::uint16_t>(word + 1);
        }
    }
    // One zero sign word above the highest word in use.
    work.m_length = static_cast<std::uint16_t>((top < 1) ? 2 : top + 1);
    work.m_status = 0;
    work.m_exponent = static_cast<std::int16_t>(-in_scale);
    if (0 == in_structure->sign)
    {
        NumNegateRegister(&work);
    }
    if (nullptr == in_metadata)
    {
        *out_value = value;
        return nullptr;
    }
    std::unique_ptr<ConversionResult> result(SENExactNumToSENExactNumCvt::ConvertNumeric(&value, out_value, in_metadata));
    // A parameter that would lose digits on its way in is an error, not a warning.
    if (result && (TCR_FRACTIONAL_TRUNCATION == result->GetCode()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    return result.release();
}
}
}
