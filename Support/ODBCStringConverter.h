#pragma once

#include "Support/EncodingType.h"
#include "Support/ICUConverterPool.h"
#include "Support/IODBCStringConverter.h"

namespace Orvex {
namespace Support {

// The ODBC string converter for the driver-manager encoding in force when it
// is constructed. Wide output borrows pooled ICU converters, so threads
// writing results at once do not wait on one another.
class ODBCStringConverter : public IODBCStringConverter
{
public:
    // Throws "ICUCreateUConverterErr" when ICU cannot open the encoding.
    ODBCStringConverter();

    int ConvertWStringToSQLWCHARString(
        const orvex_wstring& text, unsigned char* buffer, int capacity, bool inBytes, bool& truncated) override;

    int GetLengthAsSQLWCHARString(const orvex_wstring& text, bool inBytes) override;

    void ConvertSQLWCHARCharsToWString(
        const unsigned char* text, int length, bool inBytes, orvex_wstring& out) override;

    void ConvertSQLCHARCharsToWString(
        const unsigned char* text, int length, bool inBytes, orvex_wstring& out) override;

    int GetSQLCHARToSQLWCHARMaxBufferLength(
        const unsigned char* text, int length, bool inBytes, bool withTerminator) override;

    // The byte length of NUL-terminated text in the wide encoding.
    int GetSQLWCHARStringLength(const unsigned char* text) const;

    EncodingType GetEncoding() const { return m_encoding; }

private:
    EncodingType m_encoding;
    unsigned char m_codeUnitSize;
    unsigned char m_maxCodeUnitsInCodePoint;
    unsigned char m_maxBytesInCodePoint;
    // Real maximum from ICU, for the room kept free at the end of a buffer.
    int m_realMaxBytesInCodePoint;
    ICUConverterPool m_pool;
};

} // namespace Support
} // namespace Orvex
