#pragma once

#include "Support/TypedDataWrapper/TDWType.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace ImpalaODBC {

struct ThriftRowSetBuffer;

// Where the reader of a result set stands: the columns' internal types, the
// buffer being read and the row within it.
struct ThriftCurrentRowContext
{
    std::vector<Support::TDWType> m_columnTypes;
    ThriftRowSetBuffer* m_currentBuffer = nullptr;
    std::uint32_t m_currentRow = 0;
};

} // namespace ImpalaODBC
} // namespace Orvex
