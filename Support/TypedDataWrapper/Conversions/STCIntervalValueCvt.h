/*
 * Converts an SQL interval into C text, a C integer or SQL_NUMERIC_STRUCT, with the route chosen
 * at compile time from T and the number of whole fields in V. Text takes intervals of one or
 * several fields, while the number routes are reached only by single-field intervals. Each route
 * deals with a NULL source first, then records the converted length and writes the value only once
 * its range checks pass. A result of nullptr means nothing was lost; a cut fraction is reported
 * after the shortened value has been written.
 */
#pragma once

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CBufferCapacity.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCount.h"
#include "Support/TypedDataWrapper/Conversions/IntervalText.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include "Support/TypedDataWrapper/orvex_pow10.h"
#include "Support/orvex_int128.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Orvex {
namespace Support {

// What the SQL-interval-to-C families share: the SQL interval value type V
// into the C buffer type T, which is char* or wchar_t* for text, an ODBC
// integer type, or SQL_NUMERIC_STRUCT.
template <class V, typename T>
class STCIntervalValueCvt : public ISqlToCConverter
{
    using Ops = TDWIntervalOps<V>;
    // The pointer types only select the character width; no pointer is stored in the target.
    static constexpr bool IS_TEXT = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;
    static constexpr bool IS_NUMERIC = std::is_same<T, SQL_NUMERIC_STRUCT>::value;
    static constexpr bool IS_MULTI_FIELD = (1 < Ops::WHOLE);

    static_assert(IS_TEXT || IS_NUMERIC || std::is_integral<T>::value, "a text, integer or numeric target");

public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        // The branches are discarded at compile time, so the number helpers are not instantiated
        // for text or for multi-field intervals.
        if constexpr (IS_TEXT)
        {
            return ToText(source, target);
        }
        else if constexpr (IS_MULTI_FIELD)
        {
            // No number stands for several fields; refused before the source
            // is read, a NULL source too.
            target.SetConvertedLength(sizeof(T));
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        }
        else if constexpr (IS_NUMERIC)
        {
            return ToNumeric(source, target);
        }
        else
        {
            return ToInteger(source, target);
        }
    }

private:
    static ConversionResult* ToText(SqlData& source, SqlCData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const SqlTypeMetadata& metadata = *source.GetMetadata();
        IntervalText text;
        if (!text.Build(value, metadata.GetLengthOrIntervalPrecision(), metadata.GetPrecision()))
        {
            return IntervalConversionResults::FieldOverflow(true);
        }
        // The width of a wide code unit follows the driver manager's encoding, which need not
        // match sizeof(wchar_t).
        const SQLULEN unit = std::is_same<T, char*>::value
                                 ? 1
                                 : EncodingInfo::GetNumBytesInCodeUnit(orvex_wstring::s_driverManagerEncoding);
        // The length of the full text without its terminator, recorded even if the copy below is
        // shortened or refused.
        target.SetConvertedLength(text.Length() * unit);
        const SQLULEN capacity = CBufferCapacity(target);
        if ((text.Length() + 1) * unit <= capacity)
        {
            Copy(text.Text(), text.Length(), unit, target);
            return nullptr;
        }
        // Only fraction digits may be cut: every character before the "."
        // and the terminator must fit.
        if (!Ops::HAS_FRACTION || (capacity < (text.WholeLength() + 1) * unit))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        // The division rounds down to whole code units, and one of them is kept for the
        // terminator: 11 bytes of two-byte units hold 4 characters.
        Copy(text.Text(), capacity / unit - 1, unit, target);
        return IntervalConversionResults::FractionCut(Ops::Sign(value));
    }

