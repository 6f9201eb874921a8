#pragma once

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprWalkerT.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;

// Composes the value operands of a HAVING condition (or of a searched WHEN inside a composed
// expression): aggregates and grouped expressions become proxy columns of the scope.
class AEBooleanExprProcessor : public AEBooleanExprWalkerT<AEBooleanExprProcessor>
{
public:
    static void Process(AEBooleanExpr* condition, AEQueryScope* scope);

    static void ProcessValueList(AEValueList* list, AEQueryScope* scope);
    static Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* value, AEQueryScope* scope);

    void DefaultVisit(AENode* node) override;

private:
    using AEBooleanExprWalkerT<AEBooleanExprProcessor>::AEBooleanExprWalkerT;
};

} // namespace SQLEngine
} // namespace Orvex
