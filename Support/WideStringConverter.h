#pragma once

#include "Support/CriticalSection.h"
#include "Support/IWStringConverter.h"

#include <memory>
#include <vector>

struct UConverter;

namespace Orvex {
namespace Support {

// The process's string converter. ICU converters are opened once per
// concurrent use and kept in pools, one set per encoding. Each encoding's
// pool is split into shards with a lock each, and a thread always uses the
// same shard, so threads converting in one encoding rarely meet on a lock.
// No lock is held across an ICU call and no two locks are held together.
class WideStringConverter : public IWStringConverter
{
public:
    WideStringConverter();
    ~WideStringConverter() override;

    WideStringConverter(const WideStringConverter&) = delete;
    WideStringConverter& operator=(const WideStringConverter&) = delete;

    void ConvertToWString(
        const unsigned char* bytes, int lengthInBytes, EncodingType encoding, orvex_wstring& out) override;

    int GetLengthAsEncoding(const orvex_wstring& text, EncodingType encoding) override;

    int ConvertFromWString(
        const orvex_wstring& text,
        unsigned char* buffer,
        int capacityInBytes,
        EncodingType encoding,
        bool& truncated) override;

    int GetNulTerminatedStringLength(const void* text, EncodingType encoding) override;

    bool ConvertFromASCIIString(
        const char* text, int length, void* buffer, int capacityInBytes, EncodingType encoding) override;

    bool ConvertToASCIIString(
        const void* text, int lengthInBytes, EncodingType encoding, char* buffer, int capacity) override;

    // The number of converters pooled for the encoding (idle ones only).
    int GetPooledConverterCount(EncodingType encoding);

    static constexpr int SHARD_COUNT = 16;

private:
    struct alignas(64) Shard
    {
        CriticalSection m_lock;
        std::vector<UConverter*> m_converters;
    };

    class Borrowed;

    Shard& GetShard(EncodingType encoding);

    std::unique_ptr<Shard[]> m_shards;
};

} // namespace Support
} // namespace Orvex
