#pragma once

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class AETable;
class PSParseNode;

// INSERT, searched UPDATE and searched DELETE. Each statement is refused on a read-only
// connection before anything else, opens its target table to be changed and resolves its
// column names against that table alone.
class AEDmlStatementBuilder : public AEStatementBuilderBase
{
public:
    explicit AEDmlStatementBuilder(DSIExtSqlDataEngine* engine);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildInsert(PSNonTerminalParseNode* node);
    void BuildUpdate(PSNonTerminalParseNode* node);
    void BuildDelete(PSNonTerminalParseNode* node);

    // Empty for a null node.
    Support::AutoPtr<AEValueList> BuildColumnList(PSParseNode* columnList, AEQueryScope* scope);
    // "DuplicatedUpdateColumnName" for a column set twice.
    Support::AutoPtr<AESetClauseList> BuildSetClauseList(PSParseNode* setClauses, AEQueryScope* scope);
    // The target table, opened to be changed and registered in the statement's scope.
    Support::AutoPtr<AETable> BuildTargetTable(PSParseNode* tableName, AEQueryScope* scope);
};

} // namespace SQLEngine
} // namespace Orvex
