#pragma once

#include <cstdint>
#include <memory>

namespace Orvex {
namespace SQLEngine {

// One piece of a data-at-execution value as the application pushed it.
struct PushedParamData
{
    // The SQL type the piece was pushed as.
    std::int16_t m_sqlType = 0;

    // Bytes of value in the buffer; a kept terminator is not counted.
    std::uint32_t m_length = 0;

    // Null when the application gave no data for the piece.
    std::unique_ptr<unsigned char[]> m_data;
};

} // namespace SQLEngine
} // namespace Orvex
