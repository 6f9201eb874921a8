/*
 * Presents a list of value expressions as a relation of exactly one row. Opening, closing,
 * resetting and reading are delegated to the list, while a single flag remembers whether the row
 * has been handed out. DoMove sets that flag, and Close and Reset clear it so that the row can be
 * delivered again.
 */
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CONSTRUCTOR_SOURCE_PATH = "ETree/Relational/ETTableConstructor";
} // namespace

ETTableConstructor::ETTableConstructor(Support::AutoPtr<ETValueList> values) : ETUnaryExprT(std::move(values))
{
}

void ETTableConstructor::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitTableConstructor(this);
}

void ETTableConstructor::Open(DSI::DSICursorType)
{
    GetOperand()->Open();
}

void ETTableConstructor::Close()
{
    GetOperand()->Close();
    m_delivered = false;
}

void ETTableConstructor::Reset()
{
    GetOperand()->Reset();
    m_delivered = false;
}

bool ETTableConstructor::IsOpen()
{
    // The list is asked value by value, and the first closed one settles the answer.
    const unsigned int count = GetOperand()->GetChildCount();
    for (unsigned int index = 0; index < count; ++index)
    {
        if (!GetOperand()->IsOpen(static_cast<short>(index)))
        {
            return false;
        }
    }
    return true;
}

bool ETTableConstructor::DoMove(const ETMoveRequest&)
{
    // The flag stays set after the row is passed, so a second move fails even if it asks for the
    // first row; only Reset or Close brings the row back.
    if (m_delivered)
    {
        return false;
    }
    m_delivered = true;
    return true;
}

bool ETTableConstructor::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    // The column number serves directly as the zero-based position in the list.
    return GetOperand()->RetrieveData(column, request);
}

std::uint16_t ETTableConstructor::GetColumnCount()
{
    return static_cast<std::uint16_t>(GetOperand()->GetChildCount());
}

void ETTableConstructor::GetBookmark(unsigned char*)
{
    SE_THROW_INVALID_OPR("GetBookmark", CONSTRUCTOR_SOURCE_PATH);
}

bool ETTableConstructor::GotoBookmark(const unsigned char*)
{
    SE_THROW_INVALID_OPR("GotoBookmark", CONSTRUCTOR_SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
