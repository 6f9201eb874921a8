#pragma once

#include "SQLEngine/ETree/ETBookmarkSourceSetOperation.h"

namespace Orvex {
namespace SQLEngine {

// Yields the bookmarks found in either input, in comparator order: one held by both comes out
// once, duplicates inside one input stay.
class ETBookmarkSourceUnion : public ETBookmarkSourceSetOperation
{
public:
    ETBookmarkSourceUnion(
        Support::AutoPtr<ETBookmarkSource> left, Support::AutoPtr<ETBookmarkSource> right, std::atomic<bool>& cancel)
        : ETBookmarkSourceSetOperation(std::move(left), std::move(right), cancel)
    {
    }

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_BOOKMARK_SOURCE_UNION; }
    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETBookmarkSourceUnion");
    }

    bool MoveNext() override;
};

} // namespace SQLEngine
} // namespace Orvex
