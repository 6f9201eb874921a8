/*
 * Feeds table bookmarks from an index scan to its consumer, one for each entry that passes the
 * screening predicate. Open comes first, then MoveNext until it returns false; Reset starts
 * another pass and reports whether its bookmarks may differ, so a caller can tell if earlier
 * results still hold. The current bookmark is kept through SetBookmark and is null before and
 * after a pass.
 */
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"

#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "ETIndexBookmarkSource";
constexpr int NO_TABLE_BOOKMARKS_LINE = 30;
constexpr int NO_PREDICATE_LINE = 71;
constexpr int CHILD_LINE = 81;

[[noreturn]] void RefuseArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

} // namespace

// The base class is initialised before m_index, so index.Get() is read while the parameter still
// holds the scan.
ETIndexBookmarkSource::ETIndexBookmarkSource(
    Support::AutoPtr<ETIndex> index, Support::AutoPtr<ETScreeningPredicate> predicate, bool mustRespectOrder)
    : ETBookmarkSource(GetBookmarkComparatorHelper(index.Get())), m_index(std::move(index)),
      m_mustRespectOrder(mustRespectOrder), m_predicate(std::move(predicate))
{
    if (!m_index->GetIndex()->CanProduceTableBookmarks())
    {
        RefuseArgument(NO_TABLE_BOOKMARKS_LINE);
    }
}

void ETIndexBookmarkSource::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndexBookmarkSource(this);
}

ETNode* ETIndexBookmarkSource::GetChild(unsigned int index)
{
    if (0 == index)
    {
        return m_index.Get();
    }
    if (1 == index)
    {
        if (m_predicate.IsNull())
        {
            RefuseArgument(NO_PREDICATE_LINE);
        }
        return m_predicate->GetBooleanExpr();
    }
    RefuseArgument(CHILD_LINE);
}

void ETIndexBookmarkSource::Open()
{
    m_index->Open(DSI::CURSOR_FORWARD_ONLY);
    if (!m_predicate.IsNull())
    {
        m_predicate->GetBooleanExpr()->Open();
    }
}

void ETIndexBookmarkSource::Close()
{
    m_index->Close();
    if (!m_predicate.IsNull())
    {
        m_predicate->GetBooleanExpr()->Close();
    }
}

bool ETIndexBookmarkSource::Reset()
{
    bool changed = m_index->SeekAndReset();
    if (!m_predicate.IsNull())
    {
        m_predicate->GetBooleanExpr()->Reset();
        // A changed outer value can alter which entries pass even when the index range is the
        // same. The mark is cleared once it has been counted, so the following Reset does not
        // report it again.
        if (m_predicate->IsCacheInvalid())
        {
            m_predicate->SetCacheInvalid(false);
            changed = true;
        }
    }
    // Drops the bookmark of the previous pass, which no longer belongs to a current entry.
    SetBookmark(nullptr);
    return changed;
}

bool ETIndexBookmarkSource::MoveNext()
{
    // The predicate is evaluated only while the scan stands on an entry; the loop ends at the
    // first accepted one or at the end of the range.
    do
    {
        if (!m_index->MoveToNextRow())
        {
            SetBookmark(nullptr);
            return false;
        }
    } while (!EvaluatePredicate());
    SetBookmark(m_index->GetIndex()->GetTableBookmark());
    return true;
}

bool ETIndexBookmarkSource::IsSorted() const
{
    const DSIExtIndex* index = m_index->GetIndex();
    // Both must hold: the metadata declares bookmark order, and the index in its present state
    // confirms it.
    return index->GetIndexMetadata()->IsBookmarkOrdered() && index->IsInBookmarkOrder();
}

bool ETIndexBookmarkSource::EvaluatePredicate()
{
    // An unknown result, as from a comparison with NULL, rejects the entry just as FALSE does.
    return m_predicate.IsNull() || (ET_TRUE == m_predicate->GetBooleanExpr()->Evaluate());
}

} // namespace SQLEngine
} // namespace Orvex
