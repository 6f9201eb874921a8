#pragma once

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// The value of one key segment in an index seek. Buffers never interpret, convert or compare
// the bytes they hold; the index receiving the seek does.
class DSIExtKeyBuffer
{
public:
    virtual ~DSIExtKeyBuffer() = default;

    DSIExtKeyBuffer(const DSIExtKeyBuffer&) = delete;
    DSIExtKeyBuffer& operator=(const DSIExtKeyBuffer&) = delete;

    // An owning buffer holding a copy of the current value (or none).
    virtual Support::AutoPtr<DSIExtKeyBuffer> Clone() const = 0;

    // A null segment makes the buffer hold no value.
    virtual void SetValue(const DSIExtKeySegment& segment) = 0;

    // Valid until the next SetValue or the buffer's end (for an attached buffer, also only while
    // the caller's bytes live).
    const DSIExtKeySegment& GetSegment() const { return m_segment; }

    // Whether the segment, when not null, points into the buffer's own memory.
    bool IsOwning() const { return m_isOwning; }

    // A buffer for values of the type with no value yet. Fixed-size types always get an owning
    // buffer; character, binary and user-defined types get a copying one only when asked.
    // Throws "SQLTypeNotSupported" for types without a key form.
    static Support::AutoPtr<DSIExtKeyBuffer> CreateBuffer(const Support::SqlTypeMetadata& metadata, bool isOwning);

protected:
    explicit DSIExtKeyBuffer(bool isOwning) : m_isOwning(isOwning) {}

    DSIExtKeySegment m_segment;

private:
    const bool m_isOwning;
};

} // namespace SQLEngine
} // namespace Orvex
