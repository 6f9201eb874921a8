#include "SQLEngine/ETree/Aggregates/ETCountAggrFn.h"

#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETCountAggrFn::ETCountAggrFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata)
    : ETAggregateFn(std::move(argument), argumentMetadata, SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL), m_count(0)
{
}

void ETCountAggrFn::Update()
{
    // Only the NULL flag matters; the rest of a long value is never read.
    if (!FetchArgument())
    {
        ++m_count;
    }
}

bool ETCountAggrFn::RetrieveData(ETDataRequest& request)
{
    *static_cast<std::uint64_t*>(request.GetSqlData()->GetBuffer()) = m_count;
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
