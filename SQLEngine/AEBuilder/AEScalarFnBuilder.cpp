/*
 * Turns one scalar-function construct of the parse tree into a call node left in m_result. The
 * name and the argument count give an identifier, which then steers the rest: whether the second
 * argument is read as a type name, how the factory describes the result, and which rule checks the
 * arguments. The result type, the column description and the argument list are owned locally until
 * the node takes them over, and the expected argument types wait in a small owner for the same
 * moment. Errors leave by exception at whichever step finds them.
 */
#include "SQLEngine/AEBuilder/AEScalarFnBuilder.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/AEScalarFnIdTable.h"
#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEScalarFnBuilder";

// Child positions in the parse tree count from 0, whereas TYPE_NAME_POSITION below counts
// arguments from 1.
constexpr unsigned int NAME_CHILD = 0;
constexpr unsigned int ARGUMENTS_CHILD = 1;
constexpr unsigned int COLUMN_NAME_CHILD = 3;
constexpr unsigned int TYPE_NAME_POSITION = 2;
constexpr const char* CAST_NAME = "CAST";
constexpr const char* CONVERT_NAME = "CONVERT";

// The expected argument types until the call node takes them over; freed if the catalogue fails.
struct ExpectedTypes
{
    ExpectedTypes() = default;
    // A copy would hold the same raw pointers, and both destructors would delete them.
    ExpectedTypes(const ExpectedTypes&) = delete;
    ExpectedTypes& operator=(const ExpectedTypes&) = delete;
    ~ExpectedTypes()
    {
        for (Support::SqlTypeMetadata* type : m_types)
        {
            delete type;
        }
    }

    // Swapping with an empty local leaves m_types empty, so the destructor then deletes nothing
    // and the caller owns the pointers.
    std::vector<Support::SqlTypeMetadata*> Release()
    {
        std::vector<Support::SqlTypeMetadata*> types;
        types.swap(m_types);
        return types;
    }

    std::vector<Support::SqlTypeMetadata*> m_types;
};

// An omitted child shows up either as a null pointer or as a node of type PS_DT_NULL; both count
// as missing.
bool IsAbsent(PSParseNode* node)
{
    return nullptr == node || PS_DT_NULL == node->GetDataType();
}

// The second argument of CONVERT and CAST is a type name: a literal, an identifier, or the
// column-name part of a column reference; anything else is refused before it is built.
PSParseNode* TypeNameNode(PSParseNode* argument, SEScalarFnID id)
{
    if (PS_DT_LITERAL == argument->GetDataType() || PS_DT_IDENTIFIER == argument->GetDataType())
    {
        return argument;
    }
    // The child count is tested before GetChild(3), so a shorter reference falls through to the
    // error below.
    if (PS_DT_NON_TERMINAL == argument->GetDataType() &&
        PS_NT_COLUMN_REFERENCE == argument->GetNonTerminalType() && argument->GetChildCount() > COLUMN_NAME_CHILD)
    {
        return argument->GetChild(COLUMN_NAME_CHILD);
    }
    throw SESqlErrorException(
        SESqlError(SE_FN_CAST == id ? InvalidSecondArgForCastFn : InvalidSecondArgForConvertFn));
}

} // namespace

AEScalarFnBuilder::AEScalarFnBuilder(AEQueryScope* scope) : m_scope(scope)
{
}

