/*
 * Builds a scalar value node over a relation, deriving its type and description once, in the
 * constructor, from the relation's column 0.
 */
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

AEValueSubQuery::AEValueSubQuery(Support::AutoPtr<AERelationalExpr> subquery, bool correlated)
    : AEUnaryExprT(std::move(subquery)), m_isCorrelated(correlated)
{
    // The relation must have at least one column, since this pointer is dereferenced at once. It
    // is read through the operand because the parameter has been moved from.
    DSI::IColumn* first = GetOperand()->GetColumn(0);
    SetMetadata(AEUtils::CloneMetadata(first->GetMetadata()));
    DSI::DSIColumnMetadata* description = GetColumnMetadata();
    AEUtils::CopyColMetadata(first, description);
    // Set after the copy, which could otherwise put back the column's own nullability.
    description->m_nullable = DSI::DSI_NULLABLE;
}

void AEValueSubQuery::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitValueSubQuery(this);
}

AENode* AEValueSubQuery::Clone() const
{
    return new AEValueSubQuery(*this);
}

AENodeType AEValueSubQuery::GetNodeType() const
{
    return AE_NT_VALUE_SUB_QUERY;
}

Support::orvex_wstring AEValueSubQuery::GetLogString() const
{
    return Support::orvex_wstring(L"AEValueSubQuery");
}

} // namespace SQLEngine
} // namespace Orvex
