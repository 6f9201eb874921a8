/*
 * Holds text as UTF-16 in an ICU string that each object owns through a pointer, where no pointer
 * means the null string. Constructors and assignments take narrow, wide, std::string and raw byte
 * input, and the GetAs methods turn the text back into encoded strings. The searching, comparing
 * and editing methods work on that one ICU string. The encodings and the converter are static, so
 * they are shared by the strings of the whole process.
 */
#pragma once

#include "Support/EncodingType.h"

#include <memory>
#include <string>

#include <unicode/unistr.h>

namespace Orvex {
namespace Support {

// A forward declaration is enough, since only pointers to the converter appear here.
class IWStringConverter;

// The one string type of the driver: UTF-16 text in an ICU UnicodeString.
// A null string (no text at all) is distinct from the empty string.
// Lengths and positions are UTF-16 code units.
class orvex_wstring
{
public:
    // A default-constructed string is null, not empty: m_impl holds nothing, so IsNull and IsEmpty
    // are both true and GetLength is 0.
    orvex_wstring() = default;
    // Declared by hand because the unique_ptr member cannot be copied, so the compiler would not
    // supply a copy constructor.
    orvex_wstring(const orvex_wstring& other);
    // The source gives up its pointer and is therefore left null, not merely empty.
    orvex_wstring(orvex_wstring&& other) noexcept = default;
    // Not explicit, so literals convert on their own where an orvex_wstring is expected, as in
    // Find("x").
    orvex_wstring(const char* text);
    orvex_wstring(const char* text, int length);
    orvex_wstring(const std::string& text);
    orvex_wstring(const wchar_t* text);
    orvex_wstring(const wchar_t* text, int count);
    orvex_wstring(const std::wstring& text);
    orvex_wstring(const unsigned char* bytes, int length);
    orvex_wstring(const unsigned char* bytes, int length, EncodingType encoding);
    orvex_wstring(char c, int count);
    ~orvex_wstring();

    orvex_wstring& operator=(const orvex_wstring& other);
    orvex_wstring& operator=(orvex_wstring&& other) noexcept = default;
    orvex_wstring& operator=(const char* text);
    orvex_wstring& operator=(const std::string& text);
    orvex_wstring& operator=(const wchar_t* text);
    orvex_wstring& operator=(const std::wstring& text);

    orvex_wstring& operator+=(const orvex_wstring& other);
    orvex_wstring operator+(const orvex_wstring& other) const;

    bool operator==(const orvex_wstring& other) const;
    // Defined through == so that the two operators cannot disagree.
    bool operator!=(const orvex_wstring& other) const { return !(*this == other); }
    bool operator<(const orvex_wstring& other) const;

    int Compare(const orvex_wstring& other) const;
    int Compare(const orvex_wstring& other, int n) const;
    int Compare(const orvex_wstring& other, int n, bool caseSensitive) const;
    bool IsEqual(const orvex_wstring& other, bool caseSensitive) const;

    int Find(const orvex_wstring& s, int start = 0) const;
    int FindLast(const orvex_wstring& s, int start = 0) const;
    int FindFirstNotOf(const orvex_wstring& set) const;
    UChar32 CharAt(int index) const;
    bool IsDigit(int index) const;
    bool IsAlpha(int index) const;
    bool IsAlphaNumeric(int index) const;

    orvex_wstring& Replace(const orvex_wstring& oldText, const orvex_wstring& newText);
    orvex_wstring& ToUpper();
    orvex_wstring& ToLower();
    orvex_wstring& Trim();
    orvex_wstring& LTrim();
    orvex_wstring& RTrim();
    bool PadTrailing(int targetLength, wchar_t padChar);
    void Clear();
    void Swap(orvex_wstring& other) noexcept;

    orvex_wstring Substr(int start, int length) const;
    orvex_wstring Substr(int start) const;
    orvex_wstring Repeat(unsigned count) const;
    orvex_wstring Tokenize(int& pos, const orvex_wstring& delimiter) const;

    bool IsNull() const { return !m_impl; }
    // True for both the null and the empty string; code that must tell them apart has to ask
    // IsNull.
    bool IsEmpty() const { return !m_impl || m_impl->isEmpty(); }
    int GetLength() const { return m_impl ? m_impl->length() : 0; }
    // A UTF-16 code unit takes two bytes. "abc" gives 6, and one character outside the Basic
    // Multilingual Plane is two units and gives 4.
    int GetLengthInBytes() const { return GetLength() * 2; }
    int GetBufferLength() const;
    const UChar* GetConstBuffer() const;
    UChar* GetWritableBuffer(int sizeInBytes);
    UChar* GetWritableBuffer();
    void ReleaseWritableBuffer(int lengthInBytes);

    // Takes ownership of the ICU string; null makes this string null.
    void SetImpl(icu::UnicodeString* impl);
    // The pointer is only lent: this object still owns the ICU string and it is null for a null
    // string. Don't delete it or keep it after the string is changed or destroyed.
    const icu::UnicodeString* GetImpl() const { return m_impl.get(); }

    std::string GetAsAnsiString(EncodingType encoding) const;
    std::string GetAsUTF8() const { return GetAsAnsiString(ENC_UTF_8); }
    std::wstring GetAsPlatformWString() const;

    static void InitializeAppCharEncoding(EncodingType encoding);
    static void SetDriverManagerEncoding(EncodingType encoding);
    static void SetDatabaseCharEncoding(EncodingType encoding);
    static void SetDatabaseWCharEncoding(EncodingType encoding);

    // The process's converter (the platform object's); null until it exists,
    // in which case text is converted directly with ICU.
    static void SetStringConverter(IWStringConverter* converter);
    static IWStringConverter* GetStringConverter();

    // One value for the whole process, and public, so it can be changed directly as well as
    // through the setters above.
    static EncodingType s_appCharEncoding;
    static EncodingType s_driverManagerEncoding;
    static EncodingType s_databaseCharEncoding;
    static EncodingType s_databaseWCharEncoding;

    // The encoding of wchar_t text on this platform.
    static constexpr EncodingType PLATFORM_WCHAR_ENCODING =
        sizeof(wchar_t) == 4 ? ENC_UTF_32LE : ENC_UTF_16LE;

private:
    void AssignBytes(const void* bytes, int lengthInBytes, EncodingType encoding);

    // The pointer itself carries the null state, so code must test it before using the ICU string,
    // as the inline getters do.
    std::unique_ptr<icu::UnicodeString> m_impl;
    // Set while a writable buffer is open.
    bool m_bufferOpen = false;
};

// Free functions, because the member operator+ needs an orvex_wstring on its left; these serve
// L"a" + s and the like.
orvex_wstring operator+(const wchar_t* left, const orvex_wstring& right);
orvex_wstring operator+(const char* left, const orvex_wstring& right);
orvex_wstring operator+(const std::string& left, const orvex_wstring& right);
void swap(orvex_wstring& a, orvex_wstring& b) noexcept;

} // namespace Support
} // namespace Orvex
