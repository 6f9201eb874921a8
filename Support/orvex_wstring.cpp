/*
 * Keeps text as UTF-16 in an ICU string owned through m_impl, where a null m_impl means a null
 * string, distinct from an empty one. Incoming bytes pass through AssignBytes, which hands them to
 * the process converter when one is set and otherwise decodes them with ICU directly. Outgoing
 * text leaves through GetAsAnsiString, which tries the built-in Unicode encoders first, then the
 * process converter, then ICU. Positions and lengths count UTF-16 code units, so a character
 * outside the BMP takes two. The converter and the default encodings are process-wide and read
 * without a lock at each conversion, so set them before text is converted.
 */
#include "Support/orvex_wstring.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ICUStringGuard.h"
#include "Support/ICUUtils.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/WideStringConverter.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <cwchar>
#include <vector>

namespace Orvex {
namespace Support {

// The constructors read two of these when they run: s_appCharEncoding for char text and
// s_databaseWCharEncoding for unsigned char bytes given without an encoding. A later change does
// not touch strings already decoded.
EncodingType orvex_wstring::s_appCharEncoding = ENC_UTF_8;
EncodingType orvex_wstring::s_driverManagerEncoding = ENC_UTF_8;
EncodingType orvex_wstring::s_databaseCharEncoding = ENC_UTF_8;
EncodingType orvex_wstring::s_databaseWCharEncoding = ENC_UTF_8;

namespace {

// The length that asks for measuring up to the terminator. Other negative lengths do not.
constexpr int NTS = -3;

// Not owned: nothing here deletes it, so the object must outlive its use as converter. Null
// selects the direct ICU paths.
IWStringConverter* s_converter = nullptr;

[[noreturn]] void ThrowConversionError(const char* key)
{
    throw ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, key);
}

// Closes the converter on each way out, including the throws between opening and use.
struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

ConverterHandle OpenConverter(EncodingType encoding)
{
    // The range is checked before the value is used to look up a converter name.
    if (encoding < 0 || encoding >= ENC_COUNT)
    {
        ThrowConversionError("ICUCreateUConverterErr");
    }
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open(EncodingInfo::GetEncodingName(encoding), &status));
    // Running out of memory is reported as bad_alloc, apart from the conversion errors, so that
    // callers can tell the two apart.
    if (status == U_MEMORY_ALLOCATION_ERROR)
    {
        throw std::bad_alloc();
    }
    if (U_FAILURE(status) || !converter)
    {
        ThrowConversionError("ICUCreateUConverterErr");
    }
    return converter;
}

// Direct ICU decoding, used while no process converter exists.
icu::UnicodeString* DecodeDirect(const char* bytes, int length, EncodingType encoding)
{
    // Holds the string until release() hands it to the caller, so a throw on the way frees it.
    std::unique_ptr<icu::UnicodeString> text;
    switch (encoding)
    {
        case ENC_UTF_8:
            // ICU puts U+FFFD in place of malformed sequences, so bad UTF-8 does not fail here.
            text.reset(ICUStringGuard::Checked(new icu::UnicodeString(icu::UnicodeString::fromUTF8(icu::StringPiece(bytes, length)))));
            break;
        case ENC_UTF_16LE:
        {
            // An odd last byte is dropped: 5 bytes give 2 units.
            const int units = length / 2;
            // Reserves room for the units but starts with length 0; releaseBuffer below sets the
            // real length.
            text.reset(ICUStringGuard::Checked(new icu::UnicodeString(units, 0, 0)));
            UChar* buffer = ICUStringGuard::CheckedBuffer(text->getBuffer(units));
            // memcpy copes with unaligned input. The bytes are taken over as they stand, which
            // relies on a little-endian host.
            std::memcpy(buffer, bytes, static_cast<std::size_t>(units) * 2);
            text->releaseBuffer(units);
            break;
        }
        case ENC_UTF_32LE:
        {
            // Encoded here rather than through ICU's UTF-32 import, which
            // loops without end once an allocation fails.
            const int units = length / 4;
            // One unit per input character is only the starting capacity; surrogate pairs make the
            // vector grow.
            std::vector<UChar> utf16;
            utf16.reserve(static_cast<std::size_t>(units));
            for (int i = 0; i < units; ++i)
            {
                UChar32 c;
                std::memcpy(&c, bytes + static_cast<std::size_t>(i) * 4, 4);
                // UChar32 is signed, so an input word with its top bit set shows up as negative.
                // Such values, those above U+10FFFF and lone surrogates become U+FFFD.
                if (c < 0 || c > 0x10FFFF || U_IS_SURROGATE(c))
                {
                    c = 0xFFFD;
                }
                if (U_IS_BMP(c))
                {
                    utf16.push_back(static_cast<UChar>(c));
                }
                else
                {
                    // U+1F600 becomes the pair D83D DE00.
                    utf16.push_back(U16_LEAD(c));
                    utf16.push_back(U16_TRAIL(c));
                }
            }
            text.reset(ICUStringGuard::Checked(new icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size()))));
            break;
        }
        default:
        {
            ConverterHandle converter = OpenConverter(encoding);
            UErrorCode status = U_ZERO_ERROR;
            text.reset(new icu::UnicodeString(bytes, length, converter.get(), status));
            // ICU's own operator new for UnicodeString can return null instead of throwing, hence
            // the test of the pointer.
            if (!text || status == U_MEMORY_ALLOCATION_ERROR)
            {
                throw std::bad_alloc();
            }
            if (U_FAILURE(status))
            {
                ThrowConversionError("ICUConvErr");
            }
            break;
        }
    }
    // ICU marks a string bogus instead of throwing when it cannot build it, so the result is
    // tested once for all the branches.
    if (text->isBogus())
    {
        ThrowConversionError("ICUConvErr");
    }
    return text.release();
}

