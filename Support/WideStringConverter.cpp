#include "Support/WideStringConverter.h"

#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace Orvex {
namespace Support {

namespace {

constexpr int NTS = -3;

[[noreturn]] void Throw(const char* key)
{
    throw ErrorException(
        DIAG_HY000, SUPPORT_COMPONENT_ID, orvex_wstring(reinterpret_cast<const unsigned char*>(key), NTS, ENC_UTF_8));
}

// Each thread takes the next shard in turn the first time it converts.
int ThisThreadsShard()
{
    static std::atomic<unsigned> s_next(0);
    thread_local const int shard =
        static_cast<int>(s_next.fetch_add(1, std::memory_order_relaxed) % WideStringConverter::SHARD_COUNT);
    return shard;
}

template <typename Unit>
int CountUnits(const void* text)
{
    const Unit* units = static_cast<const Unit*>(text);
    int n = 0;
    while (units[n] != 0)
    {
        ++n;
    }
    return n * static_cast<int>(sizeof(Unit));
}

bool IsBigEndian(EncodingType encoding)
{
    return encoding == ENC_UTF_16BE || encoding == ENC_UTF_32BE;
}

} // namespace

// A converter lent from a shard for one conversion; it goes back on every
// exit, reset first when it reported an error or may hold buffered state.
class WideStringConverter::Borrowed
{
public:
    Borrowed(WideStringConverter& owner, EncodingType encoding) : m_shard(owner.GetShard(encoding))
    {
        {
            CriticalSectionLock lock(m_shard.m_lock);
            if (!m_shard.m_converters.empty())
            {
                m_converter = m_shard.m_converters.back();
                m_shard.m_converters.pop_back();
            }
        }
        if (!m_converter)
        {
            UErrorCode status = U_ZERO_ERROR;
            m_converter = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
            if (U_FAILURE(status) || !m_converter)
            {
                ucnv_close(m_converter);
                m_converter = nullptr;
                Throw("ICUCreateUConverterErr");
            }
        }
    }

