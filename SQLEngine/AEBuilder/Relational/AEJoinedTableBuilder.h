#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// CROSS JOIN, the qualified joins with their ON condition and the outer-join escape.
class AEJoinedTableBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    explicit AEJoinedTableBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildCrossJoin(PSNonTerminalParseNode* node);
    void BuildJoin(PSNonTerminalType type, PSNonTerminalParseNode* node);
    void BuildVSOuterJoin(PSNonTerminalParseNode* node);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
