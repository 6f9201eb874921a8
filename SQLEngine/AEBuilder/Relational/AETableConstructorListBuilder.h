#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// A VALUES list: one table constructor per row, joined by UNION ALL from the left. Every row
// must have as many values as the first.
class AETableConstructorListBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // A null scope raises "InvalidArgument".
    explicit AETableConstructorListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
