#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// Any search condition: AND, OR and NOT here, every predicate by the builder of its kind. Chains
// of AND are re-associated into a right-deep chain; nothing is simplified.
class AEBooleanExprBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AEBooleanExprBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildBinary(PSNonTerminalParseNode* node);
    void BuildNot(PSNonTerminalParseNode* node);

    template <typename Builder> void BuildPredicate(PSNonTerminalParseNode* node);

    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
