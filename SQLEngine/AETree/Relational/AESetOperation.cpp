/*
 * Holds what the set operations share: the ALL flag, and access to columns by way of the left
 * query. The protected helpers take a source path and line, so an error carries the caller's
 * place.
 */
#include "SQLEngine/AETree/Relational/AESetOperation.h"

#include "SQLEngine/SEInvalidArgumentException.h"

namespace Orvex {
namespace SQLEngine {

AESetOperation::AESetOperation(
    Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)), m_isAllOptPresent(isAllOptPresent)
{
}

bool AESetOperation::IsEqual(const AENode* other) const
{
    // The same node type means the same set-operation class.
    return AENode::IsEqual(other) && static_cast<const AESetOperation*>(other)->m_isAllOptPresent == m_isAllOptPresent;
}

std::uint16_t AESetOperation::GetLeftColumnCount(const char* sourcePath, int line) const
{
    RequireOperands(sourcePath, line);
    return GetLeftOperand()->GetColumnCount();
}

DSI::IColumn* AESetOperation::GetLeftColumn(std::uint16_t column, const char* sourcePath, int line) const
{
    // The count call also runs RequireOperands, so the left operand is checked before its use
    // below. With 3 columns, 0 to 2 pass and 3 is refused.
    if (column >= GetLeftColumnCount(sourcePath, line))
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    return GetLeftOperand()->GetColumn(column);
}

void AESetOperation::SetDataNeededOnBoth(std::uint16_t column, bool needed, const char* sourcePath, int line)
{
    // Runs before either side is marked, so a failure here leaves both queries unchanged.
    RequireOperands(sourcePath, line);
    GetLeftOperand()->SetDataNeeded(column, needed);
    GetRightOperand()->SetDataNeeded(column, needed);
}

} // namespace SQLEngine
} // namespace Orvex
