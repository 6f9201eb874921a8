/*
 * Copies variable-length bytes unchanged. Both conversions into a SQL holder share CopyIntoHolder,
 * which takes the whole value, while the application path copies only what the buffer's capacity
 * allows.
 */
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

#include <algorithm>

namespace Orvex
{
namespace Support
{

namespace
{

template <typename Source> ConversionResult* CopyIntoHolder(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const SQLULEN length = ValueLength(source);
    // Keep this ahead of GetBuffer: the holder is told its length before its buffer is requested.
    target.SetLength(static_cast<unsigned int>(length));
    target.SetConvertedLength(length);
    // memcpy needs valid pointers even for zero bytes, so an empty value skips it.
    if (0 != length)
    {
        std::memcpy(target.GetBuffer(), ValueBytes(source), length);
    }
    return nullptr;
}

} // namespace

ConversionResult* IdentVarLenCvt::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const SQLULEN length = ValueLength(source);
    // A 10-byte value with capacity 4 copies 4 bytes, reports a converted length of 10 and a data
    // length of 4, and returns the truncation result.
    const SQLULEN copied = std::min(length, CapacityOf(target));
    target.SetConvertedLength(length);
    target.SetDataLength(copied);
    if (0 != copied)
    {
        std::memcpy(ValueBytes(target), ValueBytes(source), copied);
    }
    return (copied < length) ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

ConversionResult* IdentVarLenCvt::Convert(SqlData& source, SqlData& target)
{
    return CopyIntoHolder(source, target);
}

ConversionResult* IdentVarLenCvt::Convert(SqlCData& source, SqlData& target)
{
    return CopyIntoHolder(source, target);
}

} // namespace Support
} // namespace Orvex
