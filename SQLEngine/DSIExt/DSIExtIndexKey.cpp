/*
 * Releases what a key owns: the byte array of each segment, then the vector.
 */
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"

namespace Orvex {
namespace SQLEngine {

DSIExtIndexKey::~DSIExtIndexKey()
{
    for (Segment& segment : *m_segments)
    {
        // For a NULL value the pointer is null, and delete[] ignores it.
        delete[] segment.first;
    }
    delete m_segments;
}

} // namespace SQLEngine
} // namespace Orvex
