/*
 * Offers an aggregation to a data engine piece by piece: each list entry is sorted by node type
 * into an aggregate function, a COUNT(*) or a grouping expression and passed to the matching
 * virtual operation. The result set is requested only after the loop finishes, so an empty list
 * goes straight to it.
 */
#include "SQLEngine/DSIExt/DSIExtAbstractAggregationHandler.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExtAbstractAggregationHandler";

} // namespace

Support::SharedPtr<DSIExtResultSet> DSIExtAbstractAggregationHandler::Passdown(AEAggregate* aggregate)
{
    AEValueList* entries = aggregate->GetAggregationList();
    const unsigned int count = entries->GetChildCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        AEValueExpr* entry = entries->GetChild(i)->GetAsValueExpr();
        bool accepted = false;
        switch (entry->GetNodeType())
        {
            case AE_NT_AGGR_FUNCTION:
            {
                AEAggrFunction* function = static_cast<AEAggrFunction*>(entry);
                // The quantifier is reduced to a flag: anything other than DISTINCT arrives as
                // false.
                accepted = SetAggregateFn(function->GetFunctionID(), function->GetOperand(),
                    SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier());
                break;
            }
            case AE_NT_COUNT_STAR_AGGR_FUNCTION:
                // COUNT(*) means the rows of the table itself; over anything else the tree is broken.
                if (AE_NT_TABLE != aggregate->GetOperand()->GetNodeType())
                {
                    SE_THROW_LOGIC_ERROR(SOURCE_PATH);
                }
                accepted = SetCountStarFn(SE_FUNCT_COUNT_STAR);
                break;
            default:
                // An entry that is no aggregate can only be a grouping expression, so the
                // aggregation must have a grouping list.
                if (!aggregate->HasGroupingList())
                {
                    SE_THROW_LOGIC_ERROR(SOURCE_PATH);
                }
                accepted = SetGroupingExpr(entry);
                break;
        }
        if (!accepted)
        {
            // Entries accepted earlier are not withdrawn: if the second of three is refused, the
            // handler has already taken the first and never sees the third.
            return Support::SharedPtr<DSIExtResultSet>();
        }
    }
    return GetResult();
}

} // namespace SQLEngine
} // namespace Orvex