// Converts twice with one converter: the first call only counts the bytes, the second fills a
// buffer of that size.
std::string EncodeDirect(const icu::UnicodeString& text, EncodingType encoding)
{
    std::string result;
    ConverterHandle converter = OpenConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = text.extract(nullptr, 0, converter.get(), status);
    // With no buffer given, an overflow status is the expected answer and still leaves the count
    // valid; other failures are real ones.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    {
        ThrowConversionError("ICUConvErrNotRecog");
    }
    result.resize(static_cast<std::size_t>(needed));
    // ICU functions do nothing when entered with a failure status, so the overflow must be cleared
    // before the second call.
    status = U_ZERO_ERROR;
    // Puts the converter back in its initial state, so the second pass yields the same bytes as
    // were counted.
    ucnv_reset(converter.get());
    text.extract(&result[0], needed, converter.get(), status);
    // The buffer has no room for a terminator, which ICU reports as a warning and not as a
    // failure.
    if (U_FAILURE(status))
    {
        ThrowConversionError("ICUConvErrNotRecog");
    }
    return result;
}

// Calls sink with each code point of the text, an unpaired surrogate given as
// U+FFFD, the converters' substitute.
template <typename Sink>
void ForEachCodePoint(const icu::UnicodeString& text, Sink sink)
{
    const UChar* units = text.getBuffer();
    const int32_t length = text.length();
    int32_t i = 0;
    while (i < length)
    {
        UChar32 c;
        // Moves i by two for a proper pair and by one otherwise. A lone surrogate comes back as
        // itself and is replaced on the next line.
        U16_NEXT(units, i, length, c);
        sink(U_IS_SURROGATE(c) ? 0xFFFD : c);
    }
}

// UTF-8 and UTF-32LE (the wide text of Linux and macOS) are made here in one
// pass, without a pooled converter or its lock, and with the very bytes the
// converter gives.
bool EncodeUnicode(const icu::UnicodeString& text, EncodingType encoding, std::string& result)
{
    if (encoding == ENC_UTF_8)
    {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        // This call only measures. Its overflow status is expected and is cleared before the real
        // conversion.
        u_strToUTF8WithSub(nullptr, 0, &length, text.getBuffer(), text.length(), 0xFFFD, nullptr, &status);
        result.assign(static_cast<std::size_t>(length), '\0');
        status = U_ZERO_ERROR;
        u_strToUTF8WithSub(&result[0], length, &length, text.getBuffer(), text.length(), 0xFFFD, nullptr, &status);
        // False sends GetAsAnsiString on to the converter paths, which overwrite result.
        return U_SUCCESS(status);
    }
    if (encoding == ENC_UTF_32LE)
    {
        // An upper bound: a surrogate pair is two units but yields just four bytes.
        result.reserve(static_cast<std::size_t>(text.length()) * 4);
        ForEachCodePoint(text, [&result](UChar32 c) {
            // Low byte first: U+20AC gives AC 20 00 00.
            for (int shift = 0; shift < 32; shift += 8)
            {
                result.push_back(static_cast<char>((c >> shift) & 0xFF));
            }
        });
        return true;
    }
    return false;
}

