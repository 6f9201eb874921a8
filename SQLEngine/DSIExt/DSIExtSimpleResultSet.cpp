/*
 * Keeps the cursor state of a forward-only table: a row counter, the flags of needed columns and
 * an optional bookmark source. Move counts the row and then either lets the subclass step or, with
 * a source set, walks its bookmarks through GotoBookmark. Reset starts the same walk again and
 * keeps the source, while CloseCursor drops it. The source is borrowed and not deleted here.
 */
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

#include "DSI/DSIException.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "SQLEngine/SEErrorPlace.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtSimpleResultSet.cpp";

} // namespace

DSIExtSimpleResultSet::DSIExtSimpleResultSet() : m_indexes(false)
{
}

void DSIExtSimpleResultSet::CloseCursor()
{
    m_currentRow = -1;
    m_bookmarkSource = nullptr;
    DoCloseCursor();
}

void DSIExtSimpleResultSet::SetDataNeeded(std::uint16_t column, bool needed)
{
    // Setting column 4 on an empty vector makes five flags, with 0 to 3 false.
    if (column >= m_dataNeeded.size())
    {
        m_dataNeeded.resize(static_cast<std::size_t>(column) + 1, false);
    }
    m_dataNeeded[column] = needed;
}

bool DSIExtSimpleResultSet::GetDataNeeded(std::uint16_t column)
{
    return (column < m_dataNeeded.size()) && m_dataNeeded[column];
}

void DSIExtSimpleResultSet::SetCursorType(DSI::DSICursorType type)
{
    if (DSI::DSICursorType(0) != type)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"CursorTypeNotSupported"),
            {Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(type)))});
    }
}

bool DSIExtSimpleResultSet::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(direction)))});
    }
    // Counted once per call, so the first move gives row 0 and skipped bookmarks add nothing; a
    // move that finds no row counts too.
    ++m_currentRow;
    if (nullptr == m_bookmarkSource)
    {
        return MoveToNextRow();
    }
    while (m_bookmarkSource->MoveNext())
    {
        // Bookmarks that no longer lead to a row are skipped.
        if (GotoBookmark(m_bookmarkSource->GetBookmark()))
        {
            return true;
        }
    }
    return false;
}

IIndexMetadataList* DSIExtSimpleResultSet::GetIndexes()
{
    return &m_indexes;
}

Support::AutoPtr<DSIExtIndex> DSIExtSimpleResultSet::OpenIndex(const IUseableIndexMetadata*, bool, bool)
{
    SE_THROW_INVALID_OPR("OpenIndex", SOURCE_PATH);
}

void DSIExtSimpleResultSet::Reset()
{
    if (nullptr != m_bookmarkSource)
    {
        m_bookmarkSource->Reset();
    }
    else
    {
        MoveToBeforeFirstRow();
    }
    // Set last, so a row number the subclass sets in MoveToBeforeFirstRow does not survive.
    m_currentRow = -1;
}

void DSIExtSimpleResultSet::SetBookmarkSource(DSIExtBookmarkSource* source)
{
    // Null is accepted on every table: it detaches the source, and Move steps by MoveToNextRow
    // again.
    if ((nullptr != source) && (0 == GetBookmarkSize()))
    {
        SE_THROW_INVALID_OPR("SetBookmarkSource", SOURCE_PATH);
    }
    m_bookmarkSource = source;
}

} // namespace SQLEngine
} // namespace Orvex