SEScalarFnID AEScalarFnBuilder::GetScalarFnID(const Support::orvex_wstring& name, unsigned int argumentCount)
{
    // The first row bearing the name settles the search. LOCATE with 3 arguments stops at the row
    // for 2, finds 3 in the next row and returns SE_FN_LOCATE3; with 4 arguments it raises the
    // count error.
    for (std::size_t i = 0; i < sizeof(AE_SCALAR_FN_IDS) / sizeof(AE_SCALAR_FN_IDS[0]); ++i)
    {
        const AEScalarFnIdRow& row = AE_SCALAR_FN_IDS[i];
        if (!name.IsEqual(Support::orvex_wstring(row.m_name), false))
        {
            continue;
        }
        if (row.m_argCount < 0)
        {
            return row.m_id;
        }
        // The two forms of one name stand next to each other.
        const AEScalarFnIdRow& other = AE_SCALAR_FN_IDS[i + 1];
        if (static_cast<unsigned int>(row.m_argCount) == argumentCount)
        {
            return row.m_id;
        }
        if (static_cast<unsigned int>(other.m_argCount) == argumentCount)
        {
            return other.m_id;
        }
        // The message carries the table's spelling of the name, not the one in the query.
        throw SESqlErrorException(SESqlError(InvalidScalarFnArgCount), {Support::orvex_wstring(row.m_name)});
    }
    return SE_FN_UNKNOWN;
}

void AEScalarFnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    BuildScalarFn(node);
}

void AEScalarFnBuilder::BuildScalarFn(PSNonTerminalParseNode* node)
{
    // The construct wraps exactly one function node, whose child 0 is the name and child 1 the
    // argument list.
    if (1 != node->GetChildCount() || IsAbsent(node->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* function = node->GetChild(0);
    // The slot for the argument list must exist even when the call has no arguments; its content
    // may be absent.
    if (function->GetChildCount() <= ARGUMENTS_CHILD || IsAbsent(function->GetChild(NAME_CHILD)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* argumentNode = function->GetChild(ARGUMENTS_CHILD);
    const Support::orvex_wstring name = function->GetChild(NAME_CHILD)->ToString();
    const unsigned int argumentCount = IsAbsent(argumentNode) ? 0 : argumentNode->GetChildCount();
    const SEScalarFnID id = GetScalarFnID(name, argumentCount);

    // Stays null for a call without a list; the factory's count checks read a null list as zero
    // arguments.
    Support::AutoPtr<AEValueList> arguments;
    if (!IsAbsent(argumentNode))
    {
        arguments = Support::AutoPtr<AEValueList>(new AEValueList());
        AEValueExprBuilder builder(m_scope);
        const bool isConversion = SE_FN_CONVERT == id || SE_FN_CAST == id;
        // Checked before any argument is built, so a wrong count is reported ahead of errors
        // inside the arguments. A conversion without a list skips this and meets the count check
        // in the factory.
        if (isConversion && 2 != argumentCount)
        {
            const Support::orvex_wstring baseName(SE_FN_CAST == id ? CAST_NAME : CONVERT_NAME);
            throw SESqlErrorException(SESqlError(InvalidScalarFnArgCount), {baseName});
        }
        for (unsigned int i = 0; i < argumentCount; ++i)
        {
            PSParseNode* argument = argumentNode->GetChild(i);
            if (nullptr == argument)
            {
                SE_THROW_INVALID_ARG(SOURCE_PATH);
            }
            // With i counted from 0, the type name is the argument at i = 1.
            if (isConversion && TYPE_NAME_POSITION == i + 1)
            {
                argument = TypeNameNode(argument, id);
            }
            arguments->AddNode(builder.Build(argument));
        }
    }

    DSIExtDataEngineContext* context = m_scope->GetDataEngine()->GetContext().Get();
    Support::AutoPtr<Support::SqlTypeMetadata> resultType;
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata;
    ExpectedTypes expected;
    AEScalarFnMetadataFactory::MakeNewMetadata(
        context, name, id, arguments.Get(), resultType, columnMetadata, expected.m_types);
    // The move into the node empties `arguments`, so the raw pointer is saved first. The
    // validation below relies on the node keeping the list alive.
    AEValueList* argumentList = arguments.Get();
    m_result = Support::SharedPtr<AEValueExpr>(new AEScalarFn(
        name, id, std::move(resultType), std::move(columnMetadata), std::move(arguments), expected.Release()));
    // The factory describes functions such as CHAR or SIN without looking at the argument count,
    // so this call is what compares their count with the rule.
    AEScalarFnMetadataFactory::ValidateMetadata(context, name, id, argumentList);
}

} // namespace SQLEngine
} // namespace Orvex
