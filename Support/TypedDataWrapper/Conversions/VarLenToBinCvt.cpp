/*
 * Turns character data into binary in two ways, chosen by the kind of target. For an SQL holder,
 * ParseText hands the text as plain char to ConvertToBinary, which joins each pair of hexadecimal
 * digits into one byte. For an application buffer, the source bytes are copied as they are, up to
 * the buffer's octet length. A NULL source is settled by ConvertNull before either path reads a
 * value.
 */
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace Orvex
{
namespace Support
{
namespace
{
    // The value of a hexadecimal digit, or -1.
    int HexValue(char in_character)
    {
        if (('0' <= in_character) && (in_character <= '9'))
        {
            return in_character - '0';
        }
        if (('A' <= in_character) && (in_character <= 'F'))
        {
            return in_character - 'A' + 10;
        }
        if (('a' <= in_character) && (in_character <= 'f'))
        {
            return in_character - 'a' + 10;
        }
        return -1;
    }

    template <typename T, typename Source>
    ConversionResult* HexIntoBinary(Source& in_source, SqlData& out_target)
    {
        return ParseText<T>(in_source, [&out_target](const char* in_text, unsigned int in_length) {
            return ConvertToBinary(in_text, in_length, out_target);
        });
    }
}

ConversionResult* ConvertToBinary(const char* in_text, unsigned int in_length, SqlData& out_target)
{
    // A digit without its partner would lose half a byte.
    if (0 != in_length % 2)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    const unsigned int bytes = in_length / 2;
    out_target.SetLength(bytes);
    // This keeps the full size even when the holder is cut below: 8 digits give 4 here, while a
    // holder limited to 2 bytes ends with length 2.
    out_target.SetConvertedLength(bytes);
    // Owning the truncation result lets the early returns for a bad digit delete it; release()
    // hands it to the caller only at the end.
    std::unique_ptr<ConversionResult> result;
    unsigned int used = bytes;
    if (out_target.GetLength() < bytes)
    {
        used = out_target.GetLength();
        out_target.SetLength(used);
        result.reset(ConversionResult::STRING_TRUNCATION_CONV_RESULT());
    }
    unsigned char* out = static_cast<unsigned char*>(out_target.GetBuffer());
    for (unsigned int i = 0; i < used; ++i)
    {
        const int high = HexValue(in_text[2 * i]);
        if (high < 0)
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        // The pair 4F first stores 4 << 4 = 0x40, then the low digit 15 is or-ed in to give 0x4F.
        out[i] = static_cast<unsigned char>(high << 4);
        const int low = HexValue(in_text[2 * i + 1]);
        if (low < 0)
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        out[i] = static_cast<unsigned char>(out[i] | low);
    }
    return result.release();
}

template <typename T>
ConversionResult* VarLenToBinCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    const SQLULEN length = ValueLength(in_source);
    const SQLULEN capacity = out_target.GetMetadata().GetOctetLength();
    out_target.SetConvertedLength(length);
    // With 10 source bytes and a capacity of 4, the converted length is 10, while the data length
    // and the copy are 4.
    const SQLULEN copied = (capacity < length) ? capacity : length;
    out_target.SetDataLength(copied);
    std::memcpy(ValueBytes(out_target), ValueBytes(in_source), copied);
    return (copied < length) ? ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED) : nullptr;
}

template <typename T>
ConversionResult* VarLenToBinCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    return HexIntoBinary<T>(in_source, out_target);
}

template <typename T>
ConversionResult* VarLenToBinCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    return HexIntoBinary<T>(in_source, out_target);
}

// The template bodies live in this .cpp, so a further T needs its own instantiation here to link.
template class VarLenToBinCvt<char*>;
template class VarLenToBinCvt<wchar_t*>;
}
}
