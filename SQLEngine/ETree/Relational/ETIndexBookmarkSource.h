#pragma once

#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/ETree/ETBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The table bookmarks of the entries an index scan reaches, skipping entries that the optional
// screening predicate does not find TRUE, so that rejected rows are never fetched.
class ETIndexBookmarkSource : public ETBookmarkSource
{
public:
    // "InvalidArgument" for a null scan or one whose index cannot produce table bookmarks.
    ETIndexBookmarkSource(Support::AutoPtr<ETIndex> index, Support::AutoPtr<ETScreeningPredicate> predicate,
        bool mustRespectOrder);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEX_BOOKMARK_SOURCE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexBookmarkSource"); }
    // The scan, then the predicate's condition when there is one.
    unsigned int GetChildCount() const override { return m_predicate.IsNull() ? 1 : 2; }
    ETNode* GetChild(unsigned int index) override;

    void Open() override;
    void Close() override;
    // True when the bookmarks may differ from the last pass: a new seek, a newly empty one, or a
    // moved relation under the screening predicate.
    bool Reset() override;
    bool MoveNext() override;
    bool IsSorted() const override;
    bool IsInBookmarkComparatorOrder() const override { return IsSorted(); }
    bool MustRespectOrder() const override { return m_mustRespectOrder; }

    // True without a predicate; otherwise only for TRUE.
    bool EvaluatePredicate();

private:
    Support::AutoPtr<ETIndex> m_index;
    bool m_mustRespectOrder;
    Support::AutoPtr<ETScreeningPredicate> m_predicate;
};

} // namespace SQLEngine
} // namespace Orvex
