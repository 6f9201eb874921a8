/*
 * Writes an exact numeric as NUL-terminated narrow text, into an application buffer or an SQL
 * holder. Both Convert overloads deal with NULL, build an ExactNumericText and let WriteText lay
 * it out in the room they state. Fraction digits may be dropped with a truncation warning, but
 * when no layout fits the result is out of range and no text is written. The overloads then set
 * the length from the characters written.
 */
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"

#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex
{
namespace Support
{
namespace
{
    // SQL character targets are given this much room whatever their declared
    // length.
    constexpr unsigned int SQL_TARGET_LENGTH = 128;

    ExactNumericText TextOf(SqlData& in_source)
    {
        return ExactNumericText(
            static_cast<TDWExactNumericType*>(in_source.GetBuffer())->GetRegister(),
            ConversionUtilities::s_keepNumstringLeadingZero);
    }

    // Applies only while the process-wide setting is on; a zero is then written as a bare "0"
    // without its fraction digits.
    bool IsTruncatedZero(const ExactNumericText& in_text)
    {
        return ConversionUtilities::s_numstringTruncateZero && in_text.IsZero();
    }

    // Writes the text and its NUL into in_capacity bytes. Returns the result
    // and the characters written, without the NUL; the converted length is
    // the whole text's.
    template <typename Target>
    ConversionResult* WriteText(const ExactNumericText& in_text, std::uint64_t in_capacity, Target& out_target, std::uint32_t& out_written)
    {
        char* out = reinterpret_cast<char*>(ValueBytes(out_target));
        if (IsTruncatedZero(in_text))
        {
            out_target.SetConvertedLength(1);
            // The digit and its NUL need two bytes.
            if (in_capacity < 2)
            {
                return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
            }
            out[0] = '0';
            out[1] = '\0';
            out_written = 1;
            return nullptr;
        }
        // Set before the fit is known, so the caller learns the full length even when the text is
        // cut or refused.
        out_target.SetConvertedLength(in_text.GetLength());
        const std::int64_t fraction = in_text.FractionDigitsFitting(in_capacity);
        if (fraction < 0)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        out_written = in_text.Write(out, static_cast<std::uint32_t>(fraction));
        out[out_written] = '\0';
        // Fewer fraction digits than the scale means the text was cut: with scale 3 and a fraction
        // of 1, two digits are lost and the warning is returned.
        return (static_cast<std::uint32_t>(fraction) < in_text.GetScale()) ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
    }
}

ConversionResult* SENExactNumToCharCvt::Convert(SqlData& in_source, SqlCData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    const ExactNumericText text = TextOf(in_source);
    std::uint32_t written = 0;
    ConversionResult* result = WriteText(text, out_target.GetMetadata().GetOctetLength(), out_target, written);
    // A whole text counts its NUL in the data length, a cut one does not; an out-of-range result
    // leaves the data length alone.
    if (nullptr == result)
    {
        out_target.SetDataLength(written + 1);
    }
    else if (TCR_STRING_RIGHT_TRUNCATION_WARNING == result->GetCode())
    {
        out_target.SetDataLength(written);
    }
    return result;
}

ConversionResult* SENExactNumToCharCvt::Convert(SqlData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    const ExactNumericText text = TextOf(in_source);
    // Must come before WriteText, since the holder's length is passed to it as the capacity.
    out_target.SetLength(SQL_TARGET_LENGTH);
    std::uint32_t written = 0;
    ConversionResult* result = WriteText(text, out_target.GetLength(), out_target, written);
    // Shrinks the holder from the provisional room to the text and its NUL, for whole and cut
    // texts alike: "12.5" ends with a length of 5.
    if ((nullptr == result) || (TCR_STRING_RIGHT_TRUNCATION_WARNING == result->GetCode()))
    {
        out_target.SetLength(written + 1);
    }
    return result;
}
}
}
