#pragma once

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace Support {

// A character or binary value in bytes the holder does not own; their owner
// keeps them alive while the holder refers to them.
class SqlVarLengthAttachedType : public SqlData
{
public:
    // Starts with no buffer and a length of 0.
    explicit SqlVarLengthAttachedType(SqlTypeMetadata* metadata);

    void* GetBuffer() override;

    // Throws InvalidOperationException: the length comes with AttachBuffer.
    void SetLength(unsigned int length) override;

    void AttachBuffer(unsigned char* buffer, unsigned int length) override;

private:
    unsigned char* m_buffer;
};

} // namespace Support
} // namespace Orvex
