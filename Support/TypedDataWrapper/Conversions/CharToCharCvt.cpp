#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/Utf8Transcoder.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/WideStreamConverterFactory.h"

#include <memory>

namespace Orvex
{
namespace Support
{

namespace
{

IWStreamConverterFactory& StreamFactory()
{
    static WideStreamConverterFactory fallback;
    IWStreamConverterFactory* factory =
        (nullptr == Platform::s_platform) ? nullptr : Platform::s_platform->GetWStreamConverterFactory();
    return (nullptr == factory) ? fallback : *factory;
}

// Converts into [target, target + capacity); sets the bytes written and
// tells whether source text was left over.
bool Reencode(const unsigned char* source, SQLULEN length, EncodingType sourceEncoding, unsigned char* target,
              SQLULEN capacity, EncodingType targetEncoding, SQLULEN& written)
{
    if (Utf8Transcoder::Handles(sourceEncoding, targetEncoding))
    {
        std::size_t count = 0;
        const Utf8Transcoder::Outcome outcome =
            Utf8Transcoder::Transcode(source, length, target, capacity, targetEncoding, count);
        if (Utf8Transcoder::Outcome::IllFormed != outcome)
        {
            written = count;
            return Utf8Transcoder::Outcome::Full == outcome;
        }
    }
    std::unique_ptr<IWStreamConverter> converter(
        StreamFactory().MakeNewWStreamConverter(sourceEncoding, targetEncoding, false));
    converter->SetSource(source, static_cast<int>(length));
    converter->SetTarget(target, static_cast<int>(capacity));
    const int count = converter->Convert(true);
    written = (count < 0) ? 0 : static_cast<SQLULEN>(count);
    const bool cut = converter->HasTargetDataLeft();
    if (cut)
    {
        written = WholeCharacterLength(target, written, targetEncoding);
    }
    return cut;
}

template <typename Source> ConversionResult* IntoHolder(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType sourceEncoding = EncodingOf(source);
    const EncodingType targetEncoding = EncodingOf(target);
    const SQLULEN length = ValueLength(source);
    // A character may take more bytes than the encoding's code units tell
    // (three in EUC-JP), so the room is that of the longest one.
    const SQLULEN worstCase = static_cast<SQLULEN>(EncodingInfo::GetMaxBytesInCodePoint(targetEncoding)) *
                              (length / EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding));
    target.SetLength(static_cast<unsigned int>(worstCase));
    SQLULEN written = 0;
    const bool cut = Reencode(ValueBytes(source), length, sourceEncoding, ValueBytes(target),
                              target.GetLength(), targetEncoding, written);
    target.SetLength(static_cast<unsigned int>(written));
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const SQLULEN capacity = (nullptr == target.GetDataBuffer()) ? 0 : CapacityOf(target);
    SQLULEN written = 0;
    const bool cut = Reencode(ValueBytes(source), ValueLength(source), EncodingOf(source), ValueBytes(target),
                              capacity, EncodingOf(target), written);
    target.SetDataLength(written);
    target.SetConvertedLength(written);
    return cut ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return IntoHolder(source, target);
}

template <typename T> ConversionResult* CharToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return IntoHolder(source, target);
}

template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Orvex
