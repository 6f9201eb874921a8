/*
 * Writes SQL binary data as hexadecimal text into an application buffer or another SQL value. Both
 * Convert overloads deal with NULL first, pick the encoding and its code unit, record the length
 * of the whole text, and then let BytesShown decide how many source bytes fit. WriteDigits
 * produces the digits and the NUL for that count. A shortened text is still written, and the
 * truncation result tells the caller about it.
 */
#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/ScratchBuffer.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex
{
namespace Support
{

namespace
{

// The encoding of the text and its bytes per character: one byte for
// narrow text, the code unit for wide text.
template <typename T> EncodingType TextEncoding(const SqlData& target)
{
    // Narrow text is given an encoding with one-byte units, which is enough because hexadecimal
    // digits are ASCII.
    return std::is_same<T, char*>::value ? ENC_UTF_8 : EncodingOf(target);
}

template <typename T> EncodingType TextEncoding(const SqlCData&)
{
    return std::is_same<T, char*>::value ? ENC_UTF_8 : orvex_wstring::s_driverManagerEncoding;
}

// The bytes shown when `room` bytes must hold the digits and a NUL.
SQLULEN BytesShown(SQLULEN sourceLength, SQLULEN room, unsigned int unit)
{
    // One character is kept for the NUL and each byte takes two: 10 bytes of room in 2-byte units
    // are 5 characters, so 2 source bytes fit. Zero characters is handled apart because the
    // unsigned subtraction would wrap.
    const SQLULEN characters = room / unit;
    return (0 == characters) ? 0 : std::min(sourceLength, (characters - 1) / 2);
}

// Writes the digits of the first `shown` bytes and a NUL in the encoding.
template <typename T>
void WriteDigits(const unsigned char* bytes, SQLULEN shown, unsigned char* out, EncodingType encoding)
{
    if (std::is_same<T, char*>::value)
    {
        ToBinaryHex(bytes, static_cast<unsigned int>(shown), reinterpret_cast<char*>(out), false);
        out[2 * shown] = '\0';
        return;
    }
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // Wide digits are first made as ASCII in a scratch buffer and then converted into the target's
    // code units.
    ScratchBuffer digits(2 * shown + 1);
    ToBinaryHex(bytes, static_cast<unsigned int>(shown), digits.Get(), false);
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        digits.Get(), static_cast<int>(2 * shown), out, static_cast<int>(unit * (2 * shown + 1)), encoding);
}

} // namespace

template <typename T> ConversionResult* BinaryCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType encoding = TextEncoding<T>(target);
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const SQLULEN length = ValueLength(source);
    // Both lengths describe the whole text and are set before the room is checked, so they are
    // reported even when nothing can be written. Three bytes in 2-byte units give 12, and 14 with
    // the NUL.
    target.SetConvertedLength(2 * length * unit);
    target.SetDataLength((2 * length + 1) * unit);
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    if (capacity < unit)
    {
        return ConversionResult::STRING_TRUNCATION_CONV_RESULT();
    }
    const SQLULEN shown = BytesShown(length, capacity, unit);
    WriteDigits<T>(ValueBytes(source), shown, ValueBytes(target), encoding);
    if (shown == length)
    {
        return nullptr;
    }
    // Only the data length shrinks to what was written. Three bytes into a 10-byte buffer of
    // 2-byte units show 2 bytes: the data length becomes 10 and the converted length stays 12.
    target.SetDataLength((2 * shown + 1) * unit);
    return ConversionResult::STRING_TRUNCATION_CONV_RESULT();
}

template <typename T> ConversionResult* BinaryCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType encoding = TextEncoding<T>(target);
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const SQLULEN length = ValueLength(source);
    target.SetConvertedLength(2 * length * unit);
    target.SetLength(static_cast<unsigned int>((2 * length + 1) * unit));
    // The length is read back instead of assumed, so a holder that grants less than was asked gets
    // text cut at a whole byte.
    const SQLULEN shown = BytesShown(length, target.GetLength(), unit);
    if (shown != length)
    {
        target.SetLength(static_cast<unsigned int>((2 * shown + 1) * unit));
    }
    if (target.GetLength() >= unit)
    {
        WriteDigits<T>(ValueBytes(source), shown, ValueBytes(target), encoding);
    }
    return (shown == length) ? nullptr : ConversionResult::STRING_TRUNCATION_CONV_RESULT();
}

// The member definitions are visible only here, so these instantiations must match the extern
// declarations in the header; another T needs both.
template class BinaryCvt<char*>;
template class BinaryCvt<wchar_t*>;

} // namespace Support
} // namespace Orvex
