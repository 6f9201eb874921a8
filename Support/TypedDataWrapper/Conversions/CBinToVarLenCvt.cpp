#include "Support/TypedDataWrapper/Conversions/CBinToVarLenCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

#include <algorithm>

namespace Orvex
{
namespace Support
{

ConversionResult* CBinToVarLenCvt::Convert(SqlCData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const SQLULEN length = ValueLength(source);
    target.SetConvertedLength(length);
    const SQLULEN copied = std::min<SQLULEN>(length, target.GetLength());
    target.SetLength(static_cast<unsigned int>(copied));
    if (0 != copied)
    {
        std::memcpy(target.GetBuffer(), ValueBytes(source), copied);
    }
    return (copied < length) ? ConversionResult::STRING_TRUNCATION_CONV_RESULT() : nullptr;
}

} // namespace Support
} // namespace Orvex
