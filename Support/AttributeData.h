#pragma once

#include "Support/orvex_wstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {
namespace Support {

enum AttributeType : std::int32_t
{
    ATTR_POINTER = 0,
    ATTR_WSTRING = 2,
    ATTR_INT32 = 3,
    ATTR_UINT32 = 4,
    ATTR_INT16 = 5,
    ATTR_UINT16 = 6,
    ATTR_INT_NATIVE = 7,
    ATTR_UINT_NATIVE = 8
};

// One typed value of an ODBC attribute or a data-store property. Getters
// accept only their own kind (and the widening listed at each); any other
// read throws "InvalidOperation".
class AttributeData
{
public:
    using IntNative = std::intptr_t;
    using UIntNative = std::uintptr_t;

    // Type 4 with value 0.
    AttributeData();
    ~AttributeData();

    AttributeData(const AttributeData&) = delete;
    AttributeData& operator=(const AttributeData&) = delete;

    static AttributeData* MakeNewPointerAttributeData(UIntNative value);
    static AttributeData* MakeNewWStringAttributeData(const orvex_wstring& value);
    // Takes ownership of the string.
    static AttributeData* MakeNewWStringAttributeData(orvex_wstring* value);
    static AttributeData* MakeNewInt32AttributeData(std::int32_t value);
    static AttributeData* MakeNewUInt32AttributeData(std::uint32_t value);
    static AttributeData* MakeNewInt16AttributeData(std::int16_t value);
    static AttributeData* MakeNewUInt16AttributeData(std::uint16_t value);
    static AttributeData* MakeNewIntNativeAttributeData(IntNative value);
    static AttributeData* MakeNewUIntNativeAttributeData(UIntNative value);

    // Builds an attribute from a byte image of imageSize bytes in the
    // machine's byte order: a wide string is a 32-bit byte length followed by
    // that many bytes of UTF-16; numbers take their own width. The image size
    // bounds every read.
    static AttributeData* MakeNewAttributeDataFromOrvexByte(AttributeType type, const void* image, std::size_t imageSize);

    AttributeType GetType() const { return m_type; }
    AttributeData* Clone() const;

    UIntNative GetPointerValue() const;
    const orvex_wstring* GetWStringValue() const;
    std::int16_t GetInt16Value() const;
    std::uint16_t GetUInt16Value() const;
    std::int32_t GetInt32Value() const;
    std::uint32_t GetUInt32Value() const;
    IntNative GetIntNativeValue() const;
    UIntNative GetUIntNativeValue() const;

private:
    explicit AttributeData(AttributeType type);

    [[noreturn]] static void ThrowWrongType(const char* getter);

    AttributeType m_type;
    union
    {
        UIntNative m_pointer;
        std::int32_t m_int32;
        std::uint32_t m_uint32;
        std::int16_t m_int16;
        std::uint16_t m_uint16;
        IntNative m_intNative;
        UIntNative m_uintNative;
    } m_value;
    std::unique_ptr<orvex_wstring> m_string;
};

} // namespace Support
} // namespace Orvex
