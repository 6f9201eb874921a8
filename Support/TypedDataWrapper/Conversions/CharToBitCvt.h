/*
 * Turns text into a one-byte bit value by reading it as a number. The three conversions share one
 * template: ParseText presents narrow or wide text as one-byte characters, and StringToBit settles
 * the cheap cases before it builds an exact numeric and leaves the range decision to
 * ConvertNumToBit.
 */
#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumToBit.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// Judges text as a number against 0, 1 and 2; blank text is out of range,
// not invalid. "0" and "1", the common texts, need no exact numeric.
inline ConversionResult* StringToBit(const char* text, unsigned int length, unsigned char& bit)
{
    // Must come before the numeric parse, which reports unreadable text as an invalid character
    // value; blank text has to end as out of range instead.
    if (!TextScan::Trim(text, length, true))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    if ((1 == length) && (('0' == *text) || ('1' == *text)))
    {
        bit = static_cast<unsigned char>(*text - '0');
        return nullptr;
    }
    // Infinities and NaN are numbers a bit cannot hold, so they are picked out here and get the
    // out-of-range result, not the one for text that is no number.
    if (TextScan::IsPrefixOf(text, length, POS_INF_STR, 3) ||
        TextScan::IsPrefixOf(text, length, NEG_INF_STR, 4) || TextScan::IsPrefixOf(text, length, NAN_STR, 3))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    const TDWExactNumericType number(text, length, false);
    if (!number.IsValid())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    // Longer spellings such as "1.0" or "0.5" arrive here, and the numeric value decides, not the
    // spelling.
    return ConvertNumToBit(number, bit);
}

// Text into a bit; `T` is char* for one-byte text, wchar_t* for wide text,
// which is narrowed first.
template <typename T>
class CharToBitCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value, "narrow or wide text");

public:
    CharToBitCvt() {}
    ~CharToBitCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override { return Run(source, target); }

private:
    template <typename Source, typename Target> static ConversionResult* Run(Source& source, Target& target)
    {
        // The lambda writes straight into the bit that ConvertToFixed supplies; on an early
        // refusal in StringToBit the bit stays unassigned.
        return ConvertToFixed<unsigned char>(source, target,
                                             [&source](unsigned char& bit)
                                             {
                                                 ConversionResult* result = ParseText<T>(
                                                     source, [&bit](const char* text, unsigned int length)
                                                     { return StringToBit(text, length, bit); });
                                                 return result;
                                             });
    }
};

} // namespace Support
} // namespace Orvex
