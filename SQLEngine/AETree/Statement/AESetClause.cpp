/*
 * Implements one assignment of a SET list and the rule for typing a numeric literal from its
 * column. The constructor applies that rule to its own operands, and AEInsert calls the same
 * static method for VALUES rows.
 */
#include "SQLEngine/AETree/Statement/AESetClause.h"

#include "SQLEngine/AETree/AELookupTableCode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

bool IsNumber(const Support::SqlTypeMetadata* type)
{
    return type->IsIntegerType() || type->IsApproximateNumericType() || type->IsExactNumericType();
}

} // namespace

AESetClause::AESetClause(Support::SharedPtr<AEColumn> column, Support::SharedPtr<AEValueExpr> value)
    : AEBinaryExprT(std::move(column), std::move(value))
{
    FitLiteralToColumn(GetLeftOperand()->GetMetadata(), GetRightOperand());
}

void AESetClause::FitLiteralToColumn(Support::SqlTypeMetadata* column, AEValueExpr* value)
{
    // Only literals are retyped, and the AsLiteral cast below depends on this check.
    if (AE_NT_LITERAL != value->GetNodeType())
    {
        return;
    }
    Support::SqlTypeMetadata* literal = value->GetMetadata();
    // Nothing changes when the types already agree or when either side is not a number, as with a
    // string literal for a numeric column.
    if (column->GetSqlType() == literal->GetSqlType() || !IsNumber(column) || !IsNumber(literal))
    {
        return;
    }
    // An exact numeric column imposes its own type. For an integer or approximate column the
    // lookup decides from both types, so 1.5 written for an integer column is not simply given the
    // column's type.
    value->GetAsLiteral()->UpdateSqlType(column->IsExactNumericType()
            ? column->GetSqlType()
            : AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, column, literal));
}

void AESetClause::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSetClause(this);
}

AENode* AESetClause::Clone() const
{
    return new AESetClause(*this);
}

AENodeType AESetClause::GetNodeType() const
{
    return AE_NT_SET_CLAUSE;
}

Support::orvex_wstring AESetClause::GetLogString() const
{
    return Support::orvex_wstring(L"AESetClause");
}

} // namespace SQLEngine
} // namespace Orvex
