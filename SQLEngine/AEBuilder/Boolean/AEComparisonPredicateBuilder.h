#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// x op y over two row values.
class AEComparisonPredicateBuilder : public AEBuilderBaseT<AEComparison, Support::AutoPtr<AEComparison>>
{
public:
    explicit AEComparisonPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
