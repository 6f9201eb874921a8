#pragma once

namespace Orvex {
namespace SQLEngine {

class ETRowComparator;
struct ETChunk;

// Heap order of the runs being merged: the run whose current row sorts first is on top.
class ETChunkComparator
{
public:
    explicit ETChunkComparator(ETRowComparator& comparator) : m_comparator(&comparator) {}

    // As std::push_heap expects: true when `left` belongs below `right`.
    bool operator()(const ETChunk* left, const ETChunk* right) const;

private:
    ETRowComparator* m_comparator;
};

} // namespace SQLEngine
} // namespace Orvex
