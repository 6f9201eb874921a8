#include "Support/TypedDataWrapper/Conversions/CExactNumToWCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <memory>

namespace Orvex
{
namespace Support
{
ConversionResult* CExactNumToWCharCvt::Convert(SqlCData& in_source, SqlData& out_target)
{
    if (ConvertNull(in_source, out_target))
    {
        return nullptr;
    }
    char text[CExactNumToCharCvt::MAX_TEXT];
    std::uint32_t length = 0;
    std::unique_ptr<ConversionResult> result(CExactNumToCharCvt::CExactNumToCharArray(
        reinterpret_cast<const SQL_NUMERIC_STRUCT*>(ValueBytes(in_source)), text, sizeof(text), length));
    const EncodingType encoding = out_target.GetMetadata()->GetEncoding();
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    out_target.SetConvertedLength(static_cast<SQLULEN>(length) * unit);
    out_target.SetLength((length + 1) * unit);
    if (!orvex_wstring::GetStringConverter()->ConvertFromASCIIString(
            text, static_cast<int>(length), out_target.GetBuffer(), static_cast<int>(out_target.GetLength()), encoding))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    return result.release();
}
}
}
