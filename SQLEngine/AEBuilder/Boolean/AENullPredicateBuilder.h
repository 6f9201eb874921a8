#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// x IS [NOT] NULL; IS NOT NULL stands as NOT (x IS NULL), for row values too.
class AENullPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AENullPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
