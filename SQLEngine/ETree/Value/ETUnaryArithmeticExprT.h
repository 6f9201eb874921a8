#pragma once

#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// Negation over the functor F, built from the operand request; the type is fixed by F.
template <typename F>
class ETUnaryArithmeticExprT : public ETUnaryArithmeticExpr
{
public:
    ETUnaryArithmeticExprT(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand)
        : ETUnaryArithmeticExpr(type, std::move(operand), nullptr), m_functor(m_operandRequest)
    {
    }

    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* operand = m_operandRequest.GetSqlData();
        operand->SetNull(false);
        operand->SetLength(0);
        GetOperand()->RetrieveData(m_operandRequest);
        if (operand->IsNull())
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
