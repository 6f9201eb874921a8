#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// EXISTS (q), over a subquery of any number of columns.
class AEExistsPredicateBuilder : public AEBuilderBaseT<AEExistsPredicate, Support::AutoPtr<AEExistsPredicate>>
{
public:
    explicit AEExistsPredicateBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