    // Writes the first characters of text. The caller must have checked that (characters + 1) *
    // unit bytes fit, as no capacity is tested here.
    static void Copy(const char* text, std::size_t characters, SQLULEN unit, SqlCData& target)
    {
        unsigned char* out = ValueBytes(target);
        if constexpr (std::is_same<T, char*>::value)
        {
            std::memcpy(out, text, characters);
            out[characters] = '\0';
        }
        else
        {
            WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
                text, static_cast<int>(characters), out, static_cast<int>((characters + 1) * unit),
                orvex_wstring::s_driverManagerEncoding);
        }
        // Unlike the converted length, the data length counts the terminator and only what was
        // copied.
        target.SetDataLength((characters + 1) * unit);
    }

    // The whole seconds or the single field's count, with the fraction.
    static unsigned int Whole(const V& value) { return Ops::Field(value, 0); }

    static unsigned int Fraction(const V& value)
    {
        if constexpr (Ops::HAS_FRACTION)
        {
            return Ops::Field(value, Ops::ALL - 1);
        }
        else
        {
            return 0;
        }
    }

    // Drops the fraction from the magnitude and applies the sign separately, so both 45.5 and
    // -45.5 lose their half towards zero and are reported as cut.
    static ConversionResult* ToInteger(SqlData& source, SqlCData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(T));
        if (CBufferCapacity(target) < sizeof(T))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        T stored;
        // A count that T cannot hold returns here, before anything is written to the target.
        if (ConversionResult* outOfRange = IntervalCount<T>(Whole(value), isNegative, stored))
        {
            return outOfRange;
        }
        WriteValue(target, stored);
        return (0 != Fraction(value)) ? IntervalConversionResults::FractionCut(isNegative) : nullptr;
    }

    // Builds one unsigned integer holding the value times 10^scale; the sign travels in its own
    // member.
    static ConversionResult* ToNumeric(SqlData& source, SqlCData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(SQL_NUMERIC_STRUCT));
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        const TypeConversionOverflowSpecifier side = isNegative ? TCOS_BELOW_MINIMUM : TCOS_ABOVE_MAXIMUM;
        const short precision = target.GetMetadata().GetPrecision();
        const short scale = Ops::HAS_FRACTION ? target.GetMetadata().GetScale() : 0;
        const unsigned int digits = NumberConverter::GetNumberOfDigits<unsigned int>(Whole(value));
        // Precision 5 with scale 2 leaves 3 digits for the whole part, so a count of 1234 is out
        // of range.
        if (static_cast<unsigned int>(precision - target.GetMetadata().GetScale()) < digits)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(side);
        }
        orvex_uint128 magnitude = Whole(value);
        ConversionResult* cut = nullptr;
        if constexpr (Ops::HAS_FRACTION)
        {
            // The whole magnitude must stay below 10^38, the most the
            // structure's precision holds.
            if ((scale < 0) || (MAX_NUMERIC_DIGITS < digits + static_cast<unsigned int>(scale)))
            {
                return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(side);
            }
            const short from = std::max<short>(source.GetMetadata()->GetPrecision(), 0);
            orvex_uint128 fraction = Fraction(value);
            if (scale < from)
            {
                // Precision 6 to scale 2 divides 123456 by 10^4, leaving 12.
                fraction /= PowerOfTen(static_cast<unsigned int>(from - scale));
                cut = IntervalConversionResults::FractionCut(isNegative);
            }
            else
            {
                fraction *= PowerOfTen(static_cast<unsigned int>(scale - from));
            }
            // Continuing that example, 45.123456 at scale 2 gives 45 * 100 + 12 = 4512.
            magnitude = magnitude * PowerOfTen(static_cast<unsigned int>(scale)) + fraction;
        }
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        numeric.precision = static_cast<SQLCHAR>(
            Ops::HAS_FRACTION ? precision : static_cast<short>(source.GetMetadata()->GetLengthOrIntervalPrecision()));
        numeric.scale = static_cast<SQLSCHAR>(scale);
        // ODBC marks a positive number with 1 and a negative one with 0.
        numeric.sign = isNegative ? 0 : 1;
        for (std::size_t i = 0; i < SQL_MAX_NUMERIC_LEN; ++i)
        {
            // Least significant byte first, as ODBC requires whatever the machine's byte order:
            // 4512 is 0x11A0, so val[0] is 0xA0 and val[1] is 0x11.
            numeric.val[i] = static_cast<SQLCHAR>(magnitude >> (8 * i));
        }
        // A byte copy puts no alignment demand on the application's buffer.
        std::memcpy(ValueBytes(target), &numeric, sizeof(numeric));
        return cut;
    }

    static constexpr unsigned int MAX_NUMERIC_DIGITS = 38;

    // 10^n for n up to 38.
    static orvex_uint128 PowerOfTen(unsigned int n)
    {
        // 10^19 is the largest power of ten that fits 64 bits, so larger ones are a product formed
        // in 128 bits: 10^25 is 10^19 * 10^6.
        orvex_uint128 power = orvex_pow10<unsigned int>(n < 19 ? n : 19);
        if (19 < n)
        {
            power *= orvex_pow10<unsigned int>(n - 19);
        }
        return power;
    }
};

} // namespace Support
} // namespace Orvex
