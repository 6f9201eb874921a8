#pragma once

#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// A binary arithmetic operation whose types and operator are fixed by the functor F: no dispatch
// per row. F is built from the two operand requests and writes the result into the caller's holder.
template <typename F>
class ETBinaryArithmeticExprT : public ETBinaryArithmeticExpr
{
public:
    ETBinaryArithmeticExprT(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
        Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
        Support::SharedPtr<ETValueExpr> right)
        : ETBinaryArithmeticExpr(op, leftType, std::move(left), rightType, std::move(right), nullptr),
          m_functor(m_leftRequest, m_rightRequest)
    {
    }

    // Both operands are read on every row, also after a NULL left one; a NULL side makes the
    // result NULL before the functor (and its zero-divisor check) is reached.
    bool RetrieveData(ETDataRequest& request) override
    {
        ResetCache();
        GetLeft()->RetrieveData(m_leftRequest);
        GetRight()->RetrieveData(m_rightRequest);
        if (m_leftRequest.GetSqlData()->IsNull() || m_rightRequest.GetSqlData()->IsNull())
        {
            request.GetSqlData()->SetNull(true);
            return false;
        }
        m_functor(request);
        return false;
    }

private:
    F m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
