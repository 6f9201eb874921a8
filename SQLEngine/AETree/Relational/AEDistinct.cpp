/*
 * Implements the duplicate-removing node, which takes its column count and columns straight from
 * its single operand. Dropping rows changes no column, so indexes pass through unshifted. Each
 * column call fetches the operand through RequireOperand, giving this node's path and line as the
 * error place.
 */
#include "SQLEngine/AETree/Relational/AEDistinct.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* DISTINCT_SOURCE_PATH = "AETree/Relational/AEDistinct";
}

AEDistinct::AEDistinct(Support::AutoPtr<AERelationalExpr> operand) : AEUnaryRelationalExpr(std::move(operand))
{
}

void AEDistinct::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDistinct(this);
}

AENode* AEDistinct::Clone() const
{
    return new AEDistinct(*this);
}

AENodeType AEDistinct::GetNodeType() const
{
    return AE_NT_DISTINCT;
}

Support::orvex_wstring AEDistinct::GetLogString() const
{
    return Support::orvex_wstring(L"AEDistinct");
}

std::uint16_t AEDistinct::GetColumnCount()
{
    return RequireOperand(DISTINCT_SOURCE_PATH, __LINE__)->GetColumnCount();
}

DSI::IColumn* AEDistinct::GetColumn(std::uint16_t column)
{
    return RequireOperand(DISTINCT_SOURCE_PATH, __LINE__)->GetColumn(column);
}

} // namespace SQLEngine
} // namespace Orvex
