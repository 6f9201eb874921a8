#pragma once

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace DSI {
class IColumn;
class IColumns;
}
namespace SQLEngine {

class IColumnFactory;
class PSParseNode;
class TableConstraint;

// CREATE TABLE, DROP TABLE, CREATE INDEX and DROP INDEX. Each is refused unless the connection
// reports support for it; the names come from the parse tree, and the data engine is only asked
// whether the table exists or to open it.
class AEDdlStatementBuilder : public AEStatementBuilderBase
{
public:
    explicit AEDdlStatementBuilder(DSIExtSqlDataEngine* engine);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildCreateTable(PSNonTerminalParseNode* node);
    void BuildDropTable(PSNonTerminalParseNode* node);
    void BuildCreateIndex(PSNonTerminalParseNode* node);
    void BuildDropIndex(PSNonTerminalParseNode* node);

    // A new column the caller owns.
    DSI::IColumn* CreateColumnDefinition(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table, PSParseNode* definition, IColumnFactory* factory);
    // A new constraint the caller owns; a name that is none of the columns is "ColumnNotFound".
    TableConstraint* CreateTableConstraint(PSParseNode* definition, DSI::IColumns* columns, bool caseSensitive);
};

} // namespace SQLEngine
} // namespace Orvex
