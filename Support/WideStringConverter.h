#pragma once

#include "Support/ICUConverterPool.h"
#include "Support/IWStringConverter.h"

#include <memory>
#include <vector>

namespace Orvex {
namespace Support {

// The process's string converter. ICU converters are opened once per
// concurrent use and kept in one pool per encoding (see ICUConverterPool).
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

    // The converter installed for the process (the platform object's), or
    // one made on first use while none is installed.
    static IWStringConverter& GetProcessConverter();

    // The byte length up to the first zero code unit of the encoding.
    static int MeasureNulTerminated(const void* text, EncodingType encoding);

    // The number of converters pooled for the encoding (idle ones only).
    int GetPooledConverterCount(EncodingType encoding);

private:
    ICUConverterPool& GetPool(EncodingType encoding);

    std::vector<std::unique_ptr<ICUConverterPool>> m_pools;
};

} // namespace Support
} // namespace Orvex