// Pulls an index into 0 to length, both included: for length 5, -2 becomes 0 and 9 becomes 5.
int ClampIndex(int value, int length)
{
    return value < 0 ? 0 : (value > length ? length : value);
}

// Reduces a comparison result to -1, 0 or 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

void orvex_wstring::SetStringConverter(IWStringConverter* converter)
{
    s_converter = converter;
}

IWStringConverter* orvex_wstring::GetStringConverter()
{
    return s_converter;
}

void orvex_wstring::AssignBytes(const void* bytes, int lengthInBytes, EncodingType encoding)
{
    // A null pointer makes a null string, while a non-null pointer with length 0 makes an empty
    // one below.
    if (!bytes)
    {
        m_impl.reset();
        return;
    }
    if (s_converter)
    {
        // The length goes on as given, so a converter has to handle -3 and other negative values
        // itself.
        s_converter->ConvertToWString(static_cast<const unsigned char*>(bytes), lengthInBytes, encoding, *this);
        return;
    }
    if (lengthInBytes == NTS)
    {
        lengthInBytes = WideStringConverter::MeasureNulTerminated(bytes, encoding);
    }
    // A negative length other than -3 gives the empty string, as the process
    // converter gives it.
    if (lengthInBytes <= 0)
    {
        m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString()));
        return;
    }
    // Decoding finishes before reset drops the old text, so a throw leaves the string as it was.
    m_impl.reset(DecodeDirect(static_cast<const char*>(bytes), lengthInBytes, encoding));
}

orvex_wstring::orvex_wstring(const orvex_wstring& other)
    : m_impl(other.m_impl ? ICUStringGuard::Checked(new icu::UnicodeString(*other.m_impl)) : nullptr)
{
}

namespace {

// A char text ends at its first zero byte whatever the application encoding:
// measuring it in wider code units could read past its end.
int CharTextLength(const char* text, int length, EncodingType encoding)
{
    if (!text || length != NTS)
    {
        return length;
    }
    const int bytes = static_cast<int>(std::strlen(text));
    // Cuts a partial code unit at the end: 7 bytes in an encoding with 2-byte units count as 6.
    return bytes - bytes % EncodingInfo::GetNumBytesInCodeUnit(encoding);
}

} // namespace

orvex_wstring::orvex_wstring(const char* text)
{
    AssignBytes(text, CharTextLength(text, NTS, s_appCharEncoding), s_appCharEncoding);
}

orvex_wstring::orvex_wstring(const char* text, int length)
{
    AssignBytes(text, CharTextLength(text, length, s_appCharEncoding), s_appCharEncoding);
}

orvex_wstring::orvex_wstring(const std::string& text)
{
    // data() is never null, so an empty std::string takes the length path and not the null one.
    // Zero bytes inside the text are counted too.
    AssignBytes(text.data(), static_cast<int>(text.size()), s_appCharEncoding);
}

orvex_wstring::orvex_wstring(const wchar_t* text)
{
    AssignBytes(text, NTS, PLATFORM_WCHAR_ENCODING);
}

orvex_wstring::orvex_wstring(const wchar_t* text, int count)
{
    // The count is in wchar_t units and becomes bytes: 3 turns into 12 where wchar_t has 4 bytes.
    AssignBytes(text, count * static_cast<int>(sizeof(wchar_t)), PLATFORM_WCHAR_ENCODING);
}

orvex_wstring::orvex_wstring(const std::wstring& text)
{
    AssignBytes(text.data(), static_cast<int>(text.size() * sizeof(wchar_t)), PLATFORM_WCHAR_ENCODING);
}

orvex_wstring::orvex_wstring(const unsigned char* bytes, int length)
{
    AssignBytes(bytes, length, s_databaseWCharEncoding);
}

orvex_wstring::orvex_wstring(const unsigned char* bytes, int length, EncodingType encoding)
{
    AssignBytes(bytes, length, encoding);
}

// The byte value is used directly as a code point without any decoding, so 0xE9 gives U+00E9. A
// zero or negative count gives an empty string, not a null one.
orvex_wstring::orvex_wstring(char c, int count)
    : m_impl(ICUStringGuard::Checked(new icu::UnicodeString(count > 0 ? count : 0, static_cast<UChar32>(static_cast<unsigned char>(c)), count > 0 ? count : 0)))
{
}

