#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AELookupTableCode.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// A value computed from two shared value operands; the derived operator types itself through its lookup code.
class AEBinaryValueExpr : public AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr,
                              Support::SharedPtr<AEValueExpr>, Support::SharedPtr<AEValueExpr>>
{
public:
    bool IsBinaryValueExpr() const override { return true; }
    AEBinaryValueExpr* GetAsBinaryValueExpr() override { return this; }
    const AEBinaryValueExpr* GetAsBinaryValueExpr() const override { return this; }

    // False when the operands keep their own types and the operator is chosen for the pair.
    bool IsOperandConversionNeeded() const { return m_isOperandConversionNeeded; }
    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler; }

protected:
    // The handler is not owned and must outlive the node.
    AEBinaryValueExpr(
        ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left, Support::SharedPtr<AEValueExpr> right);
    AEBinaryValueExpr(const AEBinaryValueExpr&) = default;

    void InitializeMetadata(AELookupTableCode code);
    // Recomputes only when the operand types now give another result type.
    bool UpdateMetadata(AELookupTableCode code);
    // A numeric literal operand facing another numeric type takes the type it is computed in.
    void UpdateLiteralMetadata(AELookupTableCode code);

private:
    void ComputeOwnType(AELookupTableCode code);

    ICoercionHandler* m_coercionHandler;
    bool m_isOperandConversionNeeded = true;
};

} // namespace SQLEngine
} // namespace Orvex
