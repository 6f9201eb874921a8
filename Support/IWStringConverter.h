#pragma once

#include "Support/EncodingType.h"

namespace Orvex {
namespace Support {

class orvex_wstring;

// Converts between orvex_wstring and byte text of any EncodingType. Lengths
// are in bytes; -3 (SQL_NTS) marks NUL-terminated input.
class IWStringConverter
{
public:
    virtual ~IWStringConverter() = default;

    virtual void ConvertToWString(
        const unsigned char* bytes, int lengthInBytes, EncodingType encoding, orvex_wstring& out) = 0;

    virtual int GetLengthAsEncoding(const orvex_wstring& text, EncodingType encoding) = 0;

    virtual int ConvertFromWString(
        const orvex_wstring& text,
        unsigned char* buffer,
        int capacityInBytes,
        EncodingType encoding,
        bool& truncated) = 0;

    virtual int GetNulTerminatedStringLength(const void* text, EncodingType encoding) = 0;

    virtual bool ConvertFromASCIIString(
        const char* text, int length, void* buffer, int capacityInBytes, EncodingType encoding) = 0;

    virtual bool ConvertToASCIIString(
        const void* text, int lengthInBytes, EncodingType encoding, char* buffer, int capacity) = 0;
};

} // namespace Support
} // namespace Orvex
