#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// Any query expression: a SELECT block, a sorted subquery, a set operation or a table value
// constructor; decides the scope a SELECT block is built in.
class AERelationalExprBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // With newScope a SELECT block is built in a child scope of the given one.
    AERelationalExprBuilder(AEQueryScope* scope, bool newScope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // After Build: whether the query refers to a column of an enclosing query.
    bool IsQueryCorrelated() const { return m_isQueryCorrelated; }

private:
    void BuildSelectStatement(PSNonTerminalParseNode* node);
    void BuildSortedSelectStatement(PSNonTerminalParseNode* node);

    AEQueryScope* m_scope;
    bool m_newScope;
    bool m_isQueryCorrelated;
};

} // namespace SQLEngine
} // namespace Orvex
