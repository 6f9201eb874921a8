#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/WideStringConverter.h"

namespace Orvex {
namespace Support {

namespace {

constexpr unsigned int GUID_TEXT_LENGTH = 36;

TDWGuid ReadGuid(SqlData& source)
{
    return *static_cast<const TDWGuid*>(source.GetBuffer());
}

TDWGuid ReadGuid(SqlCData& source)
{
    const SQLGUID value = ReadValue<SQLGUID>(source);
    return TDWGuid(value.Data1, value.Data2, value.Data3, value.Data4);
}

template <typename T>
unsigned int UnitOf(EncodingType encoding)
{
    return std::is_same<T, char*>::value ? 1 : EncodingInfo::GetNumBytesInCodeUnit(encoding);
}

// Writes the text and a NUL unit; `capacity` has been checked.
template <typename T>
void WriteText(const TDWGuid& guid, unsigned char* out, EncodingType encoding)
{
    char text[GUID_TEXT_LENGTH + 1];
    guid.ToCharArray(text, true);
    if (std::is_same<T, char*>::value)
    {
        std::memcpy(out, text, GUID_TEXT_LENGTH + 1);
        return;
    }
    const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        text, GUID_TEXT_LENGTH, out, static_cast<int>(unit * (GUID_TEXT_LENGTH + 1)), encoding);
}

template <typename T, typename Source>
ConversionResult* IntoHolder(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = UnitOf<T>(encoding);
    target.SetConvertedLength(GUID_TEXT_LENGTH * unit);
    target.SetLength((GUID_TEXT_LENGTH + 1) * unit);
    if (target.GetLength() < (GUID_TEXT_LENGTH + 1) * unit)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    WriteText<T>(ReadGuid(source), ValueBytes(target), encoding);
    return nullptr;
}

} // namespace

template <typename T>
ConversionResult* GuidToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    return IntoHolder<T>(source, target);
}

template <typename T>
ConversionResult* GuidToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    return IntoHolder<T>(source, target);
}

template <typename T>
ConversionResult* GuidToCharCvt<T>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = UnitOf<T>(encoding);
    target.SetConvertedLength(GUID_TEXT_LENGTH * unit);
    target.SetDataLength((GUID_TEXT_LENGTH + 1) * unit);
    if ((CapacityOf(target) < (GUID_TEXT_LENGTH + 1) * unit) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    WriteText<T>(ReadGuid(source), ValueBytes(target), encoding);
    return nullptr;
}

template class GuidToCharCvt<char*>;
template class GuidToCharCvt<wchar_t*>;

} // namespace Support
} // namespace Orvex
