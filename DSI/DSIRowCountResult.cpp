/*
 * Answers the result interface for a statement that yields no rows: cursor and data calls throw,
 * while the result type and the null column list are returned normally. The count itself is left
 * to derived classes.
 */
#include "DSI/DSIRowCountResult.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {
// Being noreturn lets the bool methods end with this call and need no return value.
[[noreturn]] void ThrowNoCursor()
{
    throw DSIException(orvex_wstring(L"CannotPerformCursorOrDataRetrievalOperationOnRowCountResult"));
}
} // namespace

DSIRowCountResult::~DSIRowCountResult()
{
}

void DSIRowCountResult::CloseCursor()
{
    ThrowNoCursor();
}

void DSIRowCountResult::SetDataNeeded(std::uint16_t, bool)
{
    ThrowNoCursor();
}

bool DSIRowCountResult::GetDataNeeded(std::uint16_t)
{
    ThrowNoCursor();
}

bool DSIRowCountResult::RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t)
{
    ThrowNoCursor();
}

void DSIRowCountResult::MarkCell(std::uint16_t)
{
    throw DSIException(orvex_wstring(L"CellmarkingNotSupported"));
}

DSIResultType DSIRowCountResult::GetResultType()
{
    return RESULT_ROW_COUNT;
}

IColumns* DSIRowCountResult::GetSelectColumns()
{
    // Callers must check for null, or for the result type, before using the columns.
    return nullptr;
}

void DSIRowCountResult::SetCursorType(DSICursorType)
{
    ThrowNoCursor();
}

void DSIRowCountResult::SetFetchRowsetSize(std::uintptr_t)
{
    ThrowNoCursor();
}

bool DSIRowCountResult::Move(DSIDirection, std::intptr_t)
{
    ThrowNoCursor();
}

} // namespace Orvex::DSI
