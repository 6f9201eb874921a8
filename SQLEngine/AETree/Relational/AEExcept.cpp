/*
 * Implements the set difference node on top of AESetOperation. The result's shape comes from the
 * left operand only, while requests for column data go to both sides.
 */
#include "SQLEngine/AETree/Relational/AEExcept.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* EXCEPT_SOURCE_PATH = "AETree/Relational/AEExcept";
}

AEExcept::AEExcept(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent)
    : AESetOperation(std::move(left), std::move(right), isAllOptPresent)
{
}

void AEExcept::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitExcept(this);
}

AENode* AEExcept::Clone() const
{
    return new AEExcept(*this);
}

AENodeType AEExcept::GetNodeType() const
{
    return AE_NT_EXCEPT;
}

Support::orvex_wstring AEExcept::GetLogString() const
{
    return Support::orvex_wstring(L"AEExcept");
}

std::uint16_t AEExcept::GetColumnCount()
{
    return GetLeftColumnCount(EXCEPT_SOURCE_PATH, __LINE__);
}

DSI::IColumn* AEExcept::GetColumn(std::uint16_t column)
{
    return GetLeftColumn(column, EXCEPT_SOURCE_PATH, __LINE__);
}

void AEExcept::SetDataNeeded(std::uint16_t column, bool needed)
{
    // A left row can be dropped only by comparing it with the right query's rows, so the right
    // side has to supply the column as well, though it is never returned from there.
    SetDataNeededOnBoth(column, needed, EXCEPT_SOURCE_PATH, __LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
