/*
 * Builds a procedure call node from its parse node. The written name is split into catalog, schema
 * and procedure, completed from the engine's context and used to open the procedure; only then are
 * the arguments built, because an empty argument list is filled from the opened procedure's
 * parameters. An AEProcCallInfo carries the results of these steps to the final node.
 */
#include "SQLEngine/AEBuilder/Procedure/AEProcedureBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Procedure/AEProcedureBuilder";

// SQL_CATALOG_NAME_SEPARATOR.
const DSI::DSIConnPropertyKey CATALOG_NAME_SEPARATOR = DSI::DSIConnPropertyKey(10);

// Runs in the constructor's initializer, so a constructed builder has a non-null m_engine and the
// other methods use it without a test.
DSIExtSqlDataEngine* RequireEngine(DSIExtSqlDataEngine* engine)
{
    if (nullptr == engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return engine;
}

// The procedure part of a call node: its name and its arguments.
PSParseNode* ProcedurePart(PSParseNode* call)
{
    PSParseNode* procedure = call->GetChild(1);
    if (!AEIsNodeOfType(procedure, PS_NT_PROCEDURE) || 2 != procedure->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    return procedure;
}

// Keeps null entries out of the argument list, whichever branch of BuildParamsList produced the
// argument.
void AddArgument(AEValueList& arguments, const Support::SharedPtr<AEValueExpr>& argument)
{
    if (argument.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    arguments.AddNode(argument);
}

} // namespace

AEProcedureBuilder::AEProcedureBuilder(DSIExtSqlDataEngine* engine) : m_engine(RequireEngine(engine)) {}

void AEProcedureBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    BuildProcedureCall(node);
}

void AEProcedureBuilder::BuildProcedureCall(PSNonTerminalParseNode* node)
{
    // Child 0, the target of the return value, may be absent, so only child 1 is tested.
    if (2 != node->GetChildCount() || AEIsAbsent(node->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AEProcCallInfo info = BuildProcInfo(node);
    m_result = Support::AutoPtr<AEProcedure>(
        new AEProcedure(info.m_procedure, std::move(info.m_arguments), info.m_hasReturnValue));
}

AEProcCallInfo AEProcedureBuilder::BuildProcInfo(PSParseNode* node)
{
    if (2 != node->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* name = ProcedurePart(node)->GetChild(0);
    // The qualifier in child 0 is optional, but the procedure's own name in child 1 is not.
    if (!AEIsNodeOfType(name, PS_NT_PROCEDURE_NAME) || 2 != name->GetChildCount() || AEIsAbsent(name->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const Support::orvex_wstring procedureName = name->GetChild(1)->ToString();
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    PSParseNode* qualifier = name->GetChild(0);
    if (!AEIsAbsent(qualifier))
    {
        if (2 != qualifier->GetChildCount())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        // Catalog and schema are tested separately, so either may be left out of a qualifier that
        // is present.
        if (!AEIsAbsent(qualifier->GetChild(0)))
        {
            catalog = qualifier->GetChild(0)->ToString();
        }
        if (!AEIsAbsent(qualifier->GetChild(1)))
        {
            schema = qualifier->GetChild(1)->ToString();
        }
    }
    DSIExtDataEngineContext* context = m_engine->GetContext().Get();
    // Must come before OpenProcedure, which looks the procedure up by the adjusted catalog and
    // schema.
    AEUtils::AdjustCatalogAndSchema(context, catalog, schema, true);

    AEProcCallInfo info;
    info.m_procedure = m_engine->OpenProcedure(catalog, schema, procedureName);
    if (info.m_procedure.IsNull())
    {
        Support::orvex_wstring shown = procedureName;
        // With catalog C, schema S, name P and a "." separator the error shows C.S.P; with a null
        // schema it shows just P.
        if (!schema.IsNull())
        {
            const Support::orvex_wstring* separator = context->GetProperty(CATALOG_NAME_SEPARATOR)->GetWStringValue();
            const Support::orvex_wstring sep = (nullptr != separator) ? *separator : Support::orvex_wstring("");
            shown = catalog + sep + schema + sep + procedureName;
        }
        throw SESqlErrorException(SESqlError(StoredProcedureNotFound), {shown});
    }
    // The procedure has to be open by now, since BuildParamsList asks it for its parameters.
    BuildParamsList(node, info);
    return info;
}

// Handles three forms after the optional return value: no argument list adds nothing, "()" adds
// one default parameter for each input the procedure declares, and a written list is built item by
// item in order. The list object is created first, so it is non-null in each form, even when it
// stays empty.
void AEProcedureBuilder::BuildParamsList(PSParseNode* node, AEProcCallInfo& info)
{
    info.m_hasReturnValue = false;
    info.m_arguments = Support::AutoPtr<AEValueList>(new AEValueList());
    AEQueryScope scope(m_engine);
    AEValueExprBuilder builder(&scope);

    // The return value target goes in ahead of the arguments and so takes index 0 of the list.
    if (!AEIsAbsent(node->GetChild(0)))
    {
        info.m_hasReturnValue = true;
        AddArgument(*info.m_arguments, builder.Build(node->GetChild(0)));
    }

    PSParseNode* arguments = ProcedurePart(node)->GetChild(1);
    if (AEIsAbsent(arguments))
    {
        return;
    }
    if (0 == arguments->GetChildCount())
    {
        // "()" asks every parameter but the return value for its default.
        std::vector<DSIExtParameterMetadata>* parameters = info.m_procedure->GetParameters();
        if (nullptr == parameters)
        {
            return;
        }
        DSIExtDataEngineContext* context = m_engine->GetContext().Get();
        std::uint16_t position = 0;
        for (DSIExtParameterMetadata& parameter : *parameters)
        {
            // Counted before the return value is skipped, so positions follow the procedure's full
            // parameter list. With a return value and two further parameters, the arguments get
            // positions 2 and 3; without a return value they would get 1 and 2.
            ++position;
            if (DSI::DSI_PARAM_RETURN_VALUE == parameter.GetParameterType())
            {
                continue;
            }
            Support::SharedPtr<AEParameter> argument(new AEParameter(position, true, context));
            // The context gets the raw pointer, while the argument list shares ownership through
            // the SharedPtr.
            context->AddParameter(argument.Get());
            AddArgument(*info.m_arguments, argument);
        }
        return;
    }
    for (unsigned i = 0; i < arguments->GetChildCount(); ++i)
    {
        PSParseNode* argument = arguments->GetChild(i);
        if (nullptr == argument)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        AddArgument(*info.m_arguments, builder.Build(argument));
    }
}

} // namespace SQLEngine
} // namespace Orvex
