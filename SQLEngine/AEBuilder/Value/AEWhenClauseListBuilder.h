#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class PSNonTerminalParseNode;
class PSParseNode;

// Builds the WHEN clauses of a CASE, in statement order; the CASE node types the results.
class AEWhenClauseListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    // The scope is not owned.
    explicit AEWhenClauseListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildSimpleWhenClauseList(PSNonTerminalParseNode* node);
    void BuildSearchedWhenClauseList(PSNonTerminalParseNode* node);
    void BuildSimpleWhenClauseListItem(PSParseNode* clause);
    void BuildSearchedWhenClauseListItem(PSParseNode* clause);

    // Checks every child is a clause of the list's kind before building it.
    void BuildList(PSNonTerminalParseNode* node, PSNonTerminalType clauseType,
        void (AEWhenClauseListBuilder::*item)(PSParseNode*));

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
