#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace Support {

// A value kept as text with a tag saying what kind of value the text came
// from. Numbers are formatted when stored and parsed (strictly) when read.
class Variant
{
public:
    enum ValueType : std::int32_t
    {
        TYPE_WSTRING = 0,
        TYPE_STRING = 1,
        TYPE_UINT16 = 2,
        TYPE_UINT32 = 3,
        TYPE_UINT64 = 4,
        TYPE_INT16 = 5,
        TYPE_INT32 = 6,
        TYPE_INT64 = 7,
        TYPE_NULL = 8
    };

    Variant();
    Variant(const Variant& other) = default;
    Variant(const orvex_wstring& value);
    Variant(const std::string& value);
    Variant(const char* value);
    Variant(std::uint16_t value);
    Variant(std::uint32_t value);
    Variant(std::uint64_t value);
    Variant(std::int16_t value);
    Variant(std::int32_t value);
    Variant(std::int64_t value);

    Variant& operator=(const Variant& other) = default;
    Variant& operator=(const orvex_wstring& value) { return *this = Variant(value); }
    Variant& operator=(const std::string& value) { return *this = Variant(value); }
    Variant& operator=(const char* value) { return *this = Variant(value); }
    Variant& operator=(std::uint16_t value) { return *this = Variant(value); }
    Variant& operator=(std::uint32_t value) { return *this = Variant(value); }
    Variant& operator=(std::uint64_t value) { return *this = Variant(value); }
    Variant& operator=(std::int16_t value) { return *this = Variant(value); }
    Variant& operator=(std::int32_t value) { return *this = Variant(value); }
    Variant& operator=(std::int64_t value) { return *this = Variant(value); }

    ValueType GetValueType() const { return m_type; }
    const orvex_wstring& GetWStringValue() const { return m_text; }
    std::string GetStringValue() const;

    // Throw NumberConversionInvalidDataException or
    // NumberConversionOutOfRangeException for text that is no number of the
    // result type.
    std::int16_t GetInt16Value() const;
    std::uint16_t GetUInt16Value() const;
    std::int32_t GetInt32Value() const;
    std::uint32_t GetUInt32Value() const;
    std::intptr_t GetIntNativeValue() const;
    std::uintptr_t GetUIntNativeValue() const;

    // The texts alone are compared; tags take no part.
    bool operator==(const Variant& other) const { return m_text == other.m_text; }
    bool operator!=(const Variant& other) const { return m_text != other.m_text; }
    bool operator<(const Variant& other) const { return m_text < other.m_text; }

private:
    orvex_wstring m_text;
    ValueType m_type;
};

} // namespace Support
} // namespace Orvex
