#pragma once

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// An SQL_GUID value; the four data fields are laid out like ODBC's SQLGUID.
class TDWGuid
{
public:
    unsigned int m_data1;
    unsigned short m_data2;
    unsigned short m_data3;
    unsigned char m_data4[8];
    /// True when built from fields, copy-constructed or parsed successfully;
    /// part of equality but not of the order.
    bool m_isSet;

    TDWGuid();
    TDWGuid(unsigned int in_data1, unsigned short in_data2, unsigned short in_data3, const unsigned char* in_data4);

    /// A copy is always marked as set; assignment copies the flag.
    TDWGuid(const TDWGuid& in_other);
    TDWGuid& operator=(const TDWGuid& in_other) = default;

    TDWGuid(const char* in_text, bool in_throwOnError);
    TDWGuid(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWGuid(const std::string& in_text, bool in_throwOnError);
    TDWGuid(const orvex_wstring& in_text, bool in_throwOnError);

    /// The canonical text, braces and surrounding blanks allowed; a bad text
    /// throws "InvalidGuidValue" or clears m_isSet.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool operator==(const TDWGuid& in_other) const;
    bool operator!=(const TDWGuid& in_other) const;
    bool operator<(const TDWGuid& in_other) const;
    bool operator>(const TDWGuid& in_other) const;
    bool operator<=(const TDWGuid& in_other) const;
    bool operator>=(const TDWGuid& in_other) const;

    /// A new array of 37 characters (the text and a NUL), freed with delete[].
    char* ToCharArray(unsigned int& out_length) const;
    /// Writes the text and a NUL into a buffer of at least 37 bytes.
    void ToCharArray(char* out_buffer, unsigned int& out_length) const;
    /// Writes the 36 characters, and the NUL only with in_addNull.
    void ToCharArray(char* out_buffer, bool in_addNull) const;

    std::string ToString() const;

private:
    int Compare(const TDWGuid& in_other) const;
};

/// Writes 2 * in_count upper-case hex digits, high nibble first; with
/// in_reverse the bytes are taken from the last to the first. No NUL.
void ToBinaryHex(const unsigned char* in_bytes, unsigned int in_count, char* out_text, bool in_reverse);

/// Reads in_length hex digits as in_length / 2 bytes; with in_reverse the
/// digit pairs are taken from the end of the text. False at the first
/// character that is not a hex digit.
bool FromBinaryHex(const char* in_text, unsigned int in_length, unsigned char* out_bytes, bool in_reverse);
}
}
