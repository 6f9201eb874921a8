#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// DEFAULT in an INSERT value list: of the type of the target column it stands for.
class AEDefault : public AETerminalExprT<AEValueExpr>
{
public:
    AEDefault() = default;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // "InvalidOperation" before the target type is set.
    Support::SqlTypeMetadata* GetMetadata() override;

    AEDefault* GetAsDefault() override { return this; }
    const AEDefault* GetAsDefault() const override { return this; }

    // Not owned: the target column's type, which outlives the tree.
    virtual void SetMetadata(Support::SqlTypeMetadata* target) { m_target = target; }

private:
    AEDefault(const AEDefault&) = default;

    Support::SqlTypeMetadata* m_target = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
