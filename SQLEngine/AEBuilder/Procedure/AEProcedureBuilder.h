#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AEBuilder/Procedure/AEProcCallInfo.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// A procedure call: the procedure opened through the data engine by its completed name, and its
// arguments built in a scope without tables.
class AEProcedureBuilder : public AEBuilderBaseT<AEProcedure, Support::AutoPtr<AEProcedure>>
{
public:
    // The engine is not owned.
    explicit AEProcedureBuilder(DSIExtSqlDataEngine* engine);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildProcedureCall(PSNonTerminalParseNode* node);
    // "StoredProcedureNotFound" when the engine opens no procedure of that name.
    AEProcCallInfo BuildProcInfo(PSParseNode* node);
    void BuildParamsList(PSParseNode* node, AEProcCallInfo& info);

    DSIExtSqlDataEngine* m_engine;
};

} // namespace SQLEngine
} // namespace Orvex
