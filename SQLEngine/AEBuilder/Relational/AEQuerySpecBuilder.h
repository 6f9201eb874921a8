#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SESortSpec.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class AEValueExpr;

// One SELECT block, its clauses processed in a fixed order and its operators stacked from
// the bottom: FROM (or a dummy table), AESelect for WHERE, AEAggregate, AESelect for HAVING,
// AEProject, AEDistinct, AETop.
class AEQuerySpecBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    explicit AEQuerySpecBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // Wraps every unnamed item of a projection in an AERename with the scope's next generated name.
    static void NameUnnamedExpressions(AERelationalExpr* relation, AEQueryScope* scope);

private:
    void ProcessWhere(PSParseNode* node);
    void ProcessGroupBy(PSParseNode* groupBy, PSParseNode* selectList);
    void ProcessHaving(PSParseNode* node);
    void ProcessSelectList(PSParseNode* node);
    void ProcessOrderBy(PSParseNode* node);
    void ResolveSortSpec(SESortSpec& spec, Support::SharedPtr<AEValueExpr> key);
    void ProcessSelectLimit(PSParseNode* node);
    void ConstructNodesInMiddle();
    void UpdateProxyColumns(AEAggregate* aggregate);

    AEQueryScope* m_scope;
    Support::AutoPtr<AEValueList> m_groupingList;
    AEAggregate::OrdinalReferenceMap m_groupingOrdinalMap;
    Support::AutoPtr<AEBooleanExpr> m_havingCondition;
    Support::AutoPtr<AEValueList> m_selectList;
};

} // namespace SQLEngine
} // namespace Orvex
