#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryValueFunctor.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETBinaryValueExpr.h"
#include "SQLEngine/SEArithmeticExprType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// Two-operand arithmetic (+, -, *, /). Evaluated here through a data source's functor; the typed
// subclasses compute it themselves and pass no functor.
class ETBinaryArithmeticExpr : public ETBinaryValueExpr
{
public:
    // Each operand request keeps its own copy of the type given for it; the functor is taken over
    // and, when given, reads its operands from those requests.
    ETBinaryArithmeticExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
        Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
        Support::SharedPtr<ETValueExpr> right, DSIExtBinaryValueFunctor* functor);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    // By operator; "InvalidArgument" for an operator that is not one of the four.
    ETNodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Both operands are always read; the functor's answer is the result. "InvalidOperation"
    // without a functor.
    bool RetrieveData(ETDataRequest& request) override;

    SEArithmeticExprType GetOperator() const { return m_operator; }

private:
    // The functor is held from the first moment, so that a refused operand does not leak it.
    ETBinaryArithmeticExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
        Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
        Support::SharedPtr<ETValueExpr> right, Support::AutoPtr<DSIExtBinaryValueFunctor> functor);

protected:
    // Clears the NULL flag and the length of both operand holders before a new row's operands.
    void ResetCache();

    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    Support::AutoPtr<DSIExtBinaryValueFunctor> m_functor;
    SEArithmeticExprType m_operator;
};

} // namespace SQLEngine
} // namespace Orvex
