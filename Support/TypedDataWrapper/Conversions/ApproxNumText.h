#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/TextTarget.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Orvex
{
namespace Support
{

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
        const unsigned int mantissaLength =
            (nullptr == exponent) ? m_length : static_cast<unsigned int>(exponent - m_text);
        const char* point = static_cast<const char*>(std::memchr(m_text, '.', mantissaLength));
        const unsigned int integerLength =
            (nullptr == point) ? mantissaLength : static_cast<unsigned int>(point - m_text);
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
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(m_negative ? TCFTS_NEGATIVE
                                                                              : TCFTS_POSITIVE);
    }

    bool IsSpecial() const { return m_special; }

private:
    char m_text[SIZE];
    unsigned int m_length;
    bool m_special;
    bool m_negative;
};

// An SQL target always receives the whole text.
template <typename F, typename Source>
inline ConversionResult* ApproxNumToCharText(Source& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        const ApproxNumText text(ReadValue<F>(source));
        TextTarget::Put(target, text.Text(), text.Length(), EncodingOf(target), false);
    }
    return nullptr;
}

// An application buffer loses fraction digits only. A cut one-byte text
// still reports the whole text's lengths; a cut code-unit text reports what
// it holds.
template <typename F, typename Source>
inline ConversionResult* ApproxNumTextIntoApplication(Source& source, SqlCData& target, bool wide)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const ApproxNumText text(ReadValue<F>(source));
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = TextTarget::UnitOf(encoding, wide);
    if (!text.IsSpecial())
    {
        target.SetConvertedLength(text.Length() * unit);
        target.SetDataLength(unit * (text.Length() + 1));
    }
    else if (!wide)
    {
        target.SetConvertedLength(text.Length());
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
    if (wide || text.IsSpecial())
    {
        target.SetConvertedLength(length * unit);
        target.SetDataLength(unit * (length + 1));
    }
    TextTarget::Write(kept, length, ValueBytes(target), encoding, unit);
    return result;
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToCharText(Source& source, SqlCData& target)
{
    return ApproxNumTextIntoApplication<F>(source, target, false);
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToWCharText(Source& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        const ApproxNumText text(ReadValue<F>(source));
        TextTarget::Put(target, text.Text(), text.Length(), EncodingOf(target), true);
    }
    return nullptr;
}

template <typename F, typename Source>
inline ConversionResult* ApproxNumToWCharText(Source& source, SqlCData& target)
{
    return ApproxNumTextIntoApplication<F>(source, target, true);
}

} // namespace Support
} // namespace Orvex
