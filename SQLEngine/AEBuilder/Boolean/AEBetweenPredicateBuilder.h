#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// x [NOT] BETWEEN a AND b as two comparisons: AEAnd(x >= a, x <= b), or by De Morgan AEOr(x < a, x > b).
// The tested value is built once per comparison, so each comparison owns its own copy.
class AEBetweenPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AEBetweenPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    using ValueListPtr = Support::AutoPtr<AEValueList>;

    void DoRegularTranslation(ValueListPtr lowValue, ValueListPtr highValue, ValueListPtr low, ValueListPtr high);
    void DoDeMorgansTranslation(ValueListPtr lowValue, ValueListPtr highValue, ValueListPtr low, ValueListPtr high);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
