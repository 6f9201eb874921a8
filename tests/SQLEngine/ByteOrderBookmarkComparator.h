#pragma once

#include "SQLEngine/DSIExt/IBookmarkComparator.h"

#include <cstdint>
#include <cstring>

namespace SQLEngineTestSupport {

// Orders bookmarks of a fixed size by their bytes, as memcmp does; counts its comparisons.
class ByteOrderBookmarkComparator : public Orvex::SQLEngine::IBookmarkComparator
{
public:
    explicit ByteOrderBookmarkComparator(std::uint16_t size) : m_size(size) {}

    int Compare(const unsigned char* left, unsigned int, const unsigned char* right, unsigned int) const override
    {
        ++m_comparisons;
        return std::memcmp(left, right, m_size);
    }

    std::uint16_t GetBookmarkSize() const override { return m_size; }

    mutable unsigned long long m_comparisons = 0;

private:
    std::uint16_t m_size;
};

} // namespace SQLEngineTestSupport
