/*
 * Parses, compares and prints GUID values held as three integers and eight bytes. The parsing
 * constructors and the Set overloads for narrow text end in the Set that takes a length, which
 * trims, checks the layout and fills the fields group by group. Printing runs the other way: the
 * forms that return a length or a string go through the ToCharArray that takes a flag. The
 * integers pass through the local number helpers and the byte array through ToBinaryHex and
 * FromBinaryHex, which share one digit table and one digit decoder. The relational operators rest
 * on Compare, and equality also looks at m_isSet.
 */
#include "Support/TypedDataWrapper/TDWGuid.h"

#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

#include <cstring>

namespace Orvex
{
namespace Support
{
namespace
{
    constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    constexpr unsigned int GUID_TEXT_LENGTH = 36;

    // Accepts both letter cases, although the writers emit upper case only. The result -1 marks a
    // non-digit, so callers must test the sign before they shift or combine it.
    int HexValue(char in_c)
    {
        if (('0' <= in_c) && (in_c <= '9'))
        {
            return in_c - '0';
        }
        if (('A' <= in_c) && (in_c <= 'F'))
        {
            return in_c - 'A' + 10;
        }
        if (('a' <= in_c) && (in_c <= 'f'))
        {
            return in_c - 'a' + 10;
        }
        return -1;
    }

    // Reads a group of hex digits as a number, most significant digit first.
    template <typename T>
    bool ReadHexNumber(const char* in_text, unsigned int in_digits, T& out_value)
    {
        T value = 0;
        for (unsigned int i = 0; i < in_digits; ++i)
        {
            const int digit = HexValue(in_text[i]);
            if (digit < 0)
            {
                return false;
            }
            // For a 16-bit T the shift is done in int, hence the cast back. Callers pass two
            // digits per byte of T, so no leading digit is shifted out: "1A2B" goes 0x1, 0x1A,
            // 0x1A2, 0x1A2B.
            value = static_cast<T>((value << 4) | static_cast<T>(digit));
        }
        out_value = value;
        return true;
    }

