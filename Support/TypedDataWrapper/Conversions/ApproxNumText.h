#pragma once

#include "Support/EncodingInfo.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/WideStringConverter.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Orvex {
namespace Support {

// The text of a float or double as the approximate-number-to-text families
// write it, and the rule by which it is cut to fit an application buffer.
class ApproxNumText
{
public:
    // Room for the longest text, -1.23456789012346e-308, with margin.
    static constexpr unsigned int SIZE = 32;

    template <typename F>
    explicit ApproxNumText(F value)
        : m_length(static_cast<unsigned int>(
              std::is_same<F, float>::value ? NumberConverter::ConvertDouble32ToCharArray(value, m_text)
                                            : NumberConverter::ConvertDouble64ToCharArray(value, m_text))),
          m_special(std::isnan(value) || std::isinf(value)),
          m_negative(std::signbit(value) && !std::isnan(value))
    {
    }

    const char* Text() const { return m_text; }
    unsigned int Length() const { return m_length; }

    // Fits the text into `room` characters (the NUL not counted; negative
    // when not even the NUL fits) and writes the characters kept into `out`.
    // Returns no result and sets `kept` when the whole text fits; otherwise
    // only fraction digits are dropped, with "FractionalTrunc", and when the
    // sign, the integer digits and the exponent do not fit, or the text is a
    // word (NaN, INFINITY), nothing is kept and the result is
    // "NumericValOutOfRange".
    ConversionResult* Fit(long long room, char* out, unsigned int& kept) const
    {
        if (room >= static_cast<long long>(m_length))
        {
            std::memcpy(out, m_text, m_length);
            kept = m_length;
            return nullptr;
        }
        if (m_special)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        const char* exponent = static_cast<const char*>(std::memchr(m_text, 'e', m_length));
        const unsigned int mantissaLength = (nullptr == exponent) ? m_length : static_cast<unsigned int>(exponent - m_text);
        const char* point = static_cast<const char*>(std::memchr(m_text, '.', mantissaLength));
        const unsigned int integerLength = (nullptr == point) ? mantissaLength : static_cast<unsigned int>(point - m_text);
        const unsigned int exponentLength = m_length - mantissaLength;
        if (room < static_cast<long long>(integerLength + exponentLength))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        unsigned int mantissaKept = static_cast<unsigned int>(room) - exponentLength;
        // A point with no digit after it is worth keeping only in plain
        // notation, where the cut text has always ended there.
        if ((0 != exponentLength) && (mantissaKept == integerLength + 1))
        {
            mantissaKept = integerLength;
        }
        std::memcpy(out, m_text, mantissaKept);
        std::memcpy(out + mantissaKept, m_text + mantissaLength, exponentLength);
        kept = mantissaKept + exponentLength;
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(m_negative ? TCFTS_NEGATIVE : TCFTS_POSITIVE);
    }

    bool IsSpecial() const { return m_special; }

private:
    char m_text[SIZE];
    unsigned int m_length;
    bool m_special;
    bool m_negative;
};

template <typename F, typename Source>
inline ConversionResult* ApproxNumToCharText(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const ApproxNumText text(ReadValue<F>(source));
    target.SetConvertedLength(text.Length());
    target.SetLength(text.Length() + 1);
    std::memcpy(target.GetBuffer(), text.Text(), text.Length() + 1);
    return nullptr;
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToCharText(Source& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const ApproxNumText text(ReadValue<F>(source));
    target.SetConvertedLength(text.Length());
    if (!text.IsSpecial())
    {
        target.SetDataLength(text.Length() + 1);
    }
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    char* out = reinterpret_cast<char*>(ValueBytes(target));
    char kept[ApproxNumText::SIZE];
    unsigned int length = 0;
    ConversionResult* result = text.Fit(static_cast<long long>(capacity) - 1, kept, length);
    if ((nullptr != result) && (TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode()))
    {
        return result;
    }
    std::memcpy(out, kept, length);
    out[length] = '\0';
    if (text.IsSpecial())
    {
        target.SetDataLength(length + 1);
    }
    return result;
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToWCharText(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const ApproxNumText text(ReadValue<F>(source));
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    target.SetConvertedLength(text.Length() * unit);
    target.SetLength(unit * (text.Length() + 1));
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        text.Text(), static_cast<int>(text.Length()), target.GetBuffer(), static_cast<int>(target.GetLength()),
        encoding);
    return nullptr;
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToWCharText(Source& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const ApproxNumText text(ReadValue<F>(source));
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    if (!text.IsSpecial())
    {
        target.SetConvertedLength(text.Length() * unit);
        target.SetDataLength(unit * (text.Length() + 1));
    }
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    const long long room = (capacity < unit) ? -1 : static_cast<long long>((capacity - unit) / unit);
    char kept[ApproxNumText::SIZE];
    unsigned int length = 0;
    ConversionResult* result = text.Fit(room, kept, length);
    if ((nullptr != result) && (TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode()))
    {
        return result;
    }
    target.SetConvertedLength(length * unit);
    target.SetDataLength(unit * (length + 1));
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        kept, static_cast<int>(length), ValueBytes(target), static_cast<int>(unit * (length + 1)), encoding);
    return result;
}

} // namespace Support
} // namespace Orvex
