#include "Support/TypedDataWrapper/Conversions/CExactNumToCharCvt.h"

#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex
{
namespace Support
{
ConversionResult* CExactNumToCharCvt::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    out_target.SetLength(MAX_TEXT);
    const std::uint32_t capacity = out_target.GetLength();
    std::uint32_t length = 0;
    ConversionResult* result = CExactNumToCharArray(
        reinterpret_cast<const SQL_NUMERIC_STRUCT*>(ValueBytes(in_source)),
        reinterpret_cast<char*>(out_target.GetBuffer()),
        capacity,
        length);
    out_target.SetConvertedLength(length);
    out_target.SetLength((length + 1 < capacity) ? length + 1 : capacity);
    return result;
}

ConversionResult* CExactNumToCharCvt::CExactNumToCharArray(
    const SQL_NUMERIC_STRUCT* in_structure,
    char* out_text,
    std::uint32_t in_capacity,
    std::uint32_t& out_length)
{
    out_length = 0;
    TDWExactNumericType value;
    CExactNumToSENExactNumCvt::ConvertNumeric(in_structure, static_cast<SQLSCHAR>(in_structure->scale), &value, nullptr);
    const ExactNumericText text(value.GetRegister(), ConversionUtilities::s_keepNumstringLeadingZero);
    const std::int64_t fraction = text.FractionDigitsFitting(in_capacity);
    if (fraction < 0)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    out_length = text.Write(out_text, static_cast<std::uint32_t>(fraction));
    out_text[out_length] = '\0';
    return (static_cast<std::uint32_t>(fraction) < text.GetScale()) ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}
}
}
