#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// One sort key: a column number among the visible columns and its direction.
struct SESortSpec
{
    std::uint16_t m_column;
    bool m_isAscending;
};

} // namespace SQLEngine
} // namespace Orvex
