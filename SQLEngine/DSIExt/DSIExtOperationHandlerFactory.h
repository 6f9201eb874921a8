#pragma once

#include "SQLEngine/AETree/Relational/AEJoinType.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class IAggregationHandler;
class IBooleanExprHandler;

// Makes the handlers through which a data engine takes over filters, joins and aggregations,
// one handler per offered node. A null handler means the engine keeps the node and executes it
// itself; the defaults take nothing.
class DSIExtOperationHandlerFactory
{
public:
    DSIExtOperationHandlerFactory() = default;
    virtual ~DSIExtOperationHandlerFactory() = default;

    DSIExtOperationHandlerFactory(const DSIExtOperationHandlerFactory&) = delete;
    DSIExtOperationHandlerFactory& operator=(const DSIExtOperationHandlerFactory&) = delete;

    // For an aggregation directly over the table.
    virtual Support::AutoPtr<IAggregationHandler> CreateAggregationHandler(Support::SharedPtr<DSIExtResultSet> table);

    // For a filter on the table.
    virtual Support::AutoPtr<IBooleanExprHandler> CreateFilterHandler(Support::SharedPtr<DSIExtResultSet> table);

    // For a join of the two tables.
    virtual Support::AutoPtr<IBooleanExprHandler> CreateJoinHandler(Support::SharedPtr<DSIExtResultSet> leftTable,
        Support::SharedPtr<DSIExtResultSet> rightTable, AEJoinType joinType);

    // Written before every pass-down; the engine itself never reads it.
    void SetParameterSetCount(std::uint32_t count) { m_parameterSetCount = count; }

protected:
    std::uint32_t m_parameterSetCount = 0;
};

} // namespace SQLEngine
} // namespace Orvex
