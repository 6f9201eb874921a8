#pragma once

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Orvex {
namespace SQLEngine {

class PSNonTerminalParseNode;

// Dispatches a statement by its kind to the query, DML, DDL or procedure builder and refuses
// the kinds the engine does not build.
class AEStatementBuilder : public AEStatementBuilderBase
{
public:
    explicit AEStatementBuilder(DSIExtSqlDataEngine* dataEngine);

    // ALTER TABLE, CREATE VIEW, DROP VIEW, GRANT and REVOKE raise "InvalidOperation"; a kind
    // that is no statement raises "InvalidParseTree".
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildQuery(PSNonTerminalParseNode* node);
    void BuildDml(PSNonTerminalParseNode* node);
    void BuildDdl(PSNonTerminalParseNode* node);
    void BuildProcedure(PSNonTerminalParseNode* node);
};

} // namespace SQLEngine
} // namespace Orvex
