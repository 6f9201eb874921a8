#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include <utility>
#include <vector>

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

    // For the rows of an INSERT: a DEFAULT at position i takes defaultTypes[i] before the rows are
    // joined, since the union types its columns when it is made.
    AETableConstructorListBuilder(AEQueryScope* scope, std::vector<Support::SqlTypeMetadata*> defaultTypes);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
    std::vector<Support::SqlTypeMetadata*> m_defaultTypes;
};

} // namespace SQLEngine
} // namespace Orvex
