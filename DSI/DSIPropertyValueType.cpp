/*
 * Builds the AttributeData for one property, picking the factory by value kind so that a single
 * 64-bit number can feed every numeric kind.
 */
#include "DSI/DSIPropertyValueType.h"

#include "Support/AttributeData.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;

AttributeData* MakeNewPropertyValue(DSIPropertyValueType type, std::uint64_t number, const wchar_t* text)
{
    switch (type)
    {
    case DSIPropertyValueType::WString:
        return AttributeData::MakeNewWStringAttributeData(
            (nullptr == text) ? orvex_wstring() : orvex_wstring(text));
    case DSIPropertyValueType::Int16:
        // Narrowing keeps the low 16 bits and reads them as signed, so 65535 becomes -1.
        return AttributeData::MakeNewInt16AttributeData(static_cast<std::int16_t>(number));
    case DSIPropertyValueType::UInt16:
        return AttributeData::MakeNewUInt16AttributeData(static_cast<std::uint16_t>(number));
    case DSIPropertyValueType::Int32:
        return AttributeData::MakeNewInt32AttributeData(static_cast<std::int32_t>(number));
    case DSIPropertyValueType::UInt32:
        return AttributeData::MakeNewUInt32AttributeData(static_cast<std::uint32_t>(number));
    case DSIPropertyValueType::UIntNative:
        return AttributeData::MakeNewUIntNativeAttributeData(static_cast<std::uintptr_t>(number));
    }
    // Reached only when type holds a value outside the enumerators; the caller then gets null.
    return nullptr;
}

} // namespace Orvex::DSI
