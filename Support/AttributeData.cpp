/*
 * Holds one attribute value together with a type tag that says which member is valid: a field of
 * m_value for numbers and pointers, or m_string for text. Objects come from the factory methods,
 * from a byte image or from Clone, each of which returns a new object that the caller must delete.
 * The getters check the tag first and throw on a mismatch; some also accept narrower types whose
 * values fit without change.
 */
#include "Support/AttributeData.h"

#include "Support/ErrorException.h"
#include "Support/InternalErrorHelpers.h"

#include <cstring>

namespace Orvex {
namespace Support {

namespace {

const char* const SOURCE_PATH = "Support/AttributeData";

// Being noreturn, it can end a switch branch in a function that must return a value.
[[noreturn]] void ThrowImageError(const char* key)
{
    throw ErrorException(
        DIAG_HY000, ODBC_COMPONENT_ID, key);
}

// Copies the number out with memcpy, because the image need not be aligned for T. The bytes are
// taken in the machine's own order. An image that is too short throws, such as 3 bytes for a
// 32-bit number, while surplus bytes are ignored.
template <typename T>
T ReadNumber(const void* image, std::size_t imageSize)
{
    if (imageSize < sizeof(T))
    {
        ThrowImageError("ProblemExtractingLength");
    }
    T value;
    std::memcpy(&value, image, sizeof(T));
    return value;
}

} // namespace

// A default object is an unsigned 32-bit zero.
AttributeData::AttributeData() : AttributeData(ATTR_UINT32)
{
}

AttributeData::AttributeData(AttributeType type) : m_type(type)
{
    m_value.m_uintNative = 0;
}

AttributeData::~AttributeData() = default;

// The getter's name identifies the failed call, as the line number passed on is the one in this
// helper.
void AttributeData::ThrowWrongType(const char* getter)
{
    ThrowInvalidOperation(getter, SOURCE_PATH, __LINE__);
}

AttributeData* AttributeData::MakeNewPointerAttributeData(UIntNative value)
{
    AttributeData* data = new AttributeData(ATTR_POINTER);
    data->m_value.m_pointer = value;
    return data;
}

// Works on a copy, so the caller keeps its own string.
AttributeData* AttributeData::MakeNewWStringAttributeData(const orvex_wstring& value)
{
    return MakeNewWStringAttributeData(new orvex_wstring(value));
}

// Takes ownership of the string; the caller must not delete it afterwards.
AttributeData* AttributeData::MakeNewWStringAttributeData(orvex_wstring* value)
{
    // Owned before the next allocation, so the string is freed if that allocation throws.
    std::unique_ptr<orvex_wstring> owned(value);
    AttributeData* data = new AttributeData(ATTR_WSTRING);
    data->m_string = std::move(owned);
    return data;
}

AttributeData* AttributeData::MakeNewInt32AttributeData(std::int32_t value)
{
    AttributeData* data = new AttributeData(ATTR_INT32);
    data->m_value.m_int32 = value;
    return data;
}

AttributeData* AttributeData::MakeNewUInt32AttributeData(std::uint32_t value)
{
    AttributeData* data = new AttributeData(ATTR_UINT32);
    data->m_value.m_uint32 = value;
    return data;
}

AttributeData* AttributeData::MakeNewInt16AttributeData(std::int16_t value)
{
    AttributeData* data = new AttributeData(ATTR_INT16);
    data->m_value.m_int16 = value;
    return data;
}

AttributeData* AttributeData::MakeNewUInt16AttributeData(std::uint16_t value)
{
    AttributeData* data = new AttributeData(ATTR_UINT16);
    data->m_value.m_uint16 = value;
    return data;
}

AttributeData* AttributeData::MakeNewIntNativeAttributeData(IntNative value)
{
    AttributeData* data = new AttributeData(ATTR_INT_NATIVE);
    data->m_value.m_intNative = value;
    return data;
}

AttributeData* AttributeData::MakeNewUIntNativeAttributeData(UIntNative value)
{
    AttributeData* data = new AttributeData(ATTR_UINT_NATIVE);
    data->m_value.m_uintNative = value;
    return data;
}

// Rebuilds a value from its byte image. Numbers are stored as they are; text is a 32-bit length in
// bytes followed by UTF-16LE data. Pointers have no image form and end in the default branch.
AttributeData* AttributeData::MakeNewAttributeDataFromOrvexByte(AttributeType type, const void* image, std::size_t imageSize)
{
    switch (type)
    {
        case ATTR_WSTRING:
        {
            const std::int32_t length = ReadNumber<std::int32_t>(image, imageSize);
            // The text must lie inside the image and be whole UTF-16 units.
            if (length <= 0 || static_cast<std::size_t>(length) > imageSize - sizeof(std::int32_t) || length % 2 != 0)
            {
                ThrowImageError("ProblemExtractingLength");
            }
            return MakeNewWStringAttributeData(new orvex_wstring(
                static_cast<const unsigned char*>(image) + sizeof(std::int32_t), length, ENC_UTF_16LE));
        }
        case ATTR_INT32:
            return MakeNewInt32AttributeData(ReadNumber<std::int32_t>(image, imageSize));
        case ATTR_UINT32:
            return MakeNewUInt32AttributeData(ReadNumber<std::uint32_t>(image, imageSize));
        case ATTR_INT16:
            return MakeNewInt16AttributeData(ReadNumber<std::int16_t>(image, imageSize));
        case ATTR_UINT16:
            return MakeNewUInt16AttributeData(ReadNumber<std::uint16_t>(image, imageSize));
        case ATTR_INT_NATIVE:
            return MakeNewIntNativeAttributeData(ReadNumber<IntNative>(image, imageSize));
        case ATTR_UINT_NATIVE:
            return MakeNewUIntNativeAttributeData(ReadNumber<UIntNative>(image, imageSize));
        default:
            ThrowImageError("AttrTypeNotSupported");
    }
}

// Text gets its own copy of the string, so the clone and the original can be deleted
// independently.
AttributeData* AttributeData::Clone() const
{
    switch (m_type)
    {
        case ATTR_WSTRING:
            return MakeNewWStringAttributeData(*m_string);
        case ATTR_POINTER:
        case ATTR_INT32:
        case ATTR_UINT32:
        case ATTR_INT16:
        case ATTR_UINT16:
        case ATTR_INT_NATIVE:
        case ATTR_UINT_NATIVE:
        {
            AttributeData* copy = new AttributeData(m_type);
            // Copying m_value whole spares a branch for each numeric type.
            copy->m_value = m_value;
            return copy;
        }
        default:
            ThrowInvalidArgument(SOURCE_PATH, __LINE__);
    }
}

// Pointers and native unsigned integers share a C++ type but not a tag, so neither getter accepts
// the other's values.
AttributeData::UIntNative AttributeData::GetPointerValue() const
{
    if (m_type != ATTR_POINTER)
    {
        ThrowWrongType("GetPointerValue");
    }
    return m_value.m_pointer;
}

// The string stays owned by this object and must not be used after the object is gone.
const orvex_wstring* AttributeData::GetWStringValue() const
{
    if (m_type != ATTR_WSTRING)
    {
        ThrowWrongType("GetWStringValue");
    }
    return m_string.get();
}

std::int16_t AttributeData::GetInt16Value() const
{
    if (m_type != ATTR_INT16)
    {
        ThrowWrongType("GetInt16Value");
    }
    return m_value.m_int16;
}

std::uint16_t AttributeData::GetUInt16Value() const
{
    if (m_type != ATTR_UINT16)
    {
        ThrowWrongType("GetUInt16Value");
    }
    return m_value.m_uint16;
}

// Both 16-bit types widen without loss: unsigned 65535 stays 65535 and signed -1 stays -1.
// Unsigned 32-bit values are refused, since those above 2147483647 would not fit.
std::int32_t AttributeData::GetInt32Value() const
{
    switch (m_type)
    {
        case ATTR_INT32:
            return m_value.m_int32;
        case ATTR_INT16:
            return m_value.m_int16;
        case ATTR_UINT16:
            return m_value.m_uint16;
        default:
            ThrowWrongType("GetInt32Value");
    }
}

// Only unsigned types are accepted, because a signed -1 would turn into 4294967295.
std::uint32_t AttributeData::GetUInt32Value() const
{
    switch (m_type)
    {
        case ATTR_UINT32:
            return m_value.m_uint32;
        case ATTR_UINT16:
            return m_value.m_uint16;
        default:
            ThrowWrongType("GetUInt32Value");
    }
}

// Widens from the signed 32-bit type only; 16-bit values throw here, although GetInt32Value takes
// them.
AttributeData::IntNative AttributeData::GetIntNativeValue() const
{
    switch (m_type)
    {
        case ATTR_INT_NATIVE:
            return m_value.m_intNative;
        case ATTR_INT32:
            return m_value.m_int32;
        default:
            ThrowWrongType("GetIntNativeValue");
    }
}

// The unsigned counterpart: 32-bit values widen, 16-bit ones throw.
AttributeData::UIntNative AttributeData::GetUIntNativeValue() const
{
    switch (m_type)
    {
        case ATTR_UINT_NATIVE:
            return m_value.m_uintNative;
        case ATTR_UINT32:
            return m_value.m_uint32;
        default:
            ThrowWrongType("GetUIntNativeValue");
    }
}

} // namespace Support
} // namespace Orvex
