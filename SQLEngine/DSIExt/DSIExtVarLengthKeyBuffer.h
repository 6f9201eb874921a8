#pragma once

#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "Support/AutoArrayPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A copy of a character, binary or user-defined value in an array of its own, reused while new
// values fit and grown only when they do not.
class DSIExtVarLengthKeyBuffer : public DSIExtKeyBuffer
{
public:
    DSIExtVarLengthKeyBuffer();

    // Holds a copy of the bytes; a null pointer holds no value.
    DSIExtVarLengthKeyBuffer(const void* data, std::uint32_t length);

    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override;

    void SetValue(const DSIExtKeySegment& segment) override;

    std::uint32_t GetCapacity() const { return m_capacity; }

private:
    void Store(const DSIExtKeySegment& segment);

    Support::AutoArrayPtr<std::uint8_t> m_array;
    std::uint32_t m_capacity = 0;
};

} // namespace SQLEngine
} // namespace Orvex
