#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class AEValueExpr;

// The grouping list of a GROUP BY: one proxy column per distinct grouping expression, and for the
// items written as select-list positions (GROUP BY 2) the map from list entry to that position.
class AEGroupListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    AEGroupListBuilder(AEQueryScope* scope, PSNonTerminalParseNode* selectList);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    const AEAggregate::OrdinalReferenceMap& GetGroupingListOrdinalReferenceMap() const { return m_ordinalMap; }

private:
    bool PreProcessSelectList(PSNonTerminalParseNode* selectList);
    bool ProcessColumnNumber(AEValueExpr* expr, unsigned short& position);

    AEQueryScope* m_scope;
    std::vector<PSParseNode*> m_selectListExprs;
    bool m_selectListHasStar;
    AEAggregate::OrdinalReferenceMap m_ordinalMap;
};

} // namespace SQLEngine
} // namespace Orvex
