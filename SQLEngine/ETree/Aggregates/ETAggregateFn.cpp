/*
 * Holds the plumbing the aggregate nodes share: opening and closing pass to the operand, and one
 * request, sized in the constructor by the argument's SQL type, serves every fetch. A concrete
 * class calls FetchArgument from its Update and adds the value to its own state unless the result
 * is true.
 */
#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"

#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// How much of an argument value one Update fetches: long data up to what a temporary-table row
// caches, other character and binary values whole, fixed-size values need no limit.
std::intptr_t ArgumentMaxSize(short sqlType)
{
    switch (sqlType)
    {
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_LONGVARBINARY:
        return static_cast<std::intptr_t>(DSI::TemporaryTable::GetMaxCachedLOBSize());
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
        return -1;
    default:
        // Any code not listed above lands here, so a new variable-length type needs its own case.
        return 0;
    }
}
} // namespace

ETAggregateFn::ETAggregateFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata,
    SEAggrFunctionID aggregationType, SESetQuantifier quantifier)
    : ETUnaryValueExpr(std::move(argument)), m_argumentMetadata(argumentMetadata),
      m_argumentRequest(argumentMetadata, true), m_aggregationType(aggregationType), m_quantifier(quantifier)
{
    m_argumentRequest.SetMaxSize(ArgumentMaxSize(argumentMetadata->GetSqlType()));
}

void ETAggregateFn::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitAggregateFn(this);
}

void ETAggregateFn::Close()
{
    GetOperand()->Close();
    // Virtual, so the concrete class clears its own running state.
    Reset();
}

void ETAggregateFn::Open()
{
    GetOperand()->Open();
}

bool ETAggregateFn::IsOpen()
{
    return GetOperand()->IsOpen();
}

bool ETAggregateFn::FetchArgument()
{
    Support::SqlData* holder = m_argumentRequest.GetSqlData();
    // Cleared first because an operand may only set the flag for NULL and not clear it, which
    // would carry one row's NULL into the next.
    holder->SetNull(false);
    GetOperand()->RetrieveData(m_argumentRequest);
    return holder->IsNull();
}

} // namespace SQLEngine
} // namespace Orvex
