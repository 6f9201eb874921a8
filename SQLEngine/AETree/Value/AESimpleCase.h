#pragma once

#include "SQLEngine/AETree/Value/AECaseExpr.h"

#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// CASE operand WHEN value THEN result ... [ELSE result] END. Besides its result it types, per WHEN
// clause, the comparison of the operand with that clause's value; clause i points at entry i.
class AESimpleCase : public AECaseExpr
{
public:
    AESimpleCase(Support::SharedPtr<AEValueExpr> caseOperand, Support::AutoPtr<AEValueList> whenClauses,
        Support::SharedPtr<AEValueExpr> elseClause, ICoercionHandler* handler);
    ~AESimpleCase() override;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    unsigned int GetChildCount() const override { return 1 + GetCaseChildCount(); }
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;

    AESimpleCase* GetAsSimpleCase() override { return this; }
    const AESimpleCase* GetAsSimpleCase() const override { return this; }

    AEValueExpr* GetCaseOperand() const;
    Support::SharedPtr<AEValueExpr> TakeCaseOperand();
    void SetCaseOperand(Support::SharedPtr<AEValueExpr> caseOperand);

    // Still owned by the node, one per WHEN clause in list order.
    std::vector<Support::SqlTypeMetadata*> GetComparisonMetadata() const;
    std::vector<DSI::DSIColumnMetadata*> GetComparisonColumnMetadata() const;
    // The type a dynamic parameter standing as the case operand takes: the WHEN values folded
    // together, since those are what it is compared with. Computed on the first call and kept.
    Support::SqlTypeMetadata* GetWhenClauseMetadata();

private:
    AESimpleCase(const AESimpleCase& other);

    void InitializeMetadata() override;
    void CoerceComparisonMetadata();

    Support::SharedPtr<AEValueExpr> m_caseOperand;
    std::vector<std::unique_ptr<Support::SqlTypeMetadata>> m_comparisonMetadata;
    std::vector<std::unique_ptr<DSI::DSIColumnMetadata>> m_comparisonColumnMetadata;
    Support::AutoPtr<Support::SqlTypeMetadata> m_whenClauseMetadata;
};

} // namespace SQLEngine
} // namespace Orvex
