/*
 * Records one sort key's description, refusing null metadata. The collating sequence is held by
 * value but the metadata by pointer, so the metadata must outlive this object.
 */
#include "SQLEngine/Materializer/ETColumnKeyInfo.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

ETColumnKeyInfo::ETColumnKeyInfo(
    std::uintptr_t columnOffset,
    Support::SqlTypeMetadata* metadata,
    const DSI::DSICollatingSequence& sequence,
    bool ascending) :
    m_columnOffset(columnOffset), m_metadata(metadata), m_collatingSequence(sequence), m_ascending(ascending)
{
    if (nullptr == m_metadata)
    {
        SE_THROW_INVALID_ARG("TemporaryTable/ETKeySet");
    }
}

} // namespace SQLEngine
} // namespace Orvex
