#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {

// Reads the integers that the ODBC API passes inside pointer arguments (the value argument of
// SQLSetConnectAttr, SQLSetEnvAttr and SQLSetDescField).
class VoidPtrConverter
{
public:
    VoidPtrConverter() = default;

    // The low 32 or 16 bits of the pointer's value, signed or unsigned.
    static std::int32_t GetInt32FromVoidPtr(void* value)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value)));
    }
    static std::uint32_t GetUInt32FromVoidPtr(void* value)
    {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
    }
    static std::int16_t GetInt16FromVoidPtr(void* value)
    {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(value)));
    }
    static std::uint16_t GetUInt16FromVoidPtr(void* value)
    {
        return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(value));
    }
    static void* GetHandleFromVoidPtr(void* value) { return value; }
};

} // namespace Support
} // namespace Orvex
