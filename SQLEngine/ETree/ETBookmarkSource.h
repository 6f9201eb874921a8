#pragma once

#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "SQLEngine/ETree/ETNode.h"

namespace Orvex {
namespace SQLEngine {

// A bookmark source that is also an execution-tree node: it is opened and closed with the tree,
// and walks and logs reach it. Calling order: Open, MoveNext until false (GetBookmark after each
// true), Reset for another pass, Close; Open may follow Close.
class ETIndex;

class ETBookmarkSource : public ETNode, public DSIExtBookmarkSource
{
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Whether bookmarks come out in comparator order, so that a set operation may merge them as
    // they come.
    virtual bool IsSorted() const = 0;

    // The source's comparator; "InvalidArgument" for a null source, so that a derived source's
    // missing input is reported before anything else is built.
    static IBookmarkComparator* GetBookmarkComparatorHelper(const ETBookmarkSource* source);
    // The comparator of the scan's index; "InvalidArgument" for a null scan.
    static IBookmarkComparator* GetBookmarkComparatorHelper(const ETIndex* index);

protected:
    explicit ETBookmarkSource(IBookmarkComparator* comparator) : DSIExtBookmarkSource(comparator) {}
};

} // namespace SQLEngine
} // namespace Orvex
