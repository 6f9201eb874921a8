#pragma once
// Field readers shared by the date, time and interval parsers. They accept
// exactly what the strict counted integer parser of NumberConverter accepts
// (one optional sign, then decimal digits only, range checked) but report a
// rejection by their result, so that parsing without the throw flag costs
// no exception per rejected cell.

#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex
{
namespace Support
{
namespace TDWTextFields
{
    /// The length of a NUL-terminated text; 0 for none.
    inline unsigned int TextLength(const char* in_text)
    {
        return (nullptr == in_text) ? 0U : static_cast<unsigned int>(std::strlen(in_text));
    }

    /// Reads an unsigned decimal field; a '-' sign is rejected (also "-0").
    inline bool ReadUnsigned(const char* in_text, size_t in_length, uint64_t in_max, uint64_t& out_value)
    {
        size_t pos = 0;
        if ((0 < in_length) && (('+' == in_text[0]) || ('-' == in_text[0])))
        {
            if ('-' == in_text[0])
            {
                return false;
            }
            pos = 1;
        }
        if (pos == in_length)
        {
            return false;
        }
        uint64_t value = 0;
        for (; pos < in_length; ++pos)
        {
            const char c = in_text[pos];
            if ((c < '0') || (c > '9'))
            {
                return false;
            }
            const uint64_t digit = static_cast<uint64_t>(c - '0');
            if ((value > in_max / 10) || (value * 10 > in_max - digit))
            {
                return false;
            }
            value = value * 10 + digit;
        }
        out_value = value;
        return true;
    }

    inline bool ReadUInt16(const char* in_text, size_t in_length, unsigned short& out_value)
    {
        uint64_t value = 0;
        if (!ReadUnsigned(in_text, in_length, UINT16_MAX, value))
        {
            return false;
        }
        out_value = static_cast<unsigned short>(value);
        return true;
    }

    inline bool ReadUInt32(const char* in_text, size_t in_length, uint32_t& out_value)
    {
        uint64_t value = 0;
        if (!ReadUnsigned(in_text, in_length, UINT32_MAX, value))
        {
            return false;
        }
        out_value = static_cast<uint32_t>(value);
        return true;
    }

    /// Reads a signed 16-bit decimal field with an optional leading sign.
    inline bool ReadInt16(const char* in_text, size_t in_length, short& out_value)
    {
        if ((0 < in_length) && ('-' == in_text[0]))
        {
            uint64_t magnitude = 0;
            if ((1 == in_length) || ('+' == in_text[1]) || ('-' == in_text[1]) ||
                !ReadUnsigned(in_text + 1, in_length - 1, 32768, magnitude))
            {
                return false;
            }
            out_value = static_cast<short>(-static_cast<int>(magnitude));
            return true;
        }
        uint64_t value = 0;
        if (!ReadUnsigned(in_text, in_length, INT16_MAX, value))
        {
            return false;
        }
        out_value = static_cast<short>(value);
        return true;
    }

    /// Number of decimal digits of a value, 1 for 0.
    inline unsigned DigitCount(uint64_t in_value)
    {
        unsigned count = 1;
        while (in_value >= 10)
        {
            in_value /= 10;
            ++count;
        }
        return count;
    }

    /// Appends a value in decimal, zero-padded on the left to at least in_width digits.
    inline void AppendPadded(std::string& io_text, uint64_t in_value, unsigned in_width)
    {
        char digits[24];
        unsigned count = 0;
        do
        {
            digits[count++] = static_cast<char>('0' + (in_value % 10));
            in_value /= 10;
        } while (0 != in_value);
        for (unsigned pad = count; pad < in_width; ++pad)
        {
            io_text.push_back('0');
        }
        while (0 < count)
        {
            io_text.push_back(digits[--count]);
        }
    }

    /// Length of a text up to its first NUL, at most in_length.
    inline size_t LengthToNul(const char* in_text, size_t in_length)
    {
        const void* nul = std::memchr(in_text, '\0', in_length);
        return (nullptr == nul) ? in_length : static_cast<size_t>(static_cast<const char*>(nul) - in_text);
    }
}
}
}
