#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// WHEN value THEN result of a simple CASE; it describes itself as its result. The comparison type
// belongs to the owning CASE, which sets it.
class AESimpleWhenClause : public AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr,
                               Support::SharedPtr<AEValueExpr>, Support::SharedPtr<AEValueExpr>>
{
public:
    AESimpleWhenClause(Support::SharedPtr<AEValueExpr> whenValue, Support::SharedPtr<AEValueExpr> result);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;

    AESimpleWhenClause* GetAsSimpleWhenClause() override { return this; }
    const AESimpleWhenClause* GetAsSimpleWhenClause() const override { return this; }

    // Not owned.
    virtual Support::SqlTypeMetadata* GetComparisonMetadata() const { return m_comparisonMetadata; }
    void SetComparisonMetadata(Support::SqlTypeMetadata* metadata) { m_comparisonMetadata = metadata; }

private:
    // A copy points nowhere until its own CASE sets it: the original's entry is not its to use.
    AESimpleWhenClause(const AESimpleWhenClause& other);

    Support::SqlTypeMetadata* m_comparisonMetadata = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
