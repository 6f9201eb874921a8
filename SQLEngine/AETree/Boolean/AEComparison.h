#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// A comparison of two row values; typed at construction from the first value of each side,
// the coercion handler asked first.
class AEComparison
    : public AEBinaryExprT<AEBooleanExpr, AEValueList, AEValueList, Support::AutoPtr<AEValueList>,
          Support::AutoPtr<AEValueList>>
{
public:
    // The handler is not owned.
    AEComparison(ICoercionHandler* handler, SEComparisonType op, Support::AutoPtr<AEValueList> left,
        Support::AutoPtr<AEValueList> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }
    // Equivalent operands are not enough: a < b is no a > b.
    bool IsEquivalent(const AENode* other) const override;

    AEComparison* GetAsComparison() override { return this; }
    const AEComparison* GetAsComparison() const override { return this; }

    SEComparisonType GetComparisonOp() const { return m_op; }

private:
    AEComparison(const AEComparison&) = default;

    void InitializeMetadata();

    ICoercionHandler* m_handler;
    SEComparisonType m_op;
};

} // namespace SQLEngine
} // namespace Orvex
