/*
 * Walks forward over rows, with the subclass supplying them through MoveToNextRow. Move keeps the
 * row counter in step before asking for the row, and CloseCursor rewinds it.
 */
#include "DSI/DSISimpleResultSet.h"

#include "DSI/DSIException.h"
#include "DSI/IColumns.h"

#include <string>

namespace Orvex::DSI {

using Support::orvex_wstring;

DSISimpleResultSet::DSISimpleResultSet() : m_hasStartedFetch(false), m_currentRow(0)
{
}

DSISimpleResultSet::~DSISimpleResultSet()
{
}

void DSISimpleResultSet::CloseCursor()
{
    // Reset before the subclass is called, so the state is rewound even if DoCloseCursor throws.
    m_hasStartedFetch = false;
    m_currentRow = 0;
    DoCloseCursor();
}

void DSISimpleResultSet::SetDataNeeded(std::uint16_t column, bool needed)
{
    if (column >= m_dataNeeded.size())
    {
        // Sized on first use, because the subclass's columns cannot be asked for in the base
        // constructor. A column still out of range makes at() throw.
        m_dataNeeded.resize(GetSelectColumns()->GetColumnCount(), 0);
    }
    m_dataNeeded.at(column) = needed ? 1 : 0;
}

bool DSISimpleResultSet::GetDataNeeded(std::uint16_t column)
{
    return (column < m_dataNeeded.size()) && (0 != m_dataNeeded[column]);
}

void DSISimpleResultSet::MarkCell(std::uint16_t)
{
    throw DSIException(orvex_wstring(L"CellmarkingNotSupported"));
}

DSIResultType DSISimpleResultSet::GetResultType()
{
    return RESULT_RESULT_SET;
}

void DSISimpleResultSet::SetCursorType(DSICursorType type)
{
    if (CURSOR_FORWARD_ONLY != type)
    {
        throw DSIException(orvex_wstring(L"CursorTypeNotSupported"), { orvex_wstring(std::to_string(type)) });
    }
}

void DSISimpleResultSet::SetFetchRowsetSize(std::uintptr_t)
{
}

bool DSISimpleResultSet::Move(DSIDirection direction, std::intptr_t)
{
    if (DIR_NEXT != direction)
    {
        throw DSIException(
            orvex_wstring(L"ResultSetTraverseDirNotSupported"), { orvex_wstring(std::to_string(direction)) });
    }
    // The flag separates "before the first row" from "on row 0", as the counter is 0 in both.
    if (m_hasStartedFetch)
    {
        ++m_currentRow;
    }
    else
    {
        m_hasStartedFetch = true;
        m_currentRow = 0;
    }
    return MoveToNextRow();
}

} // namespace Orvex::DSI
