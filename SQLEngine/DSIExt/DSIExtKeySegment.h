#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The bytes of one key value in the engine's in-memory form; a null pointer is a NULL key.
// Does not own the bytes.
struct DSIExtKeySegment
{
    DSIExtKeySegment() = default;
    DSIExtKeySegment(const void* data, std::uint32_t length) : m_data(data), m_length(data ? length : 0) {}

    bool IsNull() const { return nullptr == m_data; }

    const void* m_data = nullptr;
    // 0 whenever the pointer is null.
    std::uint32_t m_length = 0;
};

} // namespace SQLEngine
} // namespace Orvex
