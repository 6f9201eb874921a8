#pragma once

namespace Orvex {
namespace SQLEngine {

class IBookmarkComparator;

// Hands a table the bookmarks of the rows it is to visit, in order, with the comparator that
// orders bookmarks of that table.
class DSIExtBookmarkSource
{
public:
    virtual ~DSIExtBookmarkSource() = default;

    // Whether bookmarks come out in the comparator's order.
    virtual bool IsInBookmarkComparatorOrder() const = 0;

    // False at the end, where the current bookmark becomes null.
    virtual bool MoveNext() = 0;

    // Whether the consumer must visit the rows in the order given.
    virtual bool MustRespectOrder() const = 0;

    // Starts again before the first bookmark. True when this pass may yield other bookmarks
    // than the last one, so that a consumer that kept them must read them again.
    virtual bool Reset() = 0;

    // The current bookmark; it belongs to whoever produced it and stays valid until that
    // producer moves, resets or closes. "InvalidOperation" when there is none.
    const unsigned char* GetBookmark() const;

    // Never null; not owned.
    IBookmarkComparator* GetBookmarkComparator() const { return m_comparator; }

protected:
    // "InvalidOperation" for a null comparator.
    explicit DSIExtBookmarkSource(IBookmarkComparator* comparator);

    void SetBookmark(const unsigned char* bookmark) { m_bookmark = bookmark; }

    DSIExtBookmarkSource(const DSIExtBookmarkSource&) = delete;
    DSIExtBookmarkSource& operator=(const DSIExtBookmarkSource&) = delete;

private:
    const unsigned char* m_bookmark = nullptr;
    IBookmarkComparator* m_comparator;
};

} // namespace SQLEngine
} // namespace Orvex
