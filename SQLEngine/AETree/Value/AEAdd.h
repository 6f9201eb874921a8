/*
 * Declares the plus operator's node, which takes its typing from the arithmetic template and
 * supplies its own equivalence test.
 */
#pragma once

#include "SQLEngine/AETree/Value/AEArithmeticExprT.h"

namespace Orvex {
namespace SQLEngine {

// Addition, or concatenation of character operands.
class AEAdd : public AEArithmeticExprT<AE_LUT_PLUS, AE_NT_ADD>
{
public:
    AEAdd(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
          Support::SharedPtr<AEValueExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEquivalent(const AENode* other) const override;

private:
    // Private, so that outside code copies a node through Clone, which keeps its dynamic type.
    AEAdd(const AEAdd&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
