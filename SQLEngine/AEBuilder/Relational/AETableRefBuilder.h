#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// One FROM item: a table name, a derived table with its correlation name and column list, or a
// joined table.
class AETableRefBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // A null scope raises "InvalidArgument".
    explicit AETableRefBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    // Names the built relation, renames its columns by the derived column list when there is
    // one (a null node otherwise) and registers it under that name.
    void AddCorrName(PSParseNode* corrNameNode, PSParseNode* columnList);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
