#pragma once

namespace Orvex {
namespace SQLEngine {

// Hands a table the bookmarks of the rows it is to visit, in order.
class DSIExtBookmarkSource
{
public:
    virtual ~DSIExtBookmarkSource() = default;

    // Starts again before the first bookmark.
    virtual void Reset() = 0;

    // False when there is no further bookmark.
    virtual bool MoveNext() = 0;

    // The current bookmark, null when there is none; owned by the source.
    virtual const unsigned char* GetBookmark() = 0;

protected:
    DSIExtBookmarkSource() = default;

    DSIExtBookmarkSource(const DSIExtBookmarkSource&) = delete;
    DSIExtBookmarkSource& operator=(const DSIExtBookmarkSource&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
