/*
 * Declares the COUNT(*) aggregate as a terminal node: it counts rows rather than values, so it has
 * no child expression to visit or to type.
 */
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEAggrFunctionID.h"

namespace Orvex {
namespace SQLEngine {

// COUNT(*): a signed BIGINT that is never NULL.
class AECountStarAggrFunction : public AETerminalExprT<AEValueExpr>
{
public:
    AECountStarAggrFunction();

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSINullable IsNullable() override;

    AECountStarAggrFunction* GetAsCountStarAggrFunction() override { return this; }
    const AECountStarAggrFunction* GetAsCountStarAggrFunction() const override { return this; }

    // The function is fixed by the class, so no identifier is stored in the node.
    SEAggrFunctionID GetAggrFunctionID() const { return SE_FUNCT_COUNT_STAR; }

private:
    // Private so that copies outside the class are made through Clone.
    AECountStarAggrFunction(const AECountStarAggrFunction&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