orvex_wstring::~orvex_wstring() = default;

orvex_wstring& orvex_wstring::operator=(const orvex_wstring& other)
{
    if (this != &other)
    {
        // The copy is made before the old text is released, so a failed allocation leaves this
        // string unchanged.
        m_impl.reset(other.m_impl ? ICUStringGuard::Checked(new icu::UnicodeString(*other.m_impl)) : nullptr);
    }
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const char* text)
{
    // Decodes into a temporary and swaps, so a conversion error leaves this string as it was. The
    // temporary then frees the old text.
    orvex_wstring(text).Swap(*this);
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const std::string& text)
{
    orvex_wstring(text).Swap(*this);
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const wchar_t* text)
{
    orvex_wstring(text).Swap(*this);
    return *this;
}

orvex_wstring& orvex_wstring::operator=(const std::wstring& text)
{
    orvex_wstring(text).Swap(*this);
    return *this;
}

orvex_wstring& orvex_wstring::operator+=(const orvex_wstring& other)
{
    // Adding a null string changes nothing, and adding to a null string copies the other, so the
    // result is null only when both are.
    if (other.m_impl)
    {
        if (m_impl)
        {
            m_impl->append(*other.m_impl);
            // ICU signals a failed growth by making the string bogus, not by throwing, so growth
            // is checked after each append, replace or case change.
            ICUStringGuard::CheckGrown(*m_impl);
        }
        else
        {
            m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString(*other.m_impl)));
        }
    }
    return *this;
}

orvex_wstring orvex_wstring::operator+(const orvex_wstring& other) const
{
    orvex_wstring result(*this);
    result += other;
    return result;
}

bool orvex_wstring::operator==(const orvex_wstring& other) const
{
    // Null equals only null; a null and an empty string differ.
    if (!m_impl || !other.m_impl)
    {
        return !m_impl && !other.m_impl;
    }
    return *m_impl == *other.m_impl;
}

bool orvex_wstring::operator<(const orvex_wstring& other) const
{
    return Compare(other) < 0;
}

int orvex_wstring::Compare(const orvex_wstring& other) const
{
    return Compare(other, GetLength());
}

int orvex_wstring::Compare(const orvex_wstring& other, int n) const
{
    if (!m_impl || !other.m_impl)
    {
        // Null sorts before any text, even an empty one, and two nulls are equal.
        return (m_impl ? 1 : 0) - (other.m_impl ? 1 : 0);
    }
    // Only this text is cut to n units; the other is compared whole. With n = 2, "abcd" against
    // "ab" gives 0, but "ab" against "abcd" gives -1.
    const int count = ClampIndex(n, m_impl->length());
    return Sign(m_impl->compare(0, count, *other.m_impl));
}

int orvex_wstring::Compare(const orvex_wstring& other, int n, bool caseSensitive) const
{
    if (caseSensitive)
    {
        return Compare(other, n);
    }
    if (!m_impl || !other.m_impl)
    {
        return (m_impl ? 1 : 0) - (other.m_impl ? 1 : 0);
    }
    const int count = ClampIndex(n, m_impl->length());
    // Here both sides are cut to n units, so "ab" against "abcd" with n = 2 gives 0.
    const int otherCount = ClampIndex(n, other.m_impl->length());
    return Sign(m_impl->caseCompare(0, count, *other.m_impl, 0, otherCount, U_FOLD_CASE_DEFAULT));
}

bool orvex_wstring::IsEqual(const orvex_wstring& other, bool caseSensitive) const
{
    if (caseSensitive || !m_impl || !other.m_impl)
    {
        return *this == other;
    }
    // Full case folding can match texts of different length: "ß" equals "SS".
    return m_impl->caseCompare(*other.m_impl, U_FOLD_CASE_DEFAULT) == 0;
}

int orvex_wstring::Find(const orvex_wstring& s, int start) const
{
    // An empty search text counts as not found, where ICU or std::string might report a position.
    // Tokenize depends on this to return the whole rest for an empty delimiter.
    if (!m_impl || !s.m_impl || s.m_impl->isEmpty())
    {
        return -1;
    }
    return m_impl->indexOf(*s.m_impl, ClampIndex(start, m_impl->length()));
}

