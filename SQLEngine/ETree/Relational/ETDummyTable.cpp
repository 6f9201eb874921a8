/*
 * Serves as a leaf relation whose single row carries no values. DoMove hands that row out once and
 * records it in m_delivered; Reset and Close clear the flag so that the next pass gets the row
 * again, while Open leaves it alone.
 */
#include "SQLEngine/ETree/Relational/ETDummyTable.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* DUMMY_SOURCE_PATH = "ETree/Relational/ETDummyTable";
constexpr const char* GET_BOOKMARK_FUNCTION = "GetBookmark";
constexpr const char* GOTO_BOOKMARK_FUNCTION = "GotoBookmark";
constexpr const char* GET_CHILD_FUNCTION = "GetChild";
constexpr int GET_BOOKMARK_LINE = 63;
constexpr int GOTO_BOOKMARK_LINE = 128;
constexpr int GET_CHILD_LINE = 77;

// Because this never returns, the value-returning methods below can end in a call to it without a
// return statement of their own.
[[noreturn]] void RefuseOperation(const char* function, int line)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(function, DUMMY_SOURCE_PATH, line));
}
} // namespace

void ETDummyTable::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitDummyTable(this);
}

ETNode* ETDummyTable::GetChild(unsigned int)
{
    RefuseOperation(GET_CHILD_FUNCTION, GET_CHILD_LINE);
}

bool ETDummyTable::DoMove(const ETMoveRequest&)
{
    if (m_delivered)
    {
        return false;
    }
    m_delivered = true;
    return true;
}

bool ETDummyTable::RetrieveData(std::uint16_t, ETDataRequest& request)
{
    request.GetSqlData()->SetNull(true);
    return false;
}

void ETDummyTable::GetBookmark(unsigned char*)
{
    // Throws before anything is written, so the caller's buffer stays untouched, in line with a
    // bookmark size of 0.
    RefuseOperation(GET_BOOKMARK_FUNCTION, GET_BOOKMARK_LINE);
}

bool ETDummyTable::GotoBookmark(const unsigned char*)
{
    RefuseOperation(GOTO_BOOKMARK_FUNCTION, GOTO_BOOKMARK_LINE);
}

} // namespace SQLEngine
} // namespace Orvex
