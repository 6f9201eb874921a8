#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// x [NOT] IN (values) or (subquery); NOT IN stands as AENot over the positive predicate.
class AEInPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AEInPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
