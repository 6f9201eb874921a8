#pragma once

namespace Orvex {
namespace Support {

class orvex_wstring;

// Converts the strings of the ODBC API: SQLWCHAR text in the driver
// manager's wide encoding and SQLCHAR text in the application ANSI encoding.
// inBytes selects lengths in bytes (true) or in code units of the wide
// encoding (false); -3 (SQL_NTS) marks NUL-terminated input.
class IODBCStringConverter
{
public:
    virtual ~IODBCStringConverter() = default;

    // Writes the text without splitting a code point, then a zero code unit
    // when there is room; returns the length written without the terminator.
    virtual int ConvertWStringToSQLWCHARString(
        const orvex_wstring& text, unsigned char* buffer, int capacity, bool inBytes, bool& truncated) = 0;

    virtual int GetLengthAsSQLWCHARString(const orvex_wstring& text, bool inBytes) = 0;

    virtual void ConvertSQLWCHARCharsToWString(
        const unsigned char* text, int length, bool inBytes, orvex_wstring& out) = 0;

    virtual void ConvertSQLCHARCharsToWString(
        const unsigned char* text, int length, bool inBytes, orvex_wstring& out) = 0;

    virtual int GetSQLCHARToSQLWCHARMaxBufferLength(
        const unsigned char* text, int length, bool inBytes, bool withTerminator) = 0;
};

} // namespace Support
} // namespace Orvex
