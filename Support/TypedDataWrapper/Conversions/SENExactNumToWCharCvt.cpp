/*
 * Writes an exact numeric as text in the target's own encoding. ConvertText builds the narrow
 * text, cuts fraction digits if the room demands it, and widens the outcome into the target. It is
 * written once for both holder kinds: CTarget and SqlTarget supply the capacity and set the
 * length, so a change to either must keep the same set of methods. Capacity is asked for in code
 * units when choosing the layout, but in bytes when widening.
 */
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_wstring.h"

#include <array>
#include <memory>

namespace Orvex
{
namespace Support
{
namespace
{
    // Room for the text of any DECIMAL(38) value without a heap buffer.
    constexpr std::uint32_t LOCAL_TEXT = 96;

    // The narrow text to widen, kept on the stack unless it is unusually long.
    class NarrowText
    {
    public:
        // Sized by the whole text, an upper bound for any cut of it. A length of 96 still uses the
        // local array; 97 goes to the heap. No terminator is stored, so readers must use Length().
        NarrowText(const ExactNumericText& in_text, std::uint32_t in_fractionDigits)
        {
            const std::uint32_t length = in_text.GetLength();
            if (LOCAL_TEXT < length)
            {
                m_large = std::make_unique<char[]>(length);
            }
            m_length = in_text.Write(Data(), in_fractionDigits);
        }

        // The heap buffer wins whenever it exists; m_local is then left uninitialised and must not
        // be read.
        const char* Data() const { return m_large ? m_large.get() : m_local.data(); }
        std::uint32_t Length() const { return m_length; }

    private:
        char* Data() { return m_large ? m_large.get() : m_local.data(); }

        std::array<char, LOCAL_TEXT> m_local;
        std::unique_ptr<char[]> m_large;
        std::uint32_t m_length = 0;
    };

    struct Plan
    {
        ConversionResult* Result;
        std::uint32_t Characters;
    };

    // Returns false when the converter does not succeed, which the callers report as out of range.
    bool Widen(const char* in_text, std::uint32_t in_length, void* out_buffer, std::uint64_t in_capacity, EncodingType in_encoding)
    {
        // The converter takes an int, so a larger capacity is clamped; 3,000,000,000 would
        // otherwise not fit and could turn negative.
        const int capacity = (in_capacity > 0x7FFFFFFF) ? 0x7FFFFFFF : static_cast<int>(in_capacity);
        return orvex_wstring::GetStringConverter()->ConvertFromASCIIString(
            in_text, static_cast<int>(in_length), out_buffer, capacity, in_encoding);
    }

    ConversionResult* OutOfRange()
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }

    // Lays the text out for in_capacity code units: the zero of the zero rule,
    // the whole text or a cut one. Target holds the policy of the holder kind.
    template <typename Target>
    ConversionResult* ConvertText(SqlData& in_source, Target& out_target, EncodingType in_encoding)
    {
        const ExactNumericText text(
            static_cast<TDWExactNumericType*>(in_source.GetBuffer())->GetRegister(),
            ConversionUtilities::s_keepNumstringLeadingZero);
        // Bytes per code unit, for example 2 for UTF-16 and 4 for UTF-32; it converts between
        // character counts and byte lengths below.
        const std::uint32_t unit = EncodingInfo::GetNumBytesInCodeUnit(in_encoding);
        if (ConversionUtilities::s_numstringTruncateZero && text.IsZero())
        {
            out_target.SetConvertedLength(unit);
            // PrepareZero sets the target's length, so it has to run before the buffer address is
            // taken for Widen.
            const std::uint64_t capacity = out_target.PrepareZero(unit);
            // Room is needed for the zero and a terminator. With 2-byte units, 3 bytes give 3 / 2
            // = 1 unit and the value is refused.
            if ((capacity / unit < 2) || !Widen("0", 1, ValueBytes(out_target.Holder()), capacity, in_encoding))
            {
                return OutOfRange();
            }
            return nullptr;
        }
        // Asked before the target's length is changed. A negative answer means that dropping the
        // whole fraction would not help, so nothing is written.
        const std::int64_t fraction = text.FractionDigitsFitting(out_target.CapacityInUnits(unit));
        if (fraction < 0)
        {
            return OutOfRange();
        }
        const NarrowText narrow(text, static_cast<std::uint32_t>(fraction));
        out_target.SetConvertedLength(static_cast<SQLULEN>(narrow.Length()) * unit);
        // As with the zero, the length is set first; the returned capacity is in bytes and bounds
        // what Widen may write.
        const std::uint64_t capacity = out_target.PrepareText(narrow.Length(), unit);
        if (!Widen(narrow.Data(), narrow.Length(), ValueBytes(out_target.Holder()), capacity, in_encoding))
        {
            return OutOfRange();
        }
        // The warning depends on the dropped digits alone, so a cut that loses only zeros is
        // reported as well.
        return (static_cast<std::uint32_t>(fraction) < text.GetScale()) ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
    }

