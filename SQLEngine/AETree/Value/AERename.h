#pragma once

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// A value under another name: an aliased or a generated select-list name. Type answers are the operand's.
class AERename : public AEUnaryValueExpr
{
public:
    AERename(Support::SharedPtr<AEValueExpr> operand, const Support::orvex_wstring& name);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // An empty or null name is refused.
    void SetName(const Support::orvex_wstring& name);

private:
    AERename(const AERename&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
