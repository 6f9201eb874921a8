#pragma once

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// A query statement: the query expression, with the sort node of a top-level ORDER BY, under AEQuery.
class AEQueryBuilder : public AEStatementBuilderBase
{
public:
    explicit AEQueryBuilder(DSIExtSqlDataEngine* engine);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildTopLevelSelectStatement(PSNonTerminalParseNode* node, AEQueryScope* scope);
};

} // namespace SQLEngine
} // namespace Orvex
