#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

// What every binary arithmetic functor holds: the node's two operand requests and the addresses of
// the two values in their fixed-size holders, taken once (a fixed-size holder keeps its buffer).
template <typename LeftT, typename RightT>
class ETArithmeticOperandsT
{
public:
    ETArithmeticOperandsT(ETDataRequest& left, ETDataRequest& right)
        : m_leftRequest(&left),
          m_rightRequest(&right),
          m_left(static_cast<LeftT*>(left.GetSqlData()->GetBuffer())),
          m_right(static_cast<RightT*>(right.GetSqlData()->GetBuffer()))
    {
    }

protected:
    // The value slot of the caller's holder.
    template <typename ResultT>
    static ResultT& Out(ETDataRequest& result)
    {
        return *static_cast<ResultT*>(result.GetSqlData()->GetBuffer());
    }

    ETDataRequest* m_leftRequest;
    ETDataRequest* m_rightRequest;
    LeftT* m_left;
    RightT* m_right;
};

} // namespace SQLEngine
} // namespace Orvex
