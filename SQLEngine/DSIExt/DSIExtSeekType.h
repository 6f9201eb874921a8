#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// How an index is positioned by a seek.
enum DSIExtSeekType : std::int32_t
{
    // The first entry.
    DSIEXT_SEEK_FIRST = 0,
    // The first entry whose key is greater than the all-NULL key.
    DSIEXT_SEEK_FIRST_NOT_NULL = 1,
    // The last entry.
    DSIEXT_SEEK_LAST = 2,
    // The first entry whose key equals the sought key.
    DSIEXT_SEEK_EQUAL = 3,
    // The first entry whose key is greater than the sought key.
    DSIEXT_SEEK_GREATER = 4,
    // The first entry whose key is greater than or equal to the sought key.
    DSIEXT_SEEK_GREATER_EQUAL = 5
};

} // namespace SQLEngine
} // namespace Orvex
