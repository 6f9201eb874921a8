/*
 * Keeps attribute values in a map it owns and converts between them and the value and length pairs
 * of the ODBC calls. For a value kept here, a derived class sets it through MakeNewAttrData,
 * StoreValue and NotifyAttributeChanged, and reads it through FindValue and ExtractAttrData.
 * Nothing here takes the lock, so the derived classes hold it across a whole get or set. A pointer
 * from FindValue stays owned by the map and is dead once the same attribute is stored again.
 */
#include "ODBC/Attributes/Attributes.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/VoidPtrConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

using namespace Orvex::ODBC;
using Orvex::Support::AttributeData;
using Orvex::Support::AttributeType;
using Orvex::Support::orvex_wstring;
using Orvex::Support::VoidPtrConverter;

namespace
{
// The width comes from the type of the argument: a 32-bit number writes 4 bytes and reports 4. No
// buffer length is checked, so the application must supply room for a whole T.
template <typename T>
void WriteValue(T number, void* value, long* stringLength)
{
    if (nullptr != value)
    {
        // Copying bytes avoids assuming that the application's buffer is aligned for T.
        std::memcpy(value, &number, sizeof(T));
    }
    if (nullptr != stringLength)
    {
        *stringLength = static_cast<long>(sizeof(T));
    }
}

// Matters where long has 64 bits: 3000000000 becomes 2147483647 instead of wrapping to a negative
// number. Small negative lengths such as SQL_NTS (-3) pass through unchanged.
std::int32_t ClampToInt32(long length)
{
    return static_cast<std::int32_t>(std::clamp<long>(
        length, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}

Attributes::Attributes(Support::IWarningListener* warningListener) : m_warningListener(warningListener)
{
}

Attributes::~Attributes()
{
    // The map owns its values, but the listeners are only borrowed and are not deleted.
    for (std::map<long, AttributeData*>::value_type& entry : m_attributeValues)
    {
        delete entry.second;
    }
}

void Attributes::RegisterListener(IAttributeChangedListener* listener)
{
    if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), listener))
    {
        m_listeners.push_back(listener);
    }
}

void Attributes::UnregisterListener(IAttributeChangedListener* listener)
{
    std::vector<IAttributeChangedListener*>::iterator found =
        std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (m_listeners.end() != found)
    {
        m_listeners.erase(found);
    }
}

void Attributes::NotifyAttributeChanged(long attribute, void* value, long length)
{
    // Listeners run in order of registration, and one that throws keeps the later ones from being
    // told. A callback must not register or unregister on this object, as that would invalidate
    // the iteration.
    for (IAttributeChangedListener* listener : m_listeners)
    {
        listener->AttributeChanged(attribute, value, length);
    }
}

void Attributes::StoreValue(long attribute, AttributeData* data)
{
    // Holds the value while the map lookup may allocate, so it is freed if that throws.
    std::unique_ptr<AttributeData> owned(data);
    // A new entry starts as null, which makes the delete below harmless on a first store. The new
    // value must not be the very pointer already stored, or it would be deleted and then kept.
    AttributeData*& slot = m_attributeValues[attribute];
    delete slot;
    slot = owned.release();
}

AttributeData* Attributes::FindValue(long attribute) const
{
    std::map<long, AttributeData*>::const_iterator found = m_attributeValues.find(attribute);
    return (m_attributeValues.end() == found) ? nullptr : found->second;
}

void Attributes::ExtractAttrData(
    Support::IWarningListener* listener,
    const AttributeData* data,
    long bufferLength,
    void* value,
    long* stringLength)
{
    // The stored type picks the getter and so the number of bytes written; `data` must not be
    // null. Only the text case uses the buffer length and the listener.
    switch (data->GetType())
    {
        case Support::ATTR_POINTER:
            WriteValue(reinterpret_cast<void*>(data->GetPointerValue()), value, stringLength);
            break;
        case Support::ATTR_WSTRING:
        {
            // The helper needs somewhere to put the length even when the application did not ask
            // for it.
            std::int32_t fullLength = 0;
            OrvexWStringHelper::ExtractWStringForODBCReturnValue(
                *data->GetWStringValue(),
                false,
                static_cast<SQLWCHAR*>(value),
                ClampToInt32(bufferLength),
                &fullLength,
                listener,
                nullptr);
            if (nullptr != stringLength)
            {
                *stringLength = fullLength;
            }
            break;
        }
        case Support::ATTR_INT32:
            WriteValue(data->GetInt32Value(), value, stringLength);
            break;
        case Support::ATTR_UINT32:
            WriteValue(data->GetUInt32Value(), value, stringLength);
            break;
        case Support::ATTR_INT16:
            WriteValue(data->GetInt16Value(), value, stringLength);
            break;
        case Support::ATTR_UINT16:
            WriteValue(data->GetUInt16Value(), value, stringLength);
            break;
        case Support::ATTR_INT_NATIVE:
            WriteValue(data->GetIntNativeValue(), value, stringLength);
            break;
        case Support::ATTR_UINT_NATIVE:
            WriteValue(data->GetUIntNativeValue(), value, stringLength);
            break;
        default:
            throw ODBCInternalException(orvex_wstring(L"AttrDataTypeNotRecog"));
    }
}

AttributeData* Attributes::MakeNewAttrData(void* value, AttributeType type, long length)
{
    // For the integer types the pointer's bits are the number itself, so a `value` of 1 means the
    // number 1 and is never dereferenced.
    const std::uintptr_t bits = reinterpret_cast<std::uintptr_t>(value);
    switch (type)
    {
        // Only the address is kept, not what it points to, so that memory stays the application's
        // to keep alive.
        case Support::ATTR_POINTER:
            return AttributeData::MakeNewPointerAttributeData(bits);
        case Support::ATTR_WSTRING:
        {
            // The smart pointer frees the string if the conversion throws; afterwards the
            // attribute data receives it.
            std::unique_ptr<orvex_wstring> text(new orvex_wstring());
            Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                static_cast<const unsigned char*>(value), ClampToInt32(length), true, *text);
            return AttributeData::MakeNewWStringAttributeData(text.release());
        }
        case Support::ATTR_INT32:
            return AttributeData::MakeNewInt32AttributeData(VoidPtrConverter::GetInt32FromVoidPtr(value));
        case Support::ATTR_UINT32:
            return AttributeData::MakeNewUInt32AttributeData(VoidPtrConverter::GetUInt32FromVoidPtr(value));
        case Support::ATTR_INT16:
            return AttributeData::MakeNewInt16AttributeData(VoidPtrConverter::GetInt16FromVoidPtr(value));
        case Support::ATTR_UINT16:
            return AttributeData::MakeNewUInt16AttributeData(VoidPtrConverter::GetUInt16FromVoidPtr(value));
        case Support::ATTR_INT_NATIVE:
            return AttributeData::MakeNewIntNativeAttributeData(static_cast<AttributeData::IntNative>(bits));
        case Support::ATTR_UINT_NATIVE:
            return AttributeData::MakeNewUIntNativeAttributeData(bits);
        default:
            throw Support::ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "AttrTypeNotSupported");
    }
}
