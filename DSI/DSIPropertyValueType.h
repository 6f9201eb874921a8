#pragma once

#include <cstdint>

namespace Orvex::Support {
class AttributeData;
}

namespace Orvex::DSI {

// The value kinds that the DSI property tables hold.
enum class DSIPropertyValueType
{
    WString,
    Int16,
    UInt16,
    Int32,
    UInt32,
    UIntNative
};

// A new value of the given kind, owned by the caller: the number for the
// numeric kinds, the text for WString (a null text gives the null string).
Support::AttributeData* MakeNewPropertyValue(DSIPropertyValueType type, std::uint64_t number, const wchar_t* text);

} // namespace Orvex::DSI
