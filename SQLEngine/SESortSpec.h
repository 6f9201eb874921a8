#pragma once

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// One sort key: a column number among the visible columns and its direction.
struct SESortSpec
{
    std::uint16_t m_column;
    bool m_isAscending;
};

// Makes `to` an element-by-element copy of `from`.
inline void CopySortSpecs(const std::vector<SESortSpec>& from, std::vector<SESortSpec>& to)
{
    to = from;
}

} // namespace SQLEngine
} // namespace Orvex
