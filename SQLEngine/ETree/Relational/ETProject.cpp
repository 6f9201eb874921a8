/*
 * Computes a select list over the rows of its input. Moves go to the input alone, and an output
 * value is obtained from the project list when it is asked for, so nothing is stored per row.
 */
#include "SQLEngine/ETree/Relational/ETProject.h"

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* PROJECT_SOURCE_PATH = "ETree/Relational/ETProject";
}

ETProject::ETProject(
    Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> list, AEValueList* selectList)
    : ETBinaryLeftRelationalExpr(std::move(input), std::move(list)), m_selectList(selectList)
{
    if (nullptr == m_selectList)
    {
        SE_THROW_INVALID_ARG(PROJECT_SOURCE_PATH);
    }
}

void ETProject::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitProject(this);
}

void ETProject::Open(DSI::DSICursorType cursorType)
{
    // The input opens last, which is why IsOpen can ask it alone.
    GetRight()->Open();
    GetLeft()->Open(cursorType);
}

void ETProject::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

void ETProject::Reset()
{
    GetRight()->Reset();
    GetLeft()->Reset();
}

bool ETProject::IsOpen()
{
    return GetLeft()->IsOpen();
}

bool ETProject::DoMove(const ETMoveRequest& request)
{
    return GetLeft()->Move(request);
}

bool ETProject::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    return GetRight()->RetrieveData(column, request);
}

std::uint16_t ETProject::GetColumnCount()
{
    // Counted from the project list, while GetColumn describes columns from the select list, so
    // both lists must keep the same order and length.
    return static_cast<std::uint16_t>(GetRight()->GetChildCount());
}

DSI::IColumn* ETProject::GetColumn(std::uint16_t column)
{
    // The list raises "InvalidArgument" past its end.
    return m_selectList->GetChild(column)->GetAsValueExpr();
}

std::size_t ETProject::GetRowCount()
{
    // Each input row gives one output row, so the input's count is passed on, including one that
    // means unknown.
    return GetLeft()->GetRowCount();
}

bool ETProject::IsOffsetSupported()
{
    return GetLeft()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
