#pragma once

namespace Orvex {
namespace SQLEngine {

// The clause of a query block being built; the values are stored and compared, so their order
// is the order in which a block's clauses are built.
enum AEQSClauseType
{
    AE_QS_NONE = 0,        // the TOP or LIMIT count, the start of a DML statement
    AE_QS_FROM = 1,        // FROM with the ON conditions of its joins
    AE_QS_WHERE = 2,
    AE_QS_GROUP_BY = 3,
    AE_QS_HAVING = 4,
    AE_QS_SELECT_LIST = 5,
    AE_QS_ORDER_BY = 6
};

} // namespace SQLEngine
} // namespace Orvex
