#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// The constant TRUE, standing where a condition is required but none was written or one was taken away.
class AEBooleanTrue : public AETerminalExprT<AEBooleanExpr>
{
public:
    AEBooleanTrue() = default;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEBooleanTrue* GetAsBooleanTrue() override { return this; }
    const AEBooleanTrue* GetAsBooleanTrue() const override { return this; }

private:
    AEBooleanTrue(const AEBooleanTrue&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
