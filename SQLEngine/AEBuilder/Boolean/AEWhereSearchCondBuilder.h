#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// The condition of a WHERE clause node.
class AEWhereSearchCondBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
{
public:
    explicit AEWhereSearchCondBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
