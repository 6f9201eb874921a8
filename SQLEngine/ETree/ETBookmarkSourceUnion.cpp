#include "SQLEngine/ETree/ETBookmarkSourceUnion.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

void ETBookmarkSourceUnion::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitBookmarkSourceUnion(this);
}

bool ETBookmarkSourceUnion::MoveNext()
{
    if (LAST_RETURNED_LEFT == GetLastReturned())
    {
        AdvanceLeft();
    }
    else if (LAST_RETURNED_RIGHT == GetLastReturned())
    {
        AdvanceRight();
    }
    if (!LeftHasBookmark())
    {
        SetReturnedBookmark(RightHasBookmark() ? LAST_RETURNED_RIGHT : LAST_RETURNED_NONE);
        return RightHasBookmark();
    }
    if (!RightHasBookmark())
    {
        SetReturnedBookmark(LAST_RETURNED_LEFT);
        return true;
    }
    const int order = CompareInputs();
    if (0 == order)
    {
        // Held by both: the right one is passed over so that it comes out once.
        AdvanceRight();
    }
    SetReturnedBookmark((order > 0) ? LAST_RETURNED_RIGHT : LAST_RETURNED_LEFT);
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
