#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEArithmeticExprType.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class IFunctorFactory;

// Maps one arithmetic operation (operator and types) onto the node that computes it: a data
// engine's own functor when its functor factory offers one, else a typed node. The types stay the
// caller's; the new node is the caller's.
class ETArithmeticExprFactory
{
public:
    ETArithmeticExprFactory() = delete;

    // Negation; `type` is the operand's and the result's.
    static ETValueExpr* MakeNewUnaryExpr(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand,
        IFunctorFactory* functorFactory);

    static ETValueExpr* MakeNewBinaryExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* resultType,
        Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left,
        Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right, IFunctorFactory* functorFactory);

    // Both operands already converted to the result type.
    static ETValueExpr* MakeNewBinaryExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* type,
        Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
        IFunctorFactory* functorFactory);

private:
    // Null when there is no functor factory or it offers no functor.
    static ETValueExpr* MakeNewCustomUnaryExpr(
        IFunctorFactory* functorFactory, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand);
    static ETValueExpr* MakeNewCustomBinaryExpr(IFunctorFactory* functorFactory, SEArithmeticExprType op,
        Support::SqlTypeMetadata* resultType, Support::SqlTypeMetadata* leftType,
        Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType,
        Support::SharedPtr<ETValueExpr> right);

    // The typed route; `rightType` is null and `right` empty for negation.
    static ETValueExpr* MakeNewExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* resultType,
        Support::SqlTypeMetadata* leftType, Support::SharedPtr<ETValueExpr> left,
        Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right);
};

} // namespace SQLEngine
} // namespace Orvex
