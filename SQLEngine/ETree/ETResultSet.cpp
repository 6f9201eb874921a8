/*
 * Presents the relation at the root of an execution tree as a forward-only result set.
 * SetCursorType opens the relation, Move and RetrieveData pass on to it, and CloseCursor ends the
 * pass until the cursor type is set again.
 */
#include "SQLEngine/ETree/ETResultSet.h"

#include "DSI/DSIException.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/SEErrorPlace.h"

#include <limits>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResultSet";

// Deletes the query when it is the result set's own, should the construction fail.
Support::AutoPtr<DSI::IColumns> DescribeColumns(AEQuery* query, bool ownsQuery)
{
    // The destructor does not run for an object whose constructor threw, so an owned query has to
    // be deleted here.
    try
    {
        return Support::AutoPtr<DSI::IColumns>(query->CreateResultSetColumns().Detach());
    }
    catch (...)
    {
        if (ownsQuery)
        {
            delete query;
        }
        throw;
    }
}

} // namespace

// The root is a plain pointer obtained from the statement; the shared reference keeps that
// statement alive for as long as the result set.
ETResultSet::ETResultSet(AEQuery* query, bool ownsQuery, Support::SharedPtr<ETQuery> statement)
    : m_query(query),
      m_ownsQuery(ownsQuery),
      m_statement(statement),
      m_root(statement->GetRelation()),
      m_columns(DescribeColumns(query, ownsQuery))
{
}

ETResultSet::~ETResultSet()
{
    if (m_ownsQuery)
    {
        delete m_query;
    }
}

void ETResultSet::CloseCursor()
{
    m_root->Close();
    m_opened = false;
}

bool ETResultSet::RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    ETDataRequest request(out);
    request.SetOffset(offset);
    request.SetMaxSize(maxSize);
    return m_root->RetrieveData(column, request);
}

bool ETResultSet::HasRowCount()
{
    // The largest value means the relation does not know its count.
    return std::numeric_limits<std::uintptr_t>::max() != GetRowCount();
}

std::uintptr_t ETResultSet::GetRowCount()
{
    return m_root->GetRowCount();
}

DSI::IColumns* ETResultSet::GetSelectColumns()
{
    return m_columns.Get();
}

void ETResultSet::SetCursorType(DSI::DSICursorType type)
{
    m_root->Open(type);
    // Set only after Open has returned, so a failed open leaves Move refusing.
    m_opened = true;
}

bool ETResultSet::Move(DSI::DSIDirection direction, std::intptr_t offset)
{
    if (!m_opened)
    {
        SE_THROW_INVALID_OPR("Move", SOURCE_PATH);
    }
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    return m_root->Move(ETMoveRequest{direction, offset});
}

} // namespace SQLEngine
} // namespace Orvex
