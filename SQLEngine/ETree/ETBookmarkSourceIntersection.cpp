/*
 * Intersects two ordered bookmark streams by stepping whichever input is behind until both stand
 * on equal bookmarks.
 */
#include "SQLEngine/ETree/ETBookmarkSourceIntersection.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

void ETBookmarkSourceIntersection::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitBookmarkSourceIntersection(this);
}

bool ETBookmarkSourceIntersection::MoveNext()
{
    // The bookmark returned last was held by both inputs.
    if (LAST_RETURNED_NONE != GetLastReturned())
    {
        AdvanceLeft();
        AdvanceRight();
    }
    // Left 1, 3 and right 2, 3: 1 steps left to 3, 2 steps right to 3, and 3 is returned.
    while (LeftHasBookmark() && RightHasBookmark())
    {
        const int order = CompareInputs();
        if (order < 0)
        {
            AdvanceLeft();
        }
        else if (order > 0)
        {
            AdvanceRight();
        }
        else
        {
            SetReturnedBookmark(LAST_RETURNED_LEFT);
            return true;
        }
    }
    // With NONE recorded, a further call steps neither input and returns false again.
    SetReturnedBookmark(LAST_RETURNED_NONE);
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
