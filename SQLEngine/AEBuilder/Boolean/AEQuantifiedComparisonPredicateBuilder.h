#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// x op ALL|ANY (q), over a one-column subquery.
class AEQuantifiedComparisonPredicateBuilder
    : public AEBuilderBaseT<AEQuantifiedComparison, Support::AutoPtr<AEQuantifiedComparison>>
{
public:
    explicit AEQuantifiedComparisonPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
