/*
 * Sends a literal operand to SetAggregateFnOnLiteral and a table column to SetAggregateFnOnColumn
 * or SetGroupingColumn, whose answer is returned as it is; an expression of another shape gives
 * false without such a call.
 */
#include "SQLEngine/DSIExt/DSIExtSimpleAggregationHandler.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtColumnRef.h"

namespace Orvex {
namespace SQLEngine {

bool DSIExtSimpleAggregationHandler::SetAggregateFn(SEAggrFunctionID id, AEValueExpr* operand, bool isDistinct)
{
    // A null operand must skip the node-type test, which would dereference it; it goes on to
    // GetTableColRef.
    if ((nullptr != operand) && (AE_NT_LITERAL == operand->GetNodeType()))
    {
        return SetAggregateFnOnLiteral(id, static_cast<AELiteral*>(operand), isDistinct);
    }
    DSIExtColumnRef column;
    if (GetTableColRef(operand, column))
    {
        return SetAggregateFnOnColumn(id, column.m_columnNumber, isDistinct);
    }
    return false;
}

bool DSIExtSimpleAggregationHandler::SetGroupingExpr(AEValueExpr* expr)
{
    DSIExtColumnRef column;
    if (GetTableColRef(expr, column))
    {
        return SetGroupingColumn(column.m_columnNumber);
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
