#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// A FROM list as one relation: its items cross-joined from the left.
class AETableRefListBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // A null scope raises "InvalidArgument".
    explicit AETableRefListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
