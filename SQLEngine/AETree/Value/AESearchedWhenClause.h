/*
 * Declares a clause that holds its condition through AutoPtr, as sole owner, and its result
 * through SharedPtr, so the result may have other holders.
 */
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// WHEN condition THEN result of a searched CASE; it describes itself as its result.
class AESearchedWhenClause : public AEBinaryExprT<AEValueExpr, AEBooleanExpr, AEValueExpr,
                                 Support::AutoPtr<AEBooleanExpr>, Support::SharedPtr<AEValueExpr>>
{
public:
    AESearchedWhenClause(Support::AutoPtr<AEBooleanExpr> condition, Support::SharedPtr<AEValueExpr> result);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // These two overrides are needed because nothing in this class gives the clause a type of its
    // own.
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;

    AESearchedWhenClause* GetAsSearchedWhenClause() override { return this; }
    const AESearchedWhenClause* GetAsSearchedWhenClause() const override { return this; }

private:
    // The default copy is enough here, since the class adds no fields beyond those of its base.
    AESearchedWhenClause(const AESearchedWhenClause&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
