#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class DSIExtDataEngineContext;
class PSIdentifierParseNode;
class PSNonTerminalParseNode;
class PSParseNode;
struct AEQColumnName;

// Resolves a column reference, or a bare column name, in the scope into an AEColumn.
class AEColumnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
{
public:
    // The scope is not owned.
    explicit AEColumnBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;

    // Reads catalog, schema, table and column of a column reference, the catalog and schema
    // adjusted to what the data source supports (no current catalog filled in).
    static void GetQualifiedColumnName(DSIExtDataEngineContext* context, PSParseNode* node, AEQColumnName& name);

private:
    void BuildColumnReference(PSNonTerminalParseNode* node);
    void BuildColumnName(PSIdentifierParseNode* node);
    void Resolve(const AEQColumnName& name);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