    template <typename T>
    void WriteHexNumber(T in_value, unsigned int in_digits, char* out_text)
    {
        // Fills from the right because the lowest nibble comes off first: 0x1A2B over 4 digits
        // writes B, 2, A, 1. Small values get leading zeros, which keeps each group at its fixed
        // width.
        for (unsigned int i = in_digits; 0 < i; --i)
        {
            out_text[i - 1] = HEX_DIGITS[in_value & 0xF];
            in_value = static_cast<T>(in_value >> 4);
        }
    }
}

TDWGuid::TDWGuid() : m_data1(0), m_data2(0), m_data3(0), m_data4{0, 0, 0, 0, 0, 0, 0, 0}, m_isSet(false)
{
}

// in_data4 must point to at least 8 readable bytes; they are copied.
TDWGuid::TDWGuid(unsigned int in_data1, unsigned short in_data2, unsigned short in_data3, const unsigned char* in_data4) :
    m_data1(in_data1), m_data2(in_data2), m_data3(in_data3), m_isSet(true)
{
    std::memcpy(m_data4, in_data4, sizeof(m_data4));
}

TDWGuid::TDWGuid(const TDWGuid& in_other) :
    m_data1(in_other.m_data1), m_data2(in_other.m_data2), m_data3(in_other.m_data3), m_isSet(true)
{
    std::memcpy(m_data4, in_other.m_data4, sizeof(m_data4));
}

// Delegating to the default constructor first zeroes the fields and clears the flag, so Set starts
// from a defined state.
TDWGuid::TDWGuid(const char* in_text, bool in_throwOnError) : TDWGuid()
{
    Set(in_text, in_throwOnError);
}

TDWGuid::TDWGuid(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWGuid()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWGuid::TDWGuid(const std::string& in_text, bool in_throwOnError) : TDWGuid()
{
    Set(in_text, in_throwOnError);
}

TDWGuid::TDWGuid(const orvex_wstring& in_text, bool in_throwOnError) : TDWGuid()
{
    Set(in_text, in_throwOnError);
}

void TDWGuid::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    const char* begin = in_text;
    const char* end = (nullptr == in_text) ? nullptr : in_text + in_length;
    if (nullptr != begin)
    {
        while ((begin < end) && (' ' == *begin))
        {
            ++begin;
        }
        while ((begin < end) && (' ' == *(end - 1)))
        {
            --end;
        }
    }
    // body and bodyLength narrow to the text inside the braces, while begin and end keep the
    // trimmed text whole for the error message.
    const char* body = begin;
    size_t bodyLength = static_cast<size_t>(end - begin);
    bool valid = (nullptr != begin) && (0 < bodyLength);
    if (valid && ('{' == *body))
    {
        // A lone "{" fails the length test, and a failed brace check sets the length to 0, so the
        // subtraction of 2 cannot wrap. Blanks inside the braces are not trimmed and make the
        // length wrong.
        valid = (2 <= bodyLength) && ('}' == body[bodyLength - 1]);
        ++body;
        bodyLength = valid ? bodyLength - 2 : 0;
    }
    // The length test must stay ahead of the rest, since it makes the fixed offsets readable. The
    // layout is 8-4-4-4-12 digits: a braced text of 38 characters leaves 36, with hyphens at 8,
    // 13, 18 and 23. The last two groups are one byte array, 2 bytes from offset 19 and 6 from
    // offset 24.
    valid = valid && (GUID_TEXT_LENGTH == bodyLength) &&
            ('-' == body[8]) && ('-' == body[13]) && ('-' == body[18]) && ('-' == body[23]) &&
            ReadHexNumber(body, 8, m_data1) &&
            ReadHexNumber(body + 9, 4, m_data2) &&
            ReadHexNumber(body + 14, 4, m_data3) &&
            FromBinaryHex(body + 19, 4, m_data4, false) &&
            FromBinaryHex(body + 24, 12, m_data4 + 2, false);
    if (valid)
    {
        m_isSet = true;
        return;
    }
    if (in_throwOnError)
    {
        TDWErrors::Throw(SI_ERR_INVALID_GUID_VALUE,
            (nullptr == begin) ? std::string() : std::string(begin, static_cast<size_t>(end - begin)));
    }
    m_isSet = false;
}

void TDWGuid::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWGuid::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWGuid::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

// Orders the first three fields as numbers and the last eight bytes from first to last as unsigned
// values. The memcmp result may be any negative or positive number, so callers may rely on its
// sign only.
int TDWGuid::Compare(const TDWGuid& in_other) const
{
    if (m_data1 != in_other.m_data1)
    {
        return (m_data1 < in_other.m_data1) ? -1 : 1;
    }
    if (m_data2 != in_other.m_data2)
    {
        return (m_data2 < in_other.m_data2) ? -1 : 1;
    }
    if (m_data3 != in_other.m_data3)
    {
        return (m_data3 < in_other.m_data3) ? -1 : 1;
    }
    return std::memcmp(m_data4, in_other.m_data4, sizeof(m_data4));
}

bool TDWGuid::operator==(const TDWGuid& in_other) const
{
    return (0 == Compare(in_other)) && (m_isSet == in_other.m_isSet);
}

bool TDWGuid::operator!=(const TDWGuid& in_other) const
{
    return !(*this == in_other);
}

bool TDWGuid::operator<(const TDWGuid& in_other) const
{
    return Compare(in_other) < 0;
}

bool TDWGuid::operator>(const TDWGuid& in_other) const
{
    return Compare(in_other) > 0;
}

bool TDWGuid::operator<=(const TDWGuid& in_other) const
{
    return (*this == in_other) || (*this < in_other);
}

bool TDWGuid::operator>=(const TDWGuid& in_other) const
{
    return (*this == in_other) || (*this > in_other);
}

char* TDWGuid::ToCharArray(unsigned int& out_length) const
{
    // The extra character holds the NUL that the buffer overload writes; out_length does not count
    // it.
    char* text = new char[GUID_TEXT_LENGTH + 1];
    ToCharArray(text, out_length);
    return text;
}

void TDWGuid::ToCharArray(char* out_buffer, unsigned int& out_length) const
{
    ToCharArray(out_buffer, true);
    out_length = GUID_TEXT_LENGTH;
}

void TDWGuid::ToCharArray(char* out_buffer, bool in_addNull) const
{
    WriteHexNumber(m_data1, 8, out_buffer);
    out_buffer[8] = '-';
    WriteHexNumber(m_data2, 4, out_buffer + 9);
    out_buffer[13] = '-';
    WriteHexNumber(m_data3, 4, out_buffer + 14);
    out_buffer[18] = '-';
    ToBinaryHex(m_data4, 2, out_buffer + 19, false);
    out_buffer[23] = '-';
    ToBinaryHex(m_data4 + 2, 6, out_buffer + 24, false);
    if (in_addNull)
    {
        out_buffer[GUID_TEXT_LENGTH] = '\0';
    }
}

std::string TDWGuid::ToString() const
{
    char text[GUID_TEXT_LENGTH];
    // The buffer has no room for a NUL, so none is requested and the string is built with an
    // explicit length.
    ToCharArray(text, false);
    return std::string(text, GUID_TEXT_LENGTH);
}

void ToBinaryHex(const unsigned char* in_bytes, unsigned int in_count, char* out_text, bool in_reverse)
{
    for (unsigned int i = 0; i < in_count; ++i)
    {
        const unsigned char byte = in_reverse ? in_bytes[in_count - 1 - i] : in_bytes[i];
        out_text[2 * i] = HEX_DIGITS[byte >> 4];
        out_text[2 * i + 1] = HEX_DIGITS[byte & 0xF];
    }
}

bool FromBinaryHex(const char* in_text, unsigned int in_length, unsigned char* out_bytes, bool in_reverse)
{
    const unsigned int count = in_length / 2;
    for (unsigned int i = 0; i < count; ++i)
    {
        // In reverse the pairs come from the end, but the digits within a pair keep their order:
        // "0A1B" gives 1B, then 0A. Bytes stored before a bad digit stay in out_bytes.
        const char* pair = in_reverse ? in_text + in_length - 2 * (i + 1) : in_text + 2 * i;
        const int high = HexValue(pair[0]);
        const int low = HexValue(pair[1]);
        if ((high < 0) || (low < 0))
        {
            return false;
        }
        out_bytes[i] = static_cast<unsigned char>((high << 4) | low);
    }
    return true;
}
}
}
