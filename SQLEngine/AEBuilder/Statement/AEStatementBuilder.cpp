/*
 * Chooses the builder for a whole statement from the type of its root node and takes over the
 * result. Each Build method creates a temporary builder on the same data engine, runs it on the
 * same node and stores the outcome in m_result.
 */
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"

#include "SQLEngine/AEBuilder/Procedure/AEProcedureBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEDdlStatementBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Statement/AEStatementBuilder";

} // namespace

AEStatementBuilder::AEStatementBuilder(DSIExtSqlDataEngine* dataEngine) : AEStatementBuilderBase(dataEngine)
{
}

void AEStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_ALTER_TABLE_STATEMENT:
        case PS_NT_CREATE_VIEW_STATEMENT:
        case PS_NT_DROP_VIEW_STATEMENT:
        case PS_NT_GRANT_STATEMENT:
        case PS_NT_REVOKE_STATEMENT:
            // These kinds are recognised but not supported, so they get a different error from an
            // unknown node. The macro has to throw: there is no break, and control would otherwise
            // run on into BuildDdl.
            SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", SOURCE_PATH);
        case PS_NT_CREATE_INDEX_STATEMENT:
        case PS_NT_CREATE_TABLE_STATEMENT:
        case PS_NT_DROP_INDEX_STATEMENT:
        case PS_NT_DROP_TABLE_STATEMENT:
            BuildDdl(node);
            break;
        case PS_NT_DELETE_STATEMENT_SEARCHED:
        case PS_NT_INSERT_STATEMENT:
        case PS_NT_UPDATE_STATEMENT_SEARCHED:
            BuildDml(node);
            break;
        // A set operation is the root itself only without ORDER BY; with one, it is the first
        // child of a top-level select node.
        case PS_NT_EXCEPT:
        case PS_NT_EXCEPT_ALL:
        case PS_NT_SELECT_STATEMENT:
        case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
        case PS_NT_UNION:
        case PS_NT_UNION_ALL:
            BuildQuery(node);
            break;
        case PS_NT_PROCEDURE_CALL:
            BuildProcedure(node);
            break;
        default:
            SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEStatementBuilder::BuildQuery(PSNonTerminalParseNode* node)
{
    m_result = AEQueryBuilder(GetDataEngine()).Build(node);
}

void AEStatementBuilder::BuildDml(PSNonTerminalParseNode* node)
{
    m_result = AEDmlStatementBuilder(GetDataEngine()).Build(node);
}

void AEStatementBuilder::BuildDdl(PSNonTerminalParseNode* node)
{
    m_result = AEDdlStatementBuilder(GetDataEngine()).Build(node);
}

void AEStatementBuilder::BuildProcedure(PSNonTerminalParseNode* node)
{
    // Unlike the other builders, this one's result is not yet a statement, so it is wrapped in
    // AEProcedureCall here.
    m_result = Support::AutoPtr<AEStatement>(new AEProcedureCall(AEProcedureBuilder(GetDataEngine()).Build(node)));
}

} // namespace SQLEngine
} // namespace Orvex
