#pragma once

#include "Support/TypedDataWrapper/SqlData.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class DSIExtSeekCondition;
class IBookmarkComparator;
class IUseableIndexMetadata;

// An index of a table opened for seeking; engines with indexes derive from it. A seek positions
// it before the first entry of a range, moves walk that range, and each entry can answer the
// bookmark of its table row.
class DSIExtIndex
{
public:
    virtual ~DSIExtIndex() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    // Orders the table bookmarks the index hands out; owned by the index.
    virtual IBookmarkComparator* GetBookmarkComparator() const = 0;
    virtual const IUseableIndexMetadata* GetIndexMetadata() const = 0;
    // The next entry of the current seek; false at its end.
    virtual bool MoveNext() = 0;
    // A column of the current entry from a byte offset, at most `maxSize` bytes (-1: the rest);
    // true while bytes remain.
    virtual bool RetrieveData(std::uint16_t indexColumn, Support::SqlData* data, std::intptr_t offset,
        std::intptr_t maxSize) = 0;
    // Back before the first entry of the current seek.
    virtual void Reset() = 0;
    virtual bool CanProduceTableBookmarks() const = 0;
    // Whether entries come out in the order of the bookmark comparator.
    virtual bool IsInBookmarkOrder() const = 0;
    // Before the first entry matching the condition; null: before the first entry of the index.
    virtual void Seek(const DSIExtSeekCondition* condition) = 0;

    // The current entry's table bookmark; "InvalidOperation" when there is none.
    const unsigned char* GetTableBookmark() const;

protected:
    DSIExtIndex() = default;

    DSIExtIndex(const DSIExtIndex&) = delete;
    DSIExtIndex& operator=(const DSIExtIndex&) = delete;

    // Null when the index stands on no entry.
    void SetTableBookmark(const unsigned char* bookmark) { m_tableBookmark = bookmark; }

private:
    const unsigned char* m_tableBookmark = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
