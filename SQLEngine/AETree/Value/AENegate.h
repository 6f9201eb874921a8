#pragma once

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// Unary minus: always of its operand's type.
class AENegate : public AEUnaryValueExpr
{
public:
    explicit AENegate(Support::SharedPtr<AEValueExpr> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

private:
    AENegate(const AENegate&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
