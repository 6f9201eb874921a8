#pragma once

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/WideStringConverter.h"

#include <cstring>

namespace Orvex
{
namespace Support
{

// Puts a whole ASCII text and its NUL into a character target, one byte a
// character or, when `wide`, one code unit of the encoding a character.
// Texts written this way are never cut: a target without room for all of
// it gets nothing but its lengths and the call returns false.
class TextTarget
{
public:
    // An SQL holder is sized for the text; its length counts the NUL.
    static bool Put(SqlData& target, const char* text, unsigned int n, EncodingType encoding, bool wide)
    {
        const unsigned int unit = UnitOf(encoding, wide);
        target.SetConvertedLength(n * unit);
        target.SetLength((n + 1) * unit);
        if (target.GetLength() < (n + 1) * unit)
        {
            return false;
        }
        Write(text, n, ValueBytes(target), encoding, unit);
        return true;
    }

    // An application buffer reports the text's lengths, also when it is too
    // short.
    static bool Put(SqlCData& target, const char* text, unsigned int n, EncodingType encoding, bool wide)
    {
        const unsigned int unit = UnitOf(encoding, wide);
        target.SetConvertedLength(n * unit);
        target.SetDataLength((n + 1) * unit);
        if ((CapacityOf(target) < (n + 1) * unit) || (nullptr == target.GetDataBuffer()))
        {
            return false;
        }
        Write(text, n, ValueBytes(target), encoding, unit);
        return true;
    }

    static unsigned int UnitOf(EncodingType encoding, bool wide)
    {
        return wide ? EncodingInfo::GetNumBytesInCodeUnit(encoding) : 1;
    }

    // Writes the text and a NUL unit into room known to hold them.
    static void Write(const char* text, unsigned int n, unsigned char* out, EncodingType encoding,
                      unsigned int unit)
    {
        if (1 == unit)
        {
            std::memcpy(out, text, n);
            out[n] = '\0';
            return;
        }
        WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
            text, static_cast<int>(n), out, static_cast<int>((n + 1) * unit), encoding);
    }
};

} // namespace Support
} // namespace Orvex
