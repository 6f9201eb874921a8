/*
 * Moves a GUID between TDWGuid and SQLGUID part by part, because the two types are not
 * interchangeable as raw bytes. Each direction ends early if ConvertNull handles the value, and
 * otherwise succeeds.
 */
#include "Support/TypedDataWrapper/Conversions/GuidToGuidCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex
{
namespace Support
{

ConversionResult* GuidToGuidCvt::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWGuid& guid = *static_cast<const TDWGuid*>(source.GetBuffer());
    SQLGUID value;
    value.Data1 = guid.m_data1;
    value.Data2 = guid.m_data2;
    value.Data3 = guid.m_data3;
    // Data4 is an array, which cannot be assigned; its size comes from the destination.
    std::memcpy(value.Data4, guid.m_data4, sizeof(value.Data4));
    WriteValue(target, value);
    return nullptr;
}

ConversionResult* GuidToGuidCvt::Convert(SqlCData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const SQLGUID value = ReadValue<SQLGUID>(source);
    *static_cast<TDWGuid*>(target.GetBuffer()) = TDWGuid(value.Data1, value.Data2, value.Data3, value.Data4);
    // The length reported is that of the holder's type, not of SQLGUID.
    target.SetConvertedLength(sizeof(TDWGuid));
    return nullptr;
}

} // namespace Support
} // namespace Orvex
