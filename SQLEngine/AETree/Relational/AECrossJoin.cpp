/*
 * Implements the cartesian product node as a thin layer over AEBinaryRelationalExpr. Column
 * counts, column access, name lookup and needed-column marks all go to the base's concatenation
 * helpers, so the four share one numbering: left columns first, then right. The node adds no state
 * of its own, and there is no join condition to visit or check.
 */
#include "SQLEngine/AETree/Relational/AECrossJoin.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CROSS_JOIN_SOURCE_PATH = "AETree/Relational/AECrossJoin";
}

AECrossJoin::AECrossJoin(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryRelationalExpr(std::move(left), std::move(right))
{
}

void AECrossJoin::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitCrossJoin(this);
}

AENode* AECrossJoin::Clone() const
{
    return new AECrossJoin(*this);
}

AENodeType AECrossJoin::GetNodeType() const
{
    return AE_NT_CROSS_JOIN;
}

Support::orvex_wstring AECrossJoin::GetLogString() const
{
    return Support::orvex_wstring(L"AECrossJoin");
}

std::uint16_t AECrossJoin::GetColumnCount()
{
    // Path and line are passed from here so that an error raised in the shared helper is placed in
    // this node.
    return GetConcatenatedColumnCount(CROSS_JOIN_SOURCE_PATH, __LINE__);
}

DSI::IColumn* AECrossJoin::GetColumn(std::uint16_t column)
{
    return GetConcatenatedColumn(column, CROSS_JOIN_SOURCE_PATH, __LINE__);
}

bool AECrossJoin::FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info)
{
    return FindQColumnLeftThenRight(name, caseSensitive, info, CROSS_JOIN_SOURCE_PATH, __LINE__);
}

void AECrossJoin::SetDataNeeded(std::uint16_t column, bool needed)
{
    SetConcatenatedDataNeeded(column, needed, CROSS_JOIN_SOURCE_PATH, __LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
