/*
 * Parses decimal text into an exact numeric and fits it to the target's numeric type. Each
 * conversion settles null first, then sets the converted length, parses into a local value and
 * passes that to the numeric-to-numeric converter for its target. Text from an application
 * parameter is held to stricter rules than text from an SQL value.
 */
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"

#include "Support/NumberConverter.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

#include <memory>
#include <type_traits>

namespace Orvex
{
namespace Support
{
namespace
{
    ConversionResult* StringToExactNumeric(const char* in_text, unsigned int in_length, TDWExactNumericType& out_value)
    {
        unsigned int begin = 0;
        // Only spaces are dropped in front, but spaces and NULs at the end, so padded or
        // terminated text reads the same. Text with nothing left is invalid.
        while ((begin < in_length) && (' ' == in_text[begin]))
        {
            ++begin;
        }
        unsigned int end = in_length;
        while ((begin < end) && ((' ' == in_text[end - 1]) || ('\0' == in_text[end - 1])))
        {
            --end;
        }
        if (begin == end)
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        const char* text = in_text + begin;
        const unsigned int length = end - begin;
        // The names of infinities and NaN are sorted out before the numeric parse so that they
        // report a range error with its side, above or below, instead of an invalid character
        // value.
        if (TextScan::IsPrefixOf(text, length, POS_INF_STR, 3))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
        }
        if (TextScan::IsPrefixOf(text, length, NEG_INF_STR, 4))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
        }
        if (TextScan::IsPrefixOf(text, length, NAN_STR, 3))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        // Validity is kept in the value itself, so it has to be asked for after Set.
        out_value.Set(text, length, false);
        return out_value.IsValid() ? nullptr : ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }

    // in_isParameter: a parameter that does not fit the target, in fraction
    // or whole digits, is the error 22001 rather than a warning or 22003.
    template <typename T, typename Source>
    ConversionResult* Parse(Source& in_source, TDWExactNumericType& out_value)
    {
        return ParseText<T>(in_source, [&out_value](const char* in_text, unsigned int in_length) {
            return StringToExactNumeric(in_text, in_length, out_value);
        });
    }

    template <typename T, typename Source>
    ConversionResult* ToSql(Source& in_source, SqlData& out_target, bool in_isParameter)
    {
        // The length is set before parsing and therefore stands even when the text is refused.
        out_target.SetConvertedLength(sizeof(TDWExactNumericType));
        TDWExactNumericType value;
        if (ConversionResult* refused = Parse<T>(in_source, value))
        {
            return refused;
        }
        // The result is owned here because it may be replaced: for a parameter, warning and error
        // alike become one truncation error, and the first result is then deleted. Otherwise
        // release passes ownership to the caller. For example, "1.25" for a target with one
        // decimal place is a warning from an SQL value and an error from a parameter.
        std::unique_ptr<ConversionResult> result(SENExactNumToSENExactNumCvt::ConvertNumeric(
            &value, static_cast<TDWExactNumericType*>(out_target.GetBuffer()), out_target.GetMetadata()));
        if (result && in_isParameter)
        {
            return ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT();
        }
        return result.release();
    }
}

template <typename T>
ConversionResult* CharToExactNumCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    out_target.SetConvertedLength(sizeof(SQL_NUMERIC_STRUCT));
    TDWExactNumericType value;
    if (ConversionResult* refused = Parse<T>(in_source, value))
    {
        return refused;
    }
    // SQL_NUMERIC_STRUCT consists of single-byte members, so it can be written in place at any
    // address of the application's buffer.
    return SENExactNumToCExactNumCvt::ConvertNumeric(
        &value, reinterpret_cast<SQL_NUMERIC_STRUCT*>(ValueBytes(out_target)), &out_target.GetMetadata());
}

template <typename T>
ConversionResult* CharToExactNumCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    return ToSql<T>(in_source, out_target, false);
}

template <typename T>
ConversionResult* CharToExactNumCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    return ToSql<T>(in_source, out_target, true);
}

// The member templates are defined in this source file, so other sources can link only against the
// two forms instantiated here.
template class CharToExactNumCvt<char*>;
template class CharToExactNumCvt<wchar_t*>;
}
}
