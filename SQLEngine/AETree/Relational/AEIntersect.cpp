/*
 * Implements the parts of a set intersection node that a concrete subclass can build on: visitor
 * dispatch, node type, log name and column access. Columns are described by the left operand
 * alone, through the helpers of AESetOperation.
 */
#include "SQLEngine/AETree/Relational/AEIntersect.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INTERSECT_SOURCE_PATH = "AETree/Relational/AEIntersect";
}

// Protected in the class, so it runs only as part of constructing a subclass.
AEIntersect::AEIntersect(
    Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent)
    : AESetOperation(std::move(left), std::move(right), isAllOptPresent)
{
}

void AEIntersect::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitIntersect(this);
}

AENodeType AEIntersect::GetNodeType() const
{
    return AE_NT_INTERSECT;
}

Support::orvex_wstring AEIntersect::GetLogString() const
{
    return Support::orvex_wstring(L"AEIntersect");
}

std::uint16_t AEIntersect::GetColumnCount()
{
    return GetLeftColumnCount(INTERSECT_SOURCE_PATH, __LINE__);
}

DSI::IColumn* AEIntersect::GetColumn(std::uint16_t column)
{
    return GetLeftColumn(column, INTERSECT_SOURCE_PATH, __LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
