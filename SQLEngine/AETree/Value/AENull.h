#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// NULL as a value: a one-character wide type made on first request.
class AENull : public AETerminalExprT<AEValueExpr>
{
public:
    AENull();

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    Support::SqlTypeMetadata* GetMetadata() override;

private:
    // The copy starts without a type of its own.
    AENull(const AENull& other);

    Support::AutoPtr<Support::SqlTypeMetadata> m_nullType;
};

} // namespace SQLEngine
} // namespace Orvex