    // An application buffer: its octet length is the room.
    class CTarget
    {
    public:
        explicit CTarget(SqlCData& in_target) : m_target(in_target) {}

        SqlCData& Holder() { return m_target; }
        void SetConvertedLength(SQLULEN in_length) { m_target.SetConvertedLength(in_length); }
        // Rounds down, so a trailing partial unit is not counted: 7 octets with 2-byte units hold
        // 3.
        std::uint64_t CapacityInUnits(std::uint32_t in_unit) { return m_target.GetMetadata().GetOctetLength() / in_unit; }

        std::uint64_t PrepareZero(std::uint32_t in_unit)
        {
            // The data length covers the zero and its terminator and is set before the caller
            // checks the room, so it also stands when the value is refused.
            m_target.SetDataLength(2 * in_unit);
            return m_target.GetMetadata().GetOctetLength();
        }

        std::uint64_t PrepareText(std::uint32_t in_characters, std::uint32_t in_unit)
        {
            // Widened to SQLULEN before the multiplication, so the byte count is not limited to 32
            // bits where SQLULEN is wider.
            m_target.SetDataLength((static_cast<SQLULEN>(in_characters) + 1) * in_unit);
            return m_target.GetMetadata().GetOctetLength();
        }

    private:
        SqlCData& m_target;
    };

    // An SQL holder: room for its declared length in characters and a terminator.
    class SqlTarget
    {
    public:
        explicit SqlTarget(SqlData& in_target) : m_target(in_target) {}

        SqlData& Holder() { return m_target; }
        void SetConvertedLength(SQLULEN in_length) { m_target.SetConvertedLength(in_length); }
        // The declared length already counts characters, so the unit is ignored: a length of 10
        // gives 11 units, the last for the terminator.
        std::uint64_t CapacityInUnits(std::uint32_t) { return static_cast<std::uint64_t>(m_target.GetMetadata()->GetLengthOrIntervalPrecision()) + 1; }

        std::uint64_t PrepareZero(std::uint32_t in_unit)
        {
            m_target.SetLength(2 * in_unit);
            return m_target.GetLength();
        }

        std::uint64_t PrepareText(std::uint32_t in_characters, std::uint32_t in_unit)
        {
            // Sizes the holder to this text and its terminator rather than to the declared length:
            // 5 characters of 2 bytes set 12 bytes.
            m_target.SetLength((in_characters + 1) * in_unit);
            return m_target.GetLength();
        }

    private:
        SqlData& m_target;
    };
}

ConversionResult* SENExactNumToWCharCvt::Convert(SqlData& in_source, SqlCData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    // The adapter only refers to out_target, so what ConvertText sets through it lands in the
    // caller's object.
    CTarget target(out_target);
    return ConvertText(in_source, target, out_target.GetMetadata().GetEncoding());
}

ConversionResult* SENExactNumToWCharCvt::Convert(SqlData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    // Same path as for an application buffer, but here the room comes from the declared length and
    // the holder is resized to the text.
    SqlTarget target(out_target);
    return ConvertText(in_source, target, out_target.GetMetadata()->GetEncoding());
}
}
}
