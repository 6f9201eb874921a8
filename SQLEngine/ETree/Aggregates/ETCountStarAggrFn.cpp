/*
 * Implements the out-of-line part of the row count: a node without operand that refuses every
 * child request and hands out its counter.
 */
#include "SQLEngine/ETree/Aggregates/ETCountStarAggrFn.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* COUNT_STAR_SOURCE_PATH = "ETree/Value/AggregateFunctions/ETCountStarAggrFn";
constexpr const char* GET_CHILD_FUNCTION = "GetChild";
constexpr int GET_CHILD_LINE = 94;
} // namespace

void ETCountStarAggrFn::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCountStarAggrFn(this);
}

ETNode* ETCountStarAggrFn::GetChild(unsigned int)
{
    throw SEInvalidOperationException(
        SE_EK_INVALID_OPR, SEErrorPlace(GET_CHILD_FUNCTION, COUNT_STAR_SOURCE_PATH, GET_CHILD_LINE));
}

// Writes 64 bits whatever the holder's type and leaves its NULL flag alone, so the caller must
// supply a matching buffer with the flag clear.
bool ETCountStarAggrFn::RetrieveData(ETDataRequest& request)
{
    *static_cast<std::uint64_t*>(request.GetSqlData()->GetBuffer()) = m_count;
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
