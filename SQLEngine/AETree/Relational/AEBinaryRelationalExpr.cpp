/*
 * Gives two-operand relational nodes a shared way to present both operands' columns as one
 * sequence, left first. Each helper checks through RequireOperands that both operands exist before
 * it touches them, then sends an index or a name to the side that holds it. Callers pass in their
 * own source path and line, so an exception names the calling node's code and not this one.
 */
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/SEInvalidArgumentException.h"

namespace Orvex {
namespace SQLEngine {

AEBinaryRelationalExpr::AEBinaryRelationalExpr(
    Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryExprT(std::move(left), std::move(right))
{
}

void AEBinaryRelationalExpr::RequireOperands(const char* sourcePath, int line) const
{
    // Either operand may have been taken away by a rewrite that has not put one back.
    if (!GetLeftOperand() || !GetRightOperand())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(sourcePath, line));
    }
}

std::uint16_t AEBinaryRelationalExpr::GetConcatenatedColumnCount(const char* sourcePath, int line)
{
    RequireOperands(sourcePath, line);
    return static_cast<std::uint16_t>(GetLeftOperand()->GetColumnCount() + GetRightOperand()->GetColumnCount());
}

DSI::IColumn* AEBinaryRelationalExpr::GetConcatenatedColumn(std::uint16_t column, const char* sourcePath, int line)
{
    RequireOperands(sourcePath, line);
    const std::uint16_t leftCount = GetLeftOperand()->GetColumnCount();
    if (column < leftCount)
    {
        return GetLeftOperand()->GetColumn(column);
    }
    // Past the left columns, the index is shifted down by the left count. With 3 left and 2 right
    // columns, column 4 is the right operand's column 1, and column 5 fails this test and throws.
    if (column < GetConcatenatedColumnCount(sourcePath, line))
    {
        return GetRightOperand()->GetColumn(static_cast<std::uint16_t>(column - leftCount));
    }
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
}

void AEBinaryRelationalExpr::SetConcatenatedDataNeeded(
    std::uint16_t column, bool needed, const char* sourcePath, int line)
{
    RequireOperands(sourcePath, line);
    // Uses the same split as GetConcatenatedColumn: with 3 left columns, column 3 becomes the
    // right operand's column 0.
    const std::uint16_t leftCount = GetLeftOperand()->GetColumnCount();
    if (column < leftCount)
    {
        GetLeftOperand()->SetDataNeeded(column, needed);
    }
    else
    {
        GetRightOperand()->SetDataNeeded(static_cast<std::uint16_t>(column - leftCount), needed);
    }
}

bool AEBinaryRelationalExpr::FindQColumnLeftThenRight(
    const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info, const char* sourcePath, int line)
{
    if (name.m_columnName.IsEmpty())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    RequireOperands(sourcePath, line);
    // A name known to both sides resolves to the left one, without any report of ambiguity here.
    return GetLeftOperand()->FindQColumn(name, caseSensitive, info)
        || GetRightOperand()->FindQColumn(name, caseSensitive, info);
}

} // namespace SQLEngine
} // namespace Orvex
