#include "Support/ODBCStringConverter.h"

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

constexpr int NTS = -3;

// Enough for the bytes of any one code point.
constexpr int CODE_POINT_BUFFER = 64;

[[noreturn]] void Throw(const char* key)
{
    throw ErrorException(
        DIAG_HY000, SUPPORT_COMPONENT_ID, key);
}

// True when every surrogate in the text is part of a pair.
bool IsWellFormedUtf16(const UChar* text, const UChar* end)
{
    while (text < end)
    {
        if (U16_IS_LEAD(*text) && text + 1 < end && U16_IS_TRAIL(text[1]))
        {
            text += 2;
        }
        else if (U16_IS_SURROGATE(*text))
        {
            return false;
        }
        else
        {
            ++text;
        }
    }
    return true;
}

} // namespace

ODBCStringConverter::ODBCStringConverter()
    : m_encoding(orvex_wstring::s_driverManagerEncoding),
      m_codeUnitSize(EncodingInfo::GetNumBytesInCodeUnit(m_encoding)),
      m_maxCodeUnitsInCodePoint(EncodingInfo::GetMaxCodeUnitsInCodePoint(m_encoding)),
      m_maxBytesInCodePoint(static_cast<unsigned char>(m_codeUnitSize * m_maxCodeUnitsInCodePoint)),
      m_realMaxBytesInCodePoint(EncodingInfo::GetMaxBytesInCodePoint(m_encoding)),
      m_pool(m_encoding)
{
    // Open one converter now so that an unusable encoding fails here.
    ICUConverterPool::Lease probe(m_pool);
}

int ODBCStringConverter::ConvertWStringToSQLWCHARString(
    const orvex_wstring& text, unsigned char* buffer, int capacity, bool inBytes, bool& truncated)
{
    // An output capacity must be given: the size of the caller's buffer cannot
    // be read from whatever it holds, so SQL_NTS is refused like any other
    // negative value.
    if (capacity < 0)
    {
        Throw("ICUConvErrNotRecog");
    }
    if (capacity == 0)
    {
        truncated = true;
        return 0;
    }
    long long bytes = inBytes ? capacity : static_cast<long long>(capacity) * m_codeUnitSize;
    const long long most = static_cast<long long>(m_realMaxBytesInCodePoint) * (text.GetLength() + 1);
    if (bytes > most)
    {
        bytes = most;
    }
    if (bytes < m_codeUnitSize)
    {
        truncated = true;
        return 0;
    }
    const auto result = [&](long long written) {
        return static_cast<int>(inBytes ? written : written / m_codeUnitSize);
    };
    if (text.IsNull())
    {
        std::memset(buffer, 0, m_codeUnitSize);
        truncated = false;
        return 0;
    }

    const UChar* source = text.GetConstBuffer();
    const UChar* const sourceEnd = source + text.GetLength();
    char* target = reinterpret_cast<char*>(buffer);
    char* const limit = reinterpret_cast<char*>(buffer) + bytes - m_codeUnitSize;
    const bool bulk = bytes > m_codeUnitSize + m_realMaxBytesInCodePoint;

    // UTF-16LE is the string's own layout: well-formed text is copied, cut and
    // zeroed exactly as the converter below would do it, without its lock.
    if (m_encoding == ENC_UTF_16LE && !U_IS_BIG_ENDIAN && IsWellFormedUtf16(source, sourceEnd))
    {
        const long long length = sourceEnd - source;
        long long units = (limit - target) / 2;
        if (units >= length)
        {
            units = length;
        }
        else if (units > 0 && U16_IS_LEAD(source[units - 1]))
        {
            --units;
        }
        std::memcpy(target, source, static_cast<std::size_t>(units) * 2);
        target += units * 2;
        truncated = units < length;
        // The converter's one bulk call writes only the terminator; its code
        // point steps leave the whole room behind the text zeroed.
        const bool oneCall = bulk && target <= limit - m_realMaxBytesInCodePoint && !truncated;
        std::memset(target, 0, static_cast<std::size_t>(oneCall ? 0 : limit - target) + m_codeUnitSize);
        return result(target - reinterpret_cast<char*>(buffer));
    }

    ICUConverterPool::Lease converter(m_pool);
    // Every conversion starts from a clean converter and leaves it clean.
    converter.NeedsReset();

    // Most of the text in one call, keeping room for one whole code point.
    if (bulk)
    {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(
            converter.Get(), &target, limit - m_realMaxBytesInCodePoint, &source, sourceEnd, nullptr, false, &status);
        if (status == U_ZERO_ERROR && source == sourceEnd)
        {
            std::memset(target, 0, m_codeUnitSize);
            truncated = false;
            return result(target - reinterpret_cast<char*>(buffer));
        }
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        {
            Throw("ICUConvErrNotRecog");
        }
    }

    // The rest code point by code point; the first pass gives no input so that
    // bytes the converter kept from the bulk call come out first.
    truncated = false;
    bool first = true;
    while (first || source < sourceEnd)
    {
        const UChar* const stepEnd =
            first ? source : source + ((U16_IS_LEAD(*source) && source + 1 < sourceEnd && U16_IS_TRAIL(source[1])) ? 2 : 1);
        first = false;
        char produced[CODE_POINT_BUFFER];
        char* out = produced;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter.Get(), &out, produced + CODE_POINT_BUFFER, &source, stepEnd, nullptr, false, &status);
        if (U_FAILURE(status))
        {
            Throw(status == U_BUFFER_OVERFLOW_ERROR ? "ICUConvErr" : "ICUConvErrNotRecog");
        }
        const long long count = out - produced;
        if (count > limit - target)
        {
            truncated = true;
            break;
        }
        std::memcpy(target, produced, static_cast<std::size_t>(count));
        target += count;
    }
    // The room behind the last whole code point is left zeroed, terminator
    // included.
    std::memset(target, 0, static_cast<std::size_t>(limit - target) + m_codeUnitSize);
    return result(target - reinterpret_cast<char*>(buffer));
}

