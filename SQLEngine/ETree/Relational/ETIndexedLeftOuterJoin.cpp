/*
 * Drives a left outer join by index lookup: each left row starts a probe on the right operand, and
 * matching pairs are returned one per move. The need-left-row and matched flags of the base join
 * carry the position from one move to the next, so a call resumes on the same left row until its
 * probe runs out.
 */
#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INDEXED_LEFT_OUTER_JOIN_SOURCE_PATH = "ETree/Relational/ETIndexedLeftOuterJoin";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int NOT_INDEXED_LINE = 31;
} // namespace

ETIndexedLeftOuterJoin::ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
    Support::AutoPtr<ETRelationalExpr> right, Support::AutoPtr<ETBooleanExpr> condition,
    const std::vector<ETValueExpr*>& keyExpressions, const std::vector<Support::SqlTypeMetadata*>& keyTypes,
    DSIExtSeekType seekType)
    : ETLeftOuterJoin(std::move(left), std::move(right), std::move(condition)),
      m_indexed(ETIndexProbe::AsIndexedResult(GetRight(), INDEXED_LEFT_OUTER_JOIN_SOURCE_PATH, NOT_INDEXED_LINE)),
      m_probe(keyExpressions, keyTypes, seekType)
{
    // Repositioned by seeks, not rescanned.
    GetRight()->SetCanBeReset(false);
}

void ETIndexedLeftOuterJoin::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndexedLeftOuterJoin(this);
}

// A left row with two partners takes three probe calls: two return pairs, the third finds nothing,
// and since the row is matched the loop goes on to the next left row. With no partner, the first
// call fails and the row is returned with the matched flag still false.
bool ETIndexedLeftOuterJoin::DoMove(const ETMoveRequest& request)
{
    for (;;)
    {
        const bool newDrivingRow = NeedsLeftRow();
        if (newDrivingRow)
        {
            if (!GetLeft()->Move(request))
            {
                return false;
            }
            SetMatched(false);
            SetNeedLeftRow(false);
        }
        if (m_probe.NextMatch(m_indexed, GetJoinCond(), newDrivingRow, request))
        {
            SetMatched(true);
            return true;
        }
        // Set before either outcome, so that the spent probe is not continued after a row without
        // a partner has been returned.
        SetNeedLeftRow(true);
        if (!IsMatched())
        {
            // The driving row alone, its right part NULL.
            return true;
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
