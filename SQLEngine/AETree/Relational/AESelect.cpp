/*
 * Represents a row filter that leaves the columns alone: column count, columns and indexes are
 * read from the operand, and the condition is held as the base template's part. Replacing the
 * condition takes two steps, TakeSelectCond and then SetSelectCond, because setting over a
 * condition still in place is refused.
 */
#include "SQLEngine/AETree/Relational/AESelect.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SELECT_SOURCE_PATH = "AETree/Relational/AESelect";
}

AESelect::AESelect(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEBooleanExpr> condition)
    : AEUnaryRelationalPartT(std::move(operand), std::move(condition), SELECT_SOURCE_PATH)
{
}

void AESelect::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSelect(this);
}

AENode* AESelect::Clone() const
{
    return new AESelect(*this);
}

AENodeType AESelect::GetNodeType() const
{
    return AE_NT_SELECT;
}

Support::orvex_wstring AESelect::GetLogString() const
{
    return Support::orvex_wstring(L"AESelect");
}

std::uint16_t AESelect::GetColumnCount()
{
    return RequireOperand()->GetColumnCount();
}

DSI::IColumn* AESelect::GetColumn(std::uint16_t column)
{
    return RequireOperand()->GetColumn(column);
}

const IIndexMetadataList& AESelect::GetIndexes() const
{
    return RequireOperand()->GetIndexes();
}

void AESelect::SetSelectCond(Support::AutoPtr<AEBooleanExpr> condition)
{
    // The string names the operation in the error raised when a condition is still held.
    SetPart(std::move(condition), "SetSelectCond");
}

Support::AutoPtr<AEBooleanExpr> AESelect::TakeSelectCond()
{
    return TakePart("TakeSelectCond");
}

} // namespace SQLEngine
} // namespace Orvex
