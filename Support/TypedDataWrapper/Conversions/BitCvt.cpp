/*
 * Holds the parts of the bit conversions that do not depend on a template type: text, binary,
 * exact numeric and numeric structure targets. BitCvt handles NULL and reads the byte before
 * calling them, so each one receives a plain value and only has to store it. Text and numeric
 * targets reduce the byte to 0 or 1, while binary targets keep it unchanged.
 */
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"

#include "Support/TypedDataWrapper/Conversions/TextTarget.h"
#include "Support/orvex_wstring.h"

#include <cstring>

namespace Orvex
{
namespace Support
{

namespace
{

char BitCharacter(unsigned char bit)
{
    return (0 != bit) ? '1' : '0';
}

ConversionResult* OutOfRangeUnless(bool written)
{
    // A single character cannot be shortened, so text that was not written is reported as out of
    // range and not as truncation.
    return written ? nullptr : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

} // namespace

template <>
ConversionResult* ConvertToWChar<SqlData>(unsigned char bit, const EncodingType& encoding, SqlData& target)
{
    const char text = BitCharacter(bit);
    return OutOfRangeUnless(TextTarget::Put(target, &text, 1, encoding, true));
}

namespace BitCvtDetail
{

void Refuse(int line)
{
    ThrowInvalidOperation("Convert", "TypedDataWrapper/Conversions/BitCvt", line);
}

ConversionResult* IntoExactNumeric(unsigned char bit, SqlData& target)
{
    *static_cast<TDWExactNumericType*>(target.GetBuffer()) = static_cast<unsigned char>(0 != bit ? 1 : 0);
    return nullptr;
}

ConversionResult* IntoNumericStructure(unsigned char bit, SqlCData& target)
{
    SQL_NUMERIC_STRUCT value;
    // Clears the whole value array, since only its first, least significant byte is set below. A
    // sign of 1 means positive in this ODBC structure.
    std::memset(&value, 0, sizeof(value));
    value.precision = 1;
    value.scale = 0;
    value.sign = 1;
    value.val[0] = (0 != bit) ? 1 : 0;
    WriteValue(target, value);
    return nullptr;
}

ConversionResult* IntoBinary(unsigned char bit, SqlCData& target)
{
    // Set before the room is checked, so a refused call still reports that one byte is needed.
    target.SetConvertedLength(1);
    if ((0 == CapacityOf(target)) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    target.SetDataLength(1);
    *ValueBytes(target) = bit;
    return nullptr;
}

ConversionResult* IntoBinary(unsigned char bit, SqlData& target)
{
    target.SetConvertedLength(1);
    // The holder is sized before its buffer is written. A byte of 5 is stored as 5, not as 1.
    target.SetLength(1);
    *ValueBytes(target) = bit;
    return nullptr;
}

// Wide text for the application is in the driver manager's encoding.
ConversionResult* IntoText(unsigned char bit, SqlCData& target, bool wide)
{
    const char text = BitCharacter(bit);
    return OutOfRangeUnless(TextTarget::Put(target, &text, 1, orvex_wstring::s_driverManagerEncoding, wide));
}

ConversionResult* IntoText(unsigned char bit, SqlData& target, bool wide)
{
    // Wide text goes through the ConvertToWChar specialization, so both routes to a wide bit write
    // the same characters.
    if (wide)
    {
        return ConvertToWChar(bit, EncodingOf(target), target);
    }
    const char text = BitCharacter(bit);
    return OutOfRangeUnless(TextTarget::Put(target, &text, 1, EncodingOf(target), false));
}

} // namespace BitCvtDetail

} // namespace Support
} // namespace Orvex
