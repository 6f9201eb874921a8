#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class DSIExtDataEngineContext;

// A possibly qualified table name, completed with the connection's current catalog and opened
// through the data engine.
class AETableNameBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // A null scope raises "InvalidArgument". Without a correlation name the table registers
    // itself in the scope; with one, the table reference does so once the name is set.
    AETableNameBuilder(AEQueryScope* scope, bool hasCorrelationName);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
    DSIExtDataEngineContext* m_context;
    bool m_hasCorrelationName;
};

} // namespace SQLEngine
} // namespace Orvex