int orvex_wstring::FindLast(const orvex_wstring& s, int start) const
{
    if (!m_impl || !s.m_impl || s.m_impl->isEmpty())
    {
        return -1;
    }
    // start is the lower limit of the search, unlike in std::string::rfind: the last "ab" in
    // "abab" from 1 is at 2.
    return m_impl->lastIndexOf(*s.m_impl, ClampIndex(start, m_impl->length()));
}

int orvex_wstring::FindFirstNotOf(const orvex_wstring& set) const
{
    if (!m_impl || !set.m_impl || m_impl->isEmpty())
    {
        return -1;
    }
    // Plain code-unit comparison: ICU's indexOf never matches half of a surrogate
    // pair, which would make a set holding a pair miss its own halves.
    const UChar* setBegin = set.m_impl->getBuffer();
    const UChar* setEnd = setBegin + set.m_impl->length();
    for (int i = 0; i < m_impl->length(); ++i)
    {
        // An empty set contains no unit, so a non-empty text then gives 0.
        if (std::find(setBegin, setEnd, m_impl->charAt(i)) == setEnd)
        {
            return i;
        }
    }
    return -1;
}

UChar32 orvex_wstring::CharAt(int index) const
{
    if (!m_impl || index < 0 || index >= m_impl->length())
    {
        // U+FFFF is a noncharacter, so it marks a bad index without colliding with ordinary text.
        return 0xFFFF;
    }
    // An index on either half of a surrogate pair gives the whole code point.
    return m_impl->char32At(index);
}

bool orvex_wstring::IsDigit(int index) const
{
    // u_isdigit accepts decimal digits of other scripts as well, so true does not mean '0' to '9'.
    return m_impl && index >= 0 && index < m_impl->length() && u_isdigit(CharAt(index));
}

bool orvex_wstring::IsAlpha(int index) const
{
    return m_impl && index >= 0 && index < m_impl->length() && u_isalpha(CharAt(index));
}

bool orvex_wstring::IsAlphaNumeric(int index) const
{
    return m_impl && index >= 0 && index < m_impl->length() && u_isalnum(CharAt(index));
}

orvex_wstring& orvex_wstring::Replace(const orvex_wstring& oldText, const orvex_wstring& newText)
{
    // A null newText leaves the text alone; to delete matches, pass an empty string.
    if (!m_impl || !oldText.m_impl || !newText.m_impl || oldText.m_impl->isEmpty())
    {
        return *this;
    }
    const int oldLength = oldText.m_impl->length();
    const int newLength = newText.m_impl->length();
    int pos = 0;
    while ((pos = m_impl->indexOf(*oldText.m_impl, pos)) >= 0)
    {
        m_impl->replace(pos, oldLength, *newText.m_impl);
        ICUStringGuard::CheckGrown(*m_impl);
        // Continues after the inserted text, so replacing "a" by "aa" comes to an end.
        pos += newLength;
    }
    return *this;
}

orvex_wstring& orvex_wstring::ToUpper()
{
    if (m_impl)
    {
        // Uses ICU's default locale and may lengthen the text, as "ß" becomes "SS".
        m_impl->toUpper();
        ICUStringGuard::CheckGrown(*m_impl);
    }
    return *this;
}

orvex_wstring& orvex_wstring::ToLower()
{
    if (m_impl)
    {
        m_impl->toLower();
        ICUStringGuard::CheckGrown(*m_impl);
    }
    return *this;
}

orvex_wstring& orvex_wstring::Trim()
{
    if (m_impl)
    {
        // ICU trims Unicode white space at both ends, a wider set than the blanks and tabs of
        // LTrim and RTrim.
        m_impl->trim();
    }
    return *this;
}

orvex_wstring& orvex_wstring::LTrim()
{
    if (m_impl)
    {
        int i = 0;
        while (i < m_impl->length() && (m_impl->charAt(i) == u' ' || m_impl->charAt(i) == u'\t'))
        {
            ++i;
        }
        m_impl->remove(0, i);
    }
    return *this;
}

orvex_wstring& orvex_wstring::RTrim()
{
    if (m_impl)
    {
        int end = m_impl->length();
        while (end > 0 && (m_impl->charAt(end - 1) == u' ' || m_impl->charAt(end - 1) == u'\t'))
        {
            --end;
        }
        // Drops the tail in one step; a text of only blanks and tabs ends up empty, not null.
        m_impl->truncate(end);
    }
    return *this;
}

