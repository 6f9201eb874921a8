/*
 * Reads a table through a set of bookmarks instead of scanning it. Open only prepares the table;
 * the first move opens the bookmark source and hands it to the result set, after which moves go
 * through the ordinary table path. Close undoes this, so each opening attaches the source afresh.
 * Requests that do not fit this forward, read-only access are refused with an exception.
 */
#include "SQLEngine/ETree/Relational/ETIndexedTable.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "ETree/Relational/ETIndexedTable";
constexpr int NULL_SOURCE_LINE = 30;
constexpr int APPEND_LINE = 50;
constexpr int CHILD_LINE = 70;
constexpr int CURSOR_LINE = 109;
constexpr int MOVE_LINE = 125;
constexpr const char* APPEND_ROW = "AppendRow";

[[noreturn]] void RefuseArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

} // namespace

// The base class is initialised first and gets its own reference to the table, so the parameter
// can be moved from afterwards.
ETIndexedTable::ETIndexedTable(
    Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<ETBookmarkSource> source, bool nullWhenNotOnRow)
    : ETTable(table, nullWhenNotOnRow), m_resultSet(std::move(table)), m_source(std::move(source))
{
    if (m_source.IsNull())
    {
        RefuseArgument(NULL_SOURCE_LINE);
    }
}

void ETIndexedTable::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndexedTable(this);
}

ETNode* ETIndexedTable::GetChild(unsigned int index)
{
    if (0 != index)
    {
        RefuseArgument(CHILD_LINE);
    }
    return m_source.Get();
}

void ETIndexedTable::Open(DSI::DSICursorType cursorType)
{
    if (DSI::CURSOR_FORWARD_ONLY != cursorType)
    {
        RefuseArgument(CURSOR_LINE);
    }
    ETTable::Open(DSI::CURSOR_FORWARD_ONLY);
}

bool ETIndexedTable::DoMove(const ETMoveRequest& request)
{
    if (DSI::DIR_NEXT != request.m_direction)
    {
        RefuseArgument(MOVE_LINE);
    }
    // Attached on the first move rather than in Open, so an opening that is never moved does not
    // open the source. The source is opened before the table gets it, and the flag is set last, so
    // it stays false if either step throws.
    if (!m_isSourceAttached)
    {
        m_source->Open();
        m_resultSet->SetBookmarkSource(m_source.Get());
        m_isSourceAttached = true;
    }
    return ETTable::DoMove(request);
}

void ETIndexedTable::Close()
{
    // The result set holds a plain pointer, so it lets go of the source before the source is
    // closed. This is done even if no move has attached one.
    m_resultSet->SetBookmarkSource(nullptr);
    // Only an attached source was opened.
    if (m_isSourceAttached)
    {
        m_source->Close();
        m_isSourceAttached = false;
    }
    ETTable::Close();
}

void ETIndexedTable::AppendRow()
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(APPEND_ROW, SOURCE_PATH, APPEND_LINE));
}

} // namespace SQLEngine
} // namespace Orvex
