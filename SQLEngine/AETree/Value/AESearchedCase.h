/*
 * Adapts the common CASE node to the searched form; child indexes pass straight to AECaseExpr,
 * with no shift, because no operand child stands in front of them.
 */
#pragma once

#include "SQLEngine/AETree/Value/AECaseExpr.h"

namespace Orvex {
namespace SQLEngine {

// CASE WHEN condition THEN result ... [ELSE result] END.
class AESearchedCase : public AECaseExpr
{
public:
    AESearchedCase(Support::AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
        ICoercionHandler* handler);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    unsigned int GetChildCount() const override { return GetCaseChildCount(); }
    AENode* GetChild(unsigned int index) override { return GetCaseChild(index); }
    const AENode* GetChild(unsigned int index) const override { return GetCaseChild(index); }

    AESearchedCase* GetAsSearchedCase() override { return this; }
    const AESearchedCase* GetAsSearchedCase() const override { return this; }

private:
    // Private, so outside code copies through Clone, which returns a new heap node for the caller
    // to take over.
    AESearchedCase(const AESearchedCase& other);

    void InitializeMetadata() override;
};

} // namespace SQLEngine
} // namespace Orvex
