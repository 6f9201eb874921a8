/*
 * Turns each stored value into wide text plus a type tag, and parses that text again when a number
 * is read. The readers ignore the tag, so the string "42" can be read as an integer, and a number
 * stored in one width can be read in another if it fits. A stored 70000 reads well as 32 bits but
 * is out of range for GetInt16Value.
 */
#include "Support/Variant.h"

#include "Support/NumberConverter.h"

namespace Orvex {
namespace Support {

// Only the tag marks the null; comparisons look at the text and so do not see it.
Variant::Variant() : m_type(TYPE_NULL)
{
}

Variant::Variant(const orvex_wstring& value) : m_text(value), m_type(TYPE_WSTRING)
{
}

Variant::Variant(const std::string& value) : m_text(value), m_type(TYPE_STRING)
{
}

Variant::Variant(const char* value) : m_text(value), m_type(TYPE_STRING)
{
}

// The width survives in the tag alone: a 7 stored as 16 bits and a 7 stored as 64 bits hold the
// same text and compare equal.
Variant::Variant(std::uint16_t value) : m_text(NumberConverter::ConvertUInt16ToWString(value)), m_type(TYPE_UINT16)
{
}

Variant::Variant(std::uint32_t value) : m_text(NumberConverter::ConvertUInt32ToWString(value)), m_type(TYPE_UINT32)
{
}

Variant::Variant(std::uint64_t value) : m_text(NumberConverter::ConvertUInt64ToWString(value)), m_type(TYPE_UINT64)
{
}

Variant::Variant(std::int16_t value) : m_text(NumberConverter::ConvertInt16ToWString(value)), m_type(TYPE_INT16)
{
}

Variant::Variant(std::int32_t value) : m_text(NumberConverter::ConvertInt32ToWString(value)), m_type(TYPE_INT32)
{
}

Variant::Variant(std::int64_t value) : m_text(NumberConverter::ConvertInt64ToWString(value)), m_type(TYPE_INT64)
{
}

std::string Variant::GetStringValue() const
{
    return m_text.GetAsAnsiString(ENC_UTF_8);
}

std::int16_t Variant::GetInt16Value() const
{
    // The true argument selects strict parsing, the mode that the other numeric readers use as
    // well.
    return NumberConverter::ConvertWStringToInt16(m_text, true);
}

std::uint16_t Variant::GetUInt16Value() const
{
    return NumberConverter::ConvertWStringToUInt16(m_text, true);
}

std::int32_t Variant::GetInt32Value() const
{
    return NumberConverter::ConvertWStringToInt32(m_text, true);
}

std::uint32_t Variant::GetUInt32Value() const
{
    return NumberConverter::ConvertWStringToUInt32(m_text, true);
}

std::intptr_t Variant::GetIntNativeValue() const
{
    // The accepted range follows the build's pointer size: 3000000000 fits in 64 bits but not in a
    // signed 32-bit result.
    return static_cast<std::intptr_t>(NumberConverter::ConvertWStringToIntNative(m_text, true));
}

std::uintptr_t Variant::GetUIntNativeValue() const
{
    return static_cast<std::uintptr_t>(NumberConverter::ConvertWStringToUIntNative(m_text, true));
}

} // namespace Support
} // namespace Orvex
