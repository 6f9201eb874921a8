#pragma once

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprWalkerT.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;

// Runs the outer-reference processor over the value operands of a condition of a nested query
// block: references to a grouped enclosing query become proxy columns of its grouping expressions.
class AEBooleanExprOuterRefProcessor : public AEBooleanExprWalkerT<AEBooleanExprOuterRefProcessor>
{
public:
    static void Process(AEBooleanExpr* condition, AEQueryScope* scope);

    static void ProcessValueList(AEValueList* list, AEQueryScope* scope);
    static Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* value, AEQueryScope* scope);

    void DefaultVisit(AENode* node) override;

private:
    using AEBooleanExprWalkerT<AEBooleanExprOuterRefProcessor>::AEBooleanExprWalkerT;
};

} // namespace SQLEngine
} // namespace Orvex
