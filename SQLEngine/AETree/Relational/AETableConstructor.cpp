/*
 * Presents one row of values as a relation, with value i of the list standing as column i. Both
 * column methods go through RequireRow, so a row that has been taken out gives an error at the
 * line that asked for it. The column count is not cached and follows the list's current children.
 */
#include "SQLEngine/AETree/Relational/AETableConstructor.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TABLE_CONSTRUCTOR_SOURCE_PATH = "AETree/Relational/AETableConstructor";
}

AETableConstructor::AETableConstructor(Support::AutoPtr<AEValueList> row) : AEUnaryExprT(std::move(row))
{
}

void AETableConstructor::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitTableConstructor(this);
}

AENode* AETableConstructor::Clone() const
{
    return new AETableConstructor(*this);
}

AENodeType AETableConstructor::GetNodeType() const
{
    return AE_NT_TABLE_CONSTRUCTOR;
}

Support::orvex_wstring AETableConstructor::GetLogString() const
{
    return Support::orvex_wstring(L"AETableConstructor");
}

AEValueList* AETableConstructor::RequireRow(int line) const
{
    // The row may be taken out by a rewrite that has not put one back.
    if (!GetOperand())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(TABLE_CONSTRUCTOR_SOURCE_PATH, line));
    }
    return GetOperand();
}

std::uint16_t AETableConstructor::GetColumnCount()
{
    return static_cast<std::uint16_t>(RequireRow(__LINE__)->GetChildCount());
}

DSI::IColumn* AETableConstructor::GetColumn(std::uint16_t column)
{
    // For a row of 3 values, columns 0 to 2 pass and 3 is refused.
    if (column >= GetColumnCount())
    {
        SE_THROW_INVALID_ARG(TABLE_CONSTRUCTOR_SOURCE_PATH);
    }
    // The value expression itself serves as the column; no separate object is made.
    return RequireRow(__LINE__)->GetChild(column)->GetAsValueExpr();
}

} // namespace SQLEngine
} // namespace Orvex
