#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <sql.h>

#include <cstddef>
#include <memory>

namespace Orvex {
namespace Support {

class SqlData;

// The ASCII text of an interval value as the interval kernels write it: the
// signed leading field (zero-padded while the padding switch is on), every
// further field as two digits after its separator, and a fraction of exactly
// P digits when P > 0. Built in one exactly sized work buffer.
class IntervalText
{
public:
    // False, with nothing built, when the value is negative and its leading
    // field has L + 1 digits: the sign has no room in the leading field's
    // L + 1 characters. A field too long for its room throws
    // "NumToStrConvFailed" from the number formatter.
    template <class V>
    bool Build(const V& value, SQLULEN leadingPrecision, short secondsPrecision)
    {
        using Ops = TDWIntervalOps<V>;
        const bool isNegative = Ops::Sign(value);
        const unsigned int leading = Ops::Field(value, 0);
        if (isNegative && (NumberConverter::GetNumberOfDigits<unsigned int>(leading) == leadingPrecision + 1))
        {
            return false;
        }
        const std::size_t fractionDigits =
            (Ops::HAS_FRACTION && (0 < secondsPrecision)) ? static_cast<std::size_t>(secondsPrecision) : 0;
        const std::size_t leadingRoom = static_cast<std::size_t>(leadingPrecision) + 2;
        const std::size_t size = leadingRoom + 3 * (Ops::WHOLE - 1) + (0 < fractionDigits ? fractionDigits + 1 : 0);
        m_buffer.reset(new char[size]);
        char* buffer = m_buffer.get();
        m_first = GetLeadingIntervalField(
            leading, isNegative, static_cast<unsigned int>(leadingPrecision), buffer,
            static_cast<unsigned short>(leadingRoom));
        char* end = buffer + leadingRoom - 1;
        for (unsigned i = 1; i < Ops::WHOLE; ++i)
        {
            end = AppendField(end, Ops::SEPARATORS[i - 1], Ops::Field(value, i), 2);
        }
        m_wholeLength = static_cast<std::size_t>(end - m_first);
        if (0 < fractionDigits)
        {
            end = AppendField(end, '.', Ops::Field(value, Ops::ALL - 1), fractionDigits);
        }
        m_length = static_cast<std::size_t>(end - m_first);
        return true;
    }

    // Stores the text in an SQL character holder, which grows to it: the
    // bytes as they are when narrow, else one code unit per character in the
    // holder's encoding; the converted length leaves out the terminator.
    void StoreInto(SqlData& target, bool isWide) const;

    const char* Text() const { return m_first; }

    // Characters, without the terminator.
    std::size_t Length() const { return m_length; }

    // Characters before the ".", the whole text when there is no fraction.
    std::size_t WholeLength() const { return m_wholeLength; }

private:
    // Writes the separator at `end` and the field as exactly `digits` digits
    // after it, followed by a NUL; returns the NUL's address.
    static char* AppendField(char* end, char separator, unsigned int field, std::size_t digits);

    std::unique_ptr<char[]> m_buffer;
    const char* m_first = nullptr;
    std::size_t m_length = 0;
    std::size_t m_wholeLength = 0;
};

} // namespace Support
} // namespace Orvex
