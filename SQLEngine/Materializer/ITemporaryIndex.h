#pragma once

#include "SQLEngine/DSIExt/DSIExtSeekType.h"
#include "Support/AutoPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class DSIExtIndexKey;
class ETIndexComparator;

// An in-memory index from keys to the numbers of temporary-table rows. Row numbers are 64-bit,
// as the row stores count them.
class ITemporaryIndex
{
public:
    virtual ~ITemporaryIndex() = default;

    // Takes the key.
    virtual void Insert(Support::AutoPtr<DSIExtIndexKey> key, std::uint64_t row) = 0;

    // The row after the cursor's, in key order and within a key in insertion order.
    virtual bool Next(std::uint64_t& row) = 0;

    virtual void OnFinishedInsertion() = 0;

    // Places the cursor as the seek type asks and gives the first row there.
    virtual bool Seek(const DSIExtIndexKey& key, DSIExtSeekType type, std::uint64_t& row) = 0;

    // Replaces and frees any earlier comparator.
    virtual void SetKeyComparator(Support::AutoPtr<ETIndexComparator> comparator) = 0;

protected:
    ITemporaryIndex() = default;
    ITemporaryIndex(const ITemporaryIndex&) = delete;
    ITemporaryIndex& operator=(const ITemporaryIndex&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
