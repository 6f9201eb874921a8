#pragma once

#include "DSI/DSICollatingSequence.h"

#include <cstdint>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// What a caller says about one sort key: where its cell lies in a stored row, its type,
// its collation and its direction.
class ETColumnKeyInfo
{
public:
    ETColumnKeyInfo() = default;

    // Throws "InvalidArgument" for null metadata; the metadata is not owned.
    ETColumnKeyInfo(
        std::uintptr_t columnOffset,
        Support::SqlTypeMetadata* metadata,
        const DSI::DSICollatingSequence& sequence,
        bool ascending);

    std::uintptr_t m_columnOffset = 0;
    Support::SqlTypeMetadata* m_metadata = nullptr;
    DSI::DSICollatingSequence m_collatingSequence;
    bool m_ascending = true;
};

} // namespace SQLEngine
} // namespace Orvex
