#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex {
namespace SQLEngine {

// IS NULL over a value list; of the type of its first value.
class AENullPredicate : public AEUnaryExprT<AEBooleanExpr, AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    explicit AENullPredicate(Support::AutoPtr<AEValueList> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }
    // The first value's, not owned by the predicate.
    Support::SqlTypeMetadata* GetMetadata() override;

    AENullPredicate* GetAsNullPredicate() override { return this; }
    const AENullPredicate* GetAsNullPredicate() const override { return this; }

private:
    AENullPredicate(const AENullPredicate&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
