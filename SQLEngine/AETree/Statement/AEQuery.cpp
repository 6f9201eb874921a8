/*
 * Wraps a query operation as a statement and passes both result column requests straight to it, so
 * this node keeps no column data of its own. A caller gets a collection from
 * CreateResultSetColumns first and can later hand it to UpdateResultSetColumns to be refreshed.
 */
#include "SQLEngine/AETree/Statement/AEQuery.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AEQuery::AEQuery(Support::AutoPtr<AEQueryOperation> operation) : AEUnaryExprT(std::move(operation))
{
}

void AEQuery::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitQuery(this);
}

AENode* AEQuery::Clone() const
{
    return new AEQuery(*this);
}

AENodeType AEQuery::GetNodeType() const
{
    return AE_NT_QUERY;
}

Support::orvex_wstring AEQuery::GetLogString() const
{
    return Support::orvex_wstring(L"AEQuery");
}

Support::AutoPtr<DSI::DSIResultSetColumns> AEQuery::CreateResultSetColumns()
{
    return Support::AutoPtr<DSI::DSIResultSetColumns>(GetOperand()->CreateResultSetColumns());
}

void AEQuery::UpdateResultSetColumns(DSI::IColumns* columns)
{
    GetOperand()->UpdateResultSetColumns(columns);
}

} // namespace SQLEngine
} // namespace Orvex