bool orvex_wstring::PadTrailing(int targetLength, wchar_t padChar)
{
    // A null string becomes empty here even when no padding follows and the result is false.
    if (!m_impl)
    {
        m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString()));
    }
    if (m_impl->length() >= targetLength)
    {
        return false;
    }
    // targetLength is the final length in units, not the number added. Only the low 16 bits of
    // padChar are kept, so it must be a BMP character.
    const bool padded = m_impl->padTrailing(targetLength, static_cast<UChar>(padChar));
    ICUStringGuard::CheckGrown(*m_impl);
    return padded;
}

void orvex_wstring::Clear()
{
    // Leaves a null string, not an empty one.
    m_impl.reset();
    m_bufferOpen = false;
}

void orvex_wstring::Swap(orvex_wstring& other) noexcept
{
    m_impl.swap(other.m_impl);
    std::swap(m_bufferOpen, other.m_bufferOpen);
}

orvex_wstring orvex_wstring::Substr(int start, int length) const
{
    orvex_wstring result;
    if (m_impl)
    {
        const int from = ClampIndex(start, m_impl->length());
        // The length is limited to what remains after the start: Substr(4, 10) of "abcdef" gives
        // "ef". A negative start counts as 0 and does not shorten the length.
        const int count = ClampIndex(length, m_impl->length() - from);
        result.m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString(*m_impl, from, count)));
    }
    return result;
}

orvex_wstring orvex_wstring::Substr(int start) const
{
    return Substr(start, GetLength());
}

orvex_wstring orvex_wstring::Repeat(unsigned count) const
{
    orvex_wstring result;
    if (count == 0)
    {
        return result;
    }
    // Starting from an empty string means that repeating a null text at least once gives empty,
    // not null.
    result.m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString()));
    if (m_impl)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            result.m_impl->append(*m_impl);
            ICUStringGuard::CheckGrown(*result.m_impl);
        }
    }
    return result;
}

// pos carries the state between calls: start at 0 and stop once it is -1. For "a,b" the first call
// returns "a" and sets pos to 2, the second returns "b" and sets -1. After a trailing delimiter
// pos equals the length, so one more call returns a default string and sets -1.
orvex_wstring orvex_wstring::Tokenize(int& pos, const orvex_wstring& delimiter) const
{
    if (!m_impl || pos == -1 || pos >= m_impl->length())
    {
        pos = -1;
        return orvex_wstring();
    }
    if (pos < 0)
    {
        pos = 0;
    }
    const int start = pos;
    const int hit = Find(delimiter, start);
    if (hit < 0)
    {
        pos = -1;
        return Substr(start);
    }
    const int delimiterLength = delimiter.GetLength();
    const int backslash = m_impl->indexOf(u'\\', start);
    // A delimiter is escaped when the first backslash from start stands right before it. In a\,b,c
    // the hit is 2 and the backslash 1, so the token starts as "a", gains "," and continues with
    // "b"; pos ends at 5.
    if (backslash >= 0 && backslash == hit - 1)
    {
        orvex_wstring token = Substr(start, backslash - start);
        token.m_impl->append(delimiter.m_impl->charAt(0));
        ICUStringGuard::CheckGrown(*token.m_impl);
        pos = hit + delimiterLength;
        // The nested call also moves pos on, or sets it to -1 at the end of the text.
        token += Tokenize(pos, delimiter);
        return token;
    }
    pos = hit + delimiterLength;
    return Substr(start, hit - start);
}

int orvex_wstring::GetBufferLength() const
{
    // The capacity in bytes, two per unit, which may exceed the size of the text.
    return m_impl ? m_impl->getCapacity() * 2 : 0;
}

const UChar* orvex_wstring::GetConstBuffer() const
{
    // Gives null while a writable buffer is open, since ICU does not offer the text then. The
    // units are not guaranteed to end with a terminator.
    return (m_impl && !m_bufferOpen) ? m_impl->getBuffer() : nullptr;
}

UChar* orvex_wstring::GetWritableBuffer(int sizeInBytes)
{
    // Rounds up, so 5 bytes ask for 3 units.
    const int units = sizeInBytes > 0 ? (sizeInBytes + 1) / 2 : 0;
    if (!m_impl)
    {
        m_impl.reset(ICUStringGuard::Checked(new icu::UnicodeString(units, 0, 0)));
    }
    // From here until ReleaseWritableBuffer the ICU string has no usable content, so each
    // successful call needs a matching release before other use.
    UChar* buffer = m_impl->getBuffer(units);
    m_bufferOpen = buffer != nullptr;
    return buffer;
}

