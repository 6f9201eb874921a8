/*
 * Presents an opened procedure call as a result by passing each request to the procedure's current
 * result. The call and the statement are held so that they live as long as this object, while the
 * procedure and its current result are plain pointers reached through the statement. SetCursorType
 * is the one place that fetches the current result again after construction.
 */
#include "SQLEngine/ETree/ETProcedureResult.h"

#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"

namespace Orvex {
namespace SQLEngine {

ETProcedureResult::ETProcedureResult(
    Support::AutoPtr<AEProcedureCall> call, Support::SharedPtr<ETProcedureCall> statement)
    : m_call(std::move(call)),
      m_statement(statement),
      // The call statement admits nothing but a procedure node.
      m_procedure(static_cast<ETProcedure*>(statement->GetProcedure())),
      m_current(m_procedure->GetCurrentResult())
{
}

ETProcedureResult::~ETProcedureResult() = default;

void ETProcedureResult::CloseCursor()
{
    m_current->CloseCursor();
    m_procedure->Close();
}

void ETProcedureResult::SetDataNeeded(std::uint16_t column, bool needed)
{
    m_current->SetDataNeeded(column, needed);
}

bool ETProcedureResult::GetDataNeeded(std::uint16_t column)
{
    return m_current->GetDataNeeded(column);
}

bool ETProcedureResult::RetrieveData(
    std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    return m_current->RetrieveData(column, out, offset, maxSize);
}

void ETProcedureResult::MarkCell(std::uint16_t column)
{
    m_current->MarkCell(column);
}

bool ETProcedureResult::HasRowCount()
{
    return m_current->HasRowCount();
}

std::uintptr_t ETProcedureResult::GetRowCount()
{
    return m_current->GetRowCount();
}

DSI::IColumns* ETProcedureResult::GetSelectColumns()
{
    return m_current->GetSelectColumns();
}

void ETProcedureResult::SetCursorType(DSI::DSICursorType type)
{
    if (!m_procedure->IsOpen())
    {
        // Only a closed procedure is opened, so a first call after construction on an open one
        // does not run it again.
        m_procedure->Open(type);
    }
    // Opening may have put another result in place, so the pointer is fetched again before the
    // cursor type goes to it.
    m_current = m_procedure->GetCurrentResult();
    m_current->SetCursorType(type);
}

bool ETProcedureResult::Move(DSI::DSIDirection direction, std::intptr_t offset)
{
    return m_current->Move(direction, offset);
}

} // namespace SQLEngine
} // namespace Orvex
