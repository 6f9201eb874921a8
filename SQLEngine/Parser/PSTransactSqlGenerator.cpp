/*
 * Renders scalar function nodes of a parse tree as Transact-SQL text, driven by two tables with
 * upper-case keys: one lists functions that must stay inside the escape, the other maps ODBC type
 * names to server types. Lookups work on an upper-cased copy of the name, while the text sent out
 * keeps the name as the tree has it. CONVERT has its own path, because its arguments change places
 * and its type is translated.
 */
#include "SQLEngine/Parser/PSTransactSqlGenerator.h"

#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSSqlStrings.h"
#include "SQLEngine/Parser/PSTransactFnTable.h"
#include "SQLEngine/Parser/PSTransactTypeTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* SOURCE = "PSTransactSqlGenerator";

orvex_wstring UpperCopy(const orvex_wstring& text)
{
    orvex_wstring upper(text);
    upper.ToUpper();
    return upper;
}

} // namespace

bool IsUnRecognizedTransactFn(const orvex_wstring& name)
{
    const orvex_wstring upper = UpperCopy(name);
    for (const char* foreign : PS_TRANSACT_UNRECOGNIZED_FNS)
    {
        if (upper == orvex_wstring(foreign))
        {
            return true;
        }
    }
    return false;
}

orvex_wstring GetMappedTransactType(const orvex_wstring& odbcTypeName)
{
    const orvex_wstring upper = UpperCopy(odbcTypeName);
    for (const PSTransactTypeRow& row : PS_TRANSACT_TYPE_TABLE)
    {
        if (upper == orvex_wstring(row.m_odbcName))
        {
            return row.m_transactName;
        }
    }
    // An unmapped type ends the generation with the upper-cased name as message parameter, so no
    // guessed type reaches the SQL text.
    throw SESqlErrorException(SESqlError(InvalidSqlDataTypeSpecified), {upper});
}

PSTransactSqlGenerator::PSTransactSqlGenerator() : PSSql92Generator(true, false) {}

orvex_wstring PSTransactSqlGenerator::GenerateScalarFn(NT* node)
{
    const orvex_wstring& name = CallName(node, SOURCE);
    const bool foreign = IsUnRecognizedTransactFn(name);
    PSParseNode* function = node->GetChild(0);
    orvex_wstring text;
    if (foreign)
    {
        AddWord(text, PS_LBRACE_STR);
        AddWordWithSpace(text, PS_FN_STR);
    }
    AddWord(text, name);
    // CURRENT_TIMESTAMP is written bare because Transact-SQL does not accept parentheses after it.
    if (UpperCopy(name) != orvex_wstring("CURRENT_TIMESTAMP"))
    {
        AddWord(text, PS_LPAREN_STR);
        // A missing or null-typed second child still gives an empty pair of parentheses, so NOW
        // becomes an escape around NOW().
        if (function->GetChildCount() > 1 && function->GetChild(1)->GetDataType() != PS_DT_NULL)
        {
            AddWord(text, GenerateParameterList(function->GetChild(1)->GetAsNonTerminalParseNode()));
        }
        AddWordWithSpace(text, PS_RPAREN_STR);
    }
    if (foreign)
    {
        AddWordWithSpace(text, PS_RBRACE_STR);
    }
    return text;
}

// Expects a scalar function node whose first child holds the name CONVERT, compared as spelled,
// and a list of exactly two arguments; other shapes throw.
orvex_wstring PSTransactSqlGenerator::GenerateConvertScalarFn(NT* node)
{
    if (!node || node->GetNonTerminalType() != PS_NT_SCALAR_FN ||
        node->GetChild(0)->GetDataType() != PS_DT_NON_TERMINAL)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* function = node->GetChild(0);
    if (function->GetChild(0)->ToString() != orvex_wstring("CONVERT"))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* arguments = function->GetChild(1);
    if (arguments->GetNonTerminalType() != PS_NT_PARAMETER_LIST || arguments->GetChildCount() != 2)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text;
    AddWordWithSpace(text, "CONVERT");
    AddWord(text, PS_LPAREN_STR);
    // The ODBC order is value, type and the Transact-SQL order is type, value: arguments price and
    // SQL_INTEGER give int first, then price.
    AddWord(text, GetMappedTransactType(ChildText(arguments->GetChild(1))));
    AddWordWithSpace(text, PS_COMMA_STR);
    AddWord(text, ChildText(arguments->GetChild(0)));
    AddWord(text, PS_RPAREN_STR);
    return text;
}

} // namespace SQLEngine
} // namespace Orvex
