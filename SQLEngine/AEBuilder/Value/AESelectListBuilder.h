#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEColumnIterator;
class AEQueryScope;
class PSNonTerminalParseNode;
class PSParseNode;

// Builds the select list of one SELECT block: one value per derived column, an AERename
// over it when aliased, and one column per column a star stands for. Unnamed columns get no name here.
class AESelectListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    // The scope is not owned.
    explicit AESelectListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // One derived column's expression, wrapped in an AERename when it has an alias.
    Support::SharedPtr<AEValueExpr> BuildDerivedColumn(PSParseNode* node);

private:
    void BuildSelListItem(PSParseNode* node);
    void BuildStarColumns(PSParseNode* node);
    void ConstructColumns(AEColumnIterator iterator);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