int ODBCStringConverter::GetLengthAsSQLWCHARString(const orvex_wstring& text, bool inBytes)
{
    if (text.IsNull())
    {
        return 0;
    }
    if (m_encoding == ENC_UTF_16LE)
    {
        // One code unit each, a lone surrogate's substitute included.
        return inBytes ? text.GetLengthInBytes() : text.GetLength();
    }
    ICUConverterPool::Lease converter(m_pool);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t bytes = text.GetImpl()->extract(nullptr, 0, converter.Get(), status);
    if (status != U_ZERO_ERROR)
    {
        converter.NeedsReset();
    }
    if (status != U_ZERO_ERROR && status != U_BUFFER_OVERFLOW_ERROR && status != U_STRING_NOT_TERMINATED_WARNING)
    {
        Throw("ICUConvErrNotRecog");
    }
    if (bytes % m_codeUnitSize != 0)
    {
        Throw("StrByteAlignErr");
    }
    return inBytes ? bytes : bytes / m_codeUnitSize;
}

void ODBCStringConverter::ConvertSQLWCHARCharsToWString(
    const unsigned char* text, int length, bool inBytes, orvex_wstring& out)
{
    if (!text)
    {
        out.Clear();
        return;
    }
    const int bytes = (length == NTS) ? GetSQLWCHARStringLength(text) : (inBytes ? length : length * m_codeUnitSize);
    orvex_wstring(text, bytes, m_encoding).Swap(out);
}

void ODBCStringConverter::ConvertSQLCHARCharsToWString(
    const unsigned char* text, int length, bool /* inBytes: ANSI lengths are bytes */, orvex_wstring& out)
{
    if (!text)
    {
        out.Clear();
        return;
    }
    const int bytes = (length == NTS) ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))) : length;
    orvex_wstring(text, bytes, orvex_wstring::s_appCharEncoding).Swap(out);
}

int ODBCStringConverter::GetSQLCHARToSQLWCHARMaxBufferLength(
    const unsigned char* text, int length, bool inBytes, bool withTerminator)
{
    if (!text)
    {
        Throw("InvalidNullParam");
    }
    int count = (length == NTS) ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))) : length;
    if (withTerminator)
    {
        ++count;
    }
    return count * (inBytes ? m_maxBytesInCodePoint : m_maxCodeUnitsInCodePoint);
}

int ODBCStringConverter::GetSQLWCHARStringLength(const unsigned char* text) const
{
    return WideStringConverter::GetProcessConverter().GetNulTerminatedStringLength(text, m_encoding);
}

} // namespace Support
} // namespace Orvex
