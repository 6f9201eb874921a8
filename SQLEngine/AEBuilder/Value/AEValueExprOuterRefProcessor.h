#pragma once

#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

namespace Orvex {
namespace SQLEngine {

// Rewrites the values of a nested query for the enclosing queries they refer to: where an enclosing
// query is evaluated per group, an outer reference may only read its grouping values or aggregates.
class AEValueExprOuterRefProcessor : public AEValueExprRewriter
{
public:
    explicit AEValueExprOuterRefProcessor(AEQueryScope* scope);

    // The processed form, which the caller puts in the node's place.
    Support::SharedPtr<AEValueExpr> Process(AENode* node) { return Rewrite(node); }

    static Support::SharedPtr<AEValueExpr> Process(AEValueExpr* expression, AEQueryScope* scope);
    // Every item replaced in place; an empty list is refused.
    static void Process(AEValueList* list, AEQueryScope* scope);

    void VisitAggrFunction(AEAggrFunction* node) override;
    void VisitColumn(AEColumn* node) override;
    void VisitCountStarAggrFunction(AECountStarAggrFunction* node) override;
    void VisitParameter(AEParameter* node) override;

protected:
    bool CreateEquivalent(AEValueExpr* expression) override;
    void ProcessCondition(AEBooleanExpr* condition) override;

private:
    // An enclosing query evaluated once per group at the moment its clause is built.
    static bool IsGrouped(AEQueryScope* scope);
};

} // namespace SQLEngine
} // namespace Orvex
