#pragma once

#include "SQLEngine/DSIExt/DSIExtAbstractAggregationHandler.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AELiteral;

// Reduces aggregate operands and grouping expressions to column numbers of the handler's table
// and literals; anything else is refused. Only the column number is handed on.
class DSIExtSimpleAggregationHandler : public DSIExtAbstractAggregationHandler
{
public:
    bool SetAggregateFn(SEAggrFunctionID id, AEValueExpr* operand, bool isDistinct) override;

    bool SetGroupingExpr(AEValueExpr* expr) override;

    virtual bool SetAggregateFnOnColumn(SEAggrFunctionID id, std::uint16_t column, bool isDistinct) = 0;

    virtual bool SetAggregateFnOnLiteral(SEAggrFunctionID id, AELiteral* literal, bool isDistinct) = 0;

    virtual bool SetGroupingColumn(std::uint16_t column) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