    ~Borrowed()
    {
        if (m_needsReset)
        {
            ucnv_reset(m_converter);
        }
        CriticalSectionLock lock(m_shard.m_lock);
        m_shard.m_converters.push_back(m_converter);
    }

    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    UConverter* Get() const { return m_converter; }
    void NeedsReset() { m_needsReset = true; }

private:
    Shard& m_shard;
    UConverter* m_converter = nullptr;
    bool m_needsReset = false;
};

WideStringConverter::WideStringConverter() : m_shards(new Shard[ENC_COUNT * SHARD_COUNT])
{
}

WideStringConverter::~WideStringConverter()
{
    for (int i = 0; i < ENC_COUNT * SHARD_COUNT; ++i)
    {
        for (UConverter* converter : m_shards[i].m_converters)
        {
            ucnv_close(converter);
        }
    }
}

WideStringConverter::Shard& WideStringConverter::GetShard(EncodingType encoding)
{
    if (encoding < 0 || encoding >= ENC_COUNT)
    {
        Throw("ICUCreateUConverterErr");
    }
    return m_shards[encoding * SHARD_COUNT + ThisThreadsShard()];
}

int WideStringConverter::GetPooledConverterCount(EncodingType encoding)
{
    int count = 0;
    for (int i = 0; i < SHARD_COUNT; ++i)
    {
        Shard& shard = m_shards[encoding * SHARD_COUNT + i];
        CriticalSectionLock lock(shard.m_lock);
        count += static_cast<int>(shard.m_converters.size());
    }
    return count;
}

void WideStringConverter::ConvertToWString(
    const unsigned char* bytes, int lengthInBytes, EncodingType encoding, orvex_wstring& out)
{
    if (!bytes)
    {
        out.SetImpl(nullptr);
        return;
    }
    if (lengthInBytes == NTS)
    {
        lengthInBytes = GetNulTerminatedStringLength(bytes, encoding);
    }
    if (lengthInBytes <= 0)
    {
        out.SetImpl(new icu::UnicodeString());
        return;
    }
    if (encoding == ENC_UTF_16LE)
    {
        // The string's own layout: a copy, no converter needed.
        const int units = lengthInBytes / 2;
        std::unique_ptr<icu::UnicodeString> text(new icu::UnicodeString(units, 0, 0));
        std::memcpy(text->getBuffer(units), bytes, static_cast<std::size_t>(units) * 2);
        text->releaseBuffer(units);
        out.SetImpl(text.release());
        return;
    }

    Borrowed converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::UnicodeString> text(
        new icu::UnicodeString(reinterpret_cast<const char*>(bytes), lengthInBytes, converter.Get(), status));
    if (U_FAILURE(status) || text->isBogus())
    {
        converter.NeedsReset();
        Throw("ICUConvErr");
    }
    out.SetImpl(text.release());
}

int WideStringConverter::GetLengthAsEncoding(const orvex_wstring& text, EncodingType encoding)
{
    if (text.IsNull())
    {
        return 0;
    }
    Borrowed converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = text.GetImpl()->extract(nullptr, 0, converter.Get(), status);
    if (status != U_ZERO_ERROR)
    {
        converter.NeedsReset();
    }
    return length;
}

int WideStringConverter::ConvertFromWString(
    const orvex_wstring& text, unsigned char* buffer, int capacityInBytes, EncodingType encoding, bool& truncated)
{
    truncated = false;
    if (text.IsNull())
    {
        return 0;
    }
    Borrowed converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = text.GetImpl()->extract(
        reinterpret_cast<char*>(buffer), capacityInBytes < 0 ? 0 : capacityInBytes, converter.Get(), status);
    switch (status)
    {
        case U_ZERO_ERROR:
            break;
        case U_STRING_NOT_TERMINATED_WARNING:
            converter.NeedsReset();
            break;
        case U_BUFFER_OVERFLOW_ERROR:
            converter.NeedsReset();
            truncated = true;
            break;
        default:
            converter.NeedsReset();
            Throw("ICUConvErrNotRecog");
    }
    return length;
}

int WideStringConverter::GetNulTerminatedStringLength(const void* text, EncodingType encoding)
{
    // A zero code unit is all zero bytes in either byte order, so the
    // big-endian forms are measured by the same scan.
    switch (EncodingInfo::GetNumBytesInCodeUnit(encoding))
    {
        case 2:
            return CountUnits<std::uint16_t>(text);
        case 4:
            return CountUnits<std::uint32_t>(text);
        default:
            return static_cast<int>(std::strlen(static_cast<const char*>(text)));
    }
}

bool WideStringConverter::ConvertFromASCIIString(
    const char* text, int length, void* buffer, int capacityInBytes, EncodingType encoding)
{
    if (length < 0)
    {
        return true;
    }
    const int unitSize = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int needed = unitSize * (length + 1);
    if (capacityInBytes < needed)
    {
        return false;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    std::memset(out, 0, static_cast<std::size_t>(needed));
    const int lowByte = IsBigEndian(encoding) ? unitSize - 1 : 0;
    for (int i = 0; i < length; ++i)
    {
        out[i * unitSize + lowByte] = static_cast<unsigned char>(text[i]);
    }
    return true;
}

bool WideStringConverter::ConvertToASCIIString(
    const void* text, int lengthInBytes, EncodingType encoding, char* buffer, int capacity)
{
    if (lengthInBytes < 0)
    {
        return true;
    }
    const int unitSize = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int units = lengthInBytes / unitSize;
    if (capacity < units + 1)
    {
        return false;
    }
    const unsigned char* in = static_cast<const unsigned char*>(text);
    const int lowByte = IsBigEndian(encoding) ? unitSize - 1 : 0;
    bool allAscii = true;
    for (int i = 0; i < units; ++i)
    {
        const unsigned char* unit = in + i * unitSize;
        buffer[i] = static_cast<char>(unit[lowByte]);
        for (int b = 0; b < unitSize; ++b)
        {
            if (b != lowByte && unit[b] != 0)
            {
                allAscii = false;
            }
        }
    }
    buffer[units] = '\0';
    return allAscii;
}

} // namespace Support
} // namespace Orvex
