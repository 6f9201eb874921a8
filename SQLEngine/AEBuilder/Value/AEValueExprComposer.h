#pragma once

#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

namespace Orvex {
namespace SQLEngine {

// Rewrites the values above an aggregation: aggregates become proxies of the scope's aggregate
// list, grouping expressions proxies of the grouping values, and a column of the query that is
// neither is refused.
class AEValueExprComposer : public AEValueExprRewriter
{
public:
    explicit AEValueExprComposer(AEQueryScope* scope);

    // The composed form, which the caller puts in the node's place.
    Support::SharedPtr<AEValueExpr> Compose(AENode* node) { return Rewrite(node); }

    static Support::SharedPtr<AEValueExpr> Compose(AEValueExpr* expression, AEQueryScope* scope);
    // Every item replaced in place; an empty list is refused.
    static void Compose(AEValueList* list, AEQueryScope* scope);

    void VisitAggrFunction(AEAggrFunction* node) override;
    void VisitColumn(AEColumn* node) override;
    void VisitCountStarAggrFunction(AECountStarAggrFunction* node) override;
    void VisitProxyColumn(AEProxyColumn* node) override;

protected:
    bool CreateEquivalent(AEValueExpr* expression) override;
    void ProcessCondition(AEBooleanExpr* condition) override;
};

} // namespace SQLEngine
} // namespace Orvex
