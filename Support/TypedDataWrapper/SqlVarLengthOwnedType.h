#pragma once

#include "Support/TypedDataWrapper/SqlData.h"

#include <memory>

namespace Orvex {
namespace Support {

// A character or binary value in a growable buffer the holder owns. The
// buffer grows geometrically below 64 KiB and exactly above, and never shrinks.
class SqlVarLengthOwnedType : public SqlData
{
public:
    // Starts with the metadata's length, capped at 256 bytes.
    explicit SqlVarLengthOwnedType(SqlTypeMetadata* metadata);

    void* GetBuffer() override;

    // Grows the buffer when `length` exceeds the capacity; the old bytes are
    // not kept, so the caller writes the value anew after growth.
    void SetLength(unsigned int length) override;

    // Throws InvalidOperationException: the buffer is owned.
    void AttachBuffer(unsigned char* buffer, unsigned int length) override;

    unsigned int GetCapacity() const { return m_capacity; }

private:
    unsigned int m_capacity;
    std::unique_ptr<unsigned char[]> m_buffer;
};

} // namespace Support
} // namespace Orvex
