#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowedText.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

#include <strings.h>

#include <memory>
#include <type_traits>

namespace Orvex
{
namespace Support
{
namespace
{
    bool IsPrefixOf(const char* in_text, unsigned int in_length, const char* in_word, unsigned int in_wordLength, unsigned int in_least)
    {
        return (in_least <= in_length) && (in_length <= in_wordLength) && (0 == strncasecmp(in_text, in_word, in_length));
    }

    ConversionResult* StringToExactNumeric(const char* in_text, unsigned int in_length, TDWExactNumericType& out_value)
    {
        unsigned int begin = 0;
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
        if (IsPrefixOf(text, length, "INFINITY", 8, 3))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
        }
        if (IsPrefixOf(text, length, "-INFINITY", 9, 4))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
        }
        if (IsPrefixOf(text, length, "NaN", 3, 3))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        out_value.Set(text, length, false);
        return out_value.IsValid() ? nullptr : ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }

    template <typename T, typename Source>
    ConversionResult* Parse(Source& in_source, EncodingType in_encoding, TDWExactNumericType& out_value)
    {
        if constexpr (std::is_same<T, wchar_t*>::value)
        {
            NarrowedText narrow;
            if (!narrow.Narrow(ValueBytes(in_source), ValueLength(in_source), in_encoding))
            {
                return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
            }
            return StringToExactNumeric(narrow.Data(), narrow.Length(), out_value);
        }
        else
        {
            (void)in_encoding;
            const SQLULEN length = ValueLength(in_source);
            return StringToExactNumeric(
                reinterpret_cast<const char*>(ValueBytes(in_source)),
                static_cast<unsigned int>((length > 0xFFFFFFFFu) ? 0xFFFFFFFFu : length),
                out_value);
        }
    }

    // in_isParameter: a parameter that does not fit the target, in fraction
    // or whole digits, is the error 22001 rather than a warning or 22003.
    template <typename T, typename Source>
    ConversionResult* ToSql(Source& in_source, SqlData& out_target, EncodingType in_encoding, bool in_isParameter)
    {
        out_target.SetConvertedLength(sizeof(TDWExactNumericType));
        TDWExactNumericType value;
        if (ConversionResult* refused = Parse<T>(in_source, in_encoding, value))
        {
            return refused;
        }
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
    if (ConversionResult* refused = Parse<T>(in_source, in_source.GetMetadata()->GetEncoding(), value))
    {
        return refused;
    }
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
    return ToSql<T>(in_source, out_target, in_source.GetMetadata()->GetEncoding(), false);
}

template <typename T>
ConversionResult* CharToExactNumCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    return ToSql<T>(in_source, out_target, orvex_wstring::s_driverManagerEncoding, true);
}

template class CharToExactNumCvt<char*>;
template class CharToExactNumCvt<wchar_t*>;
}
}