UChar* orvex_wstring::GetWritableBuffer()
{
    if (!m_impl)
    {
        return nullptr;
    }
    // -1 keeps the present capacity, so the caller may write at most GetBufferLength() bytes, read
    // before opening.
    UChar* buffer = m_impl->getBuffer(-1);
    m_bufferOpen = buffer != nullptr;
    return buffer;
}

void orvex_wstring::ReleaseWritableBuffer(int lengthInBytes)
{
    if (!m_impl || !m_bufferOpen)
    {
        return;
    }
    // -1 lets ICU find the length from the terminator the caller wrote; otherwise bytes are
    // halved, so 10 give 5 units.
    m_impl->releaseBuffer(lengthInBytes == NTS ? -1 : lengthInBytes / 2);
    m_bufferOpen = false;
}

void orvex_wstring::SetImpl(icu::UnicodeString* impl)
{
    // Takes ownership of impl and deletes the old string, so impl must come from new and have no
    // other owner.
    m_impl.reset(impl);
    m_bufferOpen = false;
}

std::string orvex_wstring::GetAsAnsiString(EncodingType encoding) const
{
    // Null and empty both give empty bytes, so the difference is lost here.
    if (!m_impl || m_impl->isEmpty())
    {
        return std::string();
    }
    std::string result;
    if (EncodeUnicode(*m_impl, encoding, result))
    {
        return result;
    }
    if (s_converter)
    {
        // The converter is asked for the length first, so that the second call gets a buffer of
        // that many bytes.
        const int length = s_converter->GetLengthAsEncoding(*this, encoding);
        result.assign(static_cast<std::size_t>(length), '\0');
        bool truncated = false;
        s_converter->ConvertFromWString(*this, reinterpret_cast<unsigned char*>(&result[0]), length, encoding, truncated);
        return result;
    }
    return EncodeDirect(*m_impl, encoding);
}

std::wstring orvex_wstring::GetAsPlatformWString() const
{
    if (sizeof(wchar_t) == 4)
    {
        std::wstring result;
        if (m_impl)
        {
            result.reserve(static_cast<std::size_t>(m_impl->length()));
            // With 4-byte wchar_t each code point fills one element, so a surrogate pair shrinks
            // from two units to one.
            ForEachCodePoint(*m_impl, [&result](UChar32 c) { result.push_back(static_cast<wchar_t>(c)); });
        }
        return result;
    }
    // With narrower wchar_t the text is encoded to platform bytes and copied over.
    const std::string bytes = GetAsAnsiString(PLATFORM_WCHAR_ENCODING);
    std::wstring result(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(&result[0], bytes.data(), result.size() * sizeof(wchar_t));
    return result;
}

void orvex_wstring::InitializeAppCharEncoding(EncodingType encoding)
{
    Platform::LogToStdErr("orvex_wstring::InitializeAnsiEncoding()");
    // The default is resolved once, here, so later conversions see a concrete encoding.
    s_appCharEncoding = (encoding == ENC_DEFAULT_ANSI) ? ICUUtils::GetDefaultAnsiEncoding() : encoding;
}

void orvex_wstring::SetDriverManagerEncoding(EncodingType encoding)
{
    Platform::LogToStdErr("orvex_wstring::SetDriverManagerEncoding()");
    s_driverManagerEncoding = encoding;
}

void orvex_wstring::SetDatabaseCharEncoding(EncodingType encoding)
{
    s_databaseCharEncoding = encoding;
}

void orvex_wstring::SetDatabaseWCharEncoding(EncodingType encoding)
{
    // Affects later uses of the unsigned char constructor that takes no encoding.
    s_databaseWCharEncoding = encoding;
}

orvex_wstring operator+(const wchar_t* left, const orvex_wstring& right)
{
    // A null left pointer becomes a null string, so the sum is then a copy of right.
    return orvex_wstring(left) + right;
}

orvex_wstring operator+(const char* left, const orvex_wstring& right)
{
    return orvex_wstring(left) + right;
}

orvex_wstring operator+(const std::string& left, const orvex_wstring& right)
{
    return orvex_wstring(left) + right;
}

void swap(orvex_wstring& a, orvex_wstring& b) noexcept
{
    // Exchanges the owned pointers and open flags without copying text.
    a.Swap(b);
}

} // namespace Support
} // namespace Orvex
