#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// An arithmetic operator: typed at construction and re-typed through the table of its lookup code.
template <AELookupTableCode Code, AENodeType NodeType>
class AEArithmeticExprT : public AEBinaryValueExpr
{
public:
    AENodeType GetNodeType() const override { return NodeType; }

    // The context is not needed: the operands carry their types.
    bool UpdateMetadata(DSIExtDataEngineContext* /*context*/) override
    {
        return AEBinaryValueExpr::UpdateMetadata(Code);
    }

protected:
    AEArithmeticExprT(
        ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left, Support::SharedPtr<AEValueExpr> right)
        : AEBinaryValueExpr(handler, std::move(left), std::move(right))
    {
        InitializeMetadata(Code);
    }

    AEArithmeticExprT(const AEArithmeticExprT&) = default;

    // Either operand order matches: for operators whose operands commute.
    bool IsCommutativelyEquivalent(const AENode* other) const
    {
        if (!IsEqual(other))
        {
            return false;
        }
        const AENode* left = GetChild(0);
        const AENode* right = GetChild(1);
        return (left->IsEquivalent(other->GetChild(0)) && right->IsEquivalent(other->GetChild(1))) ||
               (left->IsEquivalent(other->GetChild(1)) && right->IsEquivalent(other->GetChild(0)));
    }
};

} // namespace SQLEngine
} // namespace Orvex
