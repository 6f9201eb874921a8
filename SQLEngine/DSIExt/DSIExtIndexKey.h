#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The key of one row of a temporary index: one byte segment per key column; a null
// pointer is a NULL value.
class DSIExtIndexKey
{
public:
    typedef std::pair<unsigned char*, std::uint32_t> Segment;

    // Takes the vector (never null) and every byte array in it.
    explicit DSIExtIndexKey(std::vector<Segment>* segments) : m_segments(segments) {}

    ~DSIExtIndexKey();

    DSIExtIndexKey(const DSIExtIndexKey&) = delete;
    DSIExtIndexKey& operator=(const DSIExtIndexKey&) = delete;

    std::uint16_t GetSegmentCount() const { return static_cast<std::uint16_t>(m_segments->size()); }

    // position must be below the segment count.
    const Segment& GetSegment(std::uint16_t position) const { return (*m_segments)[position]; }

private:
    std::vector<Segment>* m_segments;
};

} // namespace SQLEngine
} // namespace Orvex
