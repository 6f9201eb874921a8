#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// x IN (list) or x IN (subquery); typed at construction over the first left value and every right item.
class AEInPredicate
    : public AEBinaryExprT<AEBooleanExpr, AEValueList, AENode, Support::AutoPtr<AEValueList>, Support::AutoPtr<AENode>>
{
public:
    // The right operand is a value list or a subquery node. The handler is not owned.
    AEInPredicate(ICoercionHandler* handler, Support::AutoPtr<AEValueList> left, Support::AutoPtr<AENode> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }

    AEInPredicate* GetAsInPredicate() override { return this; }
    const AEInPredicate* GetAsInPredicate() const override { return this; }

private:
    AEInPredicate(const AEInPredicate&) = default;

    void InitializeMetadata();

    ICoercionHandler* m_handler;
};

} // namespace SQLEngine
} // namespace Orvex
