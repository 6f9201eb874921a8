#pragma once

#include "SQLEngine/ETree/ETBookmarkSourceSetOperation.h"

namespace Orvex {
namespace SQLEngine {

// Yields the bookmarks found in both inputs: a bookmark that one input holds n times and the
// other m times comes out once for each matching pair.
class ETBookmarkSourceIntersection : public ETBookmarkSourceSetOperation
{
public:
    ETBookmarkSourceIntersection(
        Support::AutoPtr<ETBookmarkSource> left, Support::AutoPtr<ETBookmarkSource> right, std::atomic<bool>& cancel)
        : ETBookmarkSourceSetOperation(std::move(left), std::move(right), cancel)
    {
    }

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_BOOKMARK_SOURCE_INTERSECTION; }
    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETBookmarkSourceIntersection");
    }

    bool MoveNext() override;
};

} // namespace SQLEngine
} // namespace Orvex
