/*
 * Turns the engine's statement tree back into Impala SQL text. Queries pass through
 * GenerateOneStatement, which recurses through set operations, sorts and limits down to
 * GenerateSelect, while INSERT, CREATE TABLE and DROP TABLE have writers of their own. Within one
 * SELECT the select list, joins, conditions and grouping share an alias map and a map of
 * referenced columns, so the order in which they are written matters. Parameters come out as
 * inline values of the loaded parameter set, or as question marks when none is loaded. Query,
 * condition and value nodes without a writer raise an error rather than give partial text.
 */
#include "ImpalaODBC/ImpalaSQLGenerator.h"

#include "DSI/IColumn.h"
#include "DSI/IParameterSet.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSource.h"
#include "ImpalaODBC/ImpalaComparisonOpTable.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaIntervalUnitTable.h"
#include "ImpalaODBC/ImpalaScalarFnNameTable.h"
#include "ImpalaODBC/ImpalaTypeUtilities.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/SEFunctionNames.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/orvex_string.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Orvex {
namespace ImpalaODBC {

using namespace SQLEngine;

namespace {

Support::ErrorException UnsupportedQuery()
{
    return ImpalaError("ImpalaUnsupportedQuery");
}

std::string UTF8(const Support::orvex_wstring& in_text)
{
    return in_text.GetAsAnsiString(Support::ENC_UTF_8);
}

// A local static is filled on first use, once even when several threads arrive together, and does
// not depend on the order in which globals are initialised. The two maps below work the same way.
const std::map<std::string, std::string>& IntervalMap()
{
    static const std::map<std::string, std::string> s_intervalMap = ImpalaSQLGenerator::InitializeIntervalMap();
    return s_intervalMap;
}

const std::map<SEComparisonType, std::string>& CompOpMap()
{
    static const std::map<SEComparisonType, std::string> s_compOpMap = ImpalaSQLGenerator::InitializeCompOpMap();
    return s_compOpMap;
}

const std::map<SEScalarFnID, std::string>& ScalarFnMap()
{
    static const std::map<SEScalarFnID, std::string> s_scalarFnMap = ImpalaSQLGenerator::InitializeScalarFnMap();
    return s_scalarFnMap;
}

// The relation name a column or join operand is known by: the correlation name, the table's
// own name, or the derived table's name.
std::string RelationName(AENamedRelationalExpr* in_relation)
{
    Support::orvex_wstring name;
    in_relation->GetTableName(name);
    return UTF8(name);
}

std::string ColumnName(AEValueExpr* in_column)
{
    Support::orvex_wstring name;
    in_column->GetName(name);
    return UTF8(name);
}

// True for exact Impala type names and for decimal with an optional (p) or (p,s) of digits:
// the type text of a CAST goes out verbatim, so nothing else may pass.
bool IsStrictImpalaTypeName(const std::string& in_name)
{
    static const char DECIMAL[] = "decimal";
    // Only the lower-case spelling enters the decimal branch; every other name must be one
    // IsImpalaType knows. For a name shorter than 7 characters compare uses what is there and
    // reports a difference.
    if (0 != in_name.compare(0, 7, DECIMAL))
    {
        return ImpalaTypeUtilities::IsImpalaType(in_name);
    }
    std::size_t at = 7;
    if (at == in_name.size())
    {
        return true;
    }
    // Reads one or two digits and leaves at behind them. A third digit is left standing, so
    // "decimal(123)" fails at the closing check, where a parenthesis is expected instead of the 3.
    const auto digits = [&]() {
        const std::size_t start = at;
        while (at < in_name.size() && at - start < 2 && in_name[at] >= '0' && in_name[at] <= '9')
        {
            ++at;
        }
        return at > start;
    };
    if ('(' != in_name[at++] || !digits())
    {
        return false;
    }
    if (at < in_name.size() && ',' == in_name[at])
    {
        ++at;
        if (!digits())
        {
            return false;
        }
    }
    // The closing parenthesis must also be the last character, so no text can trail behind the
    // type. For "decimal(10,2)" the index stands at 12 here and the size is 13.
    return at + 1 == in_name.size() && ')' == in_name[at];
}

// Shortest text that reads back as the same value; non-finite values as quoted words.
template <typename T>
std::string FloatingText(T in_value, const char* in_typeName)
{
    if (std::isnan(in_value))
    {
        return std::string("CAST('NaN' AS ") + in_typeName + ")";
    }
    if (std::isinf(in_value))
    {
        return std::string(in_value < 0 ? "CAST('-Infinity' AS " : "CAST('Infinity' AS ") + in_typeName + ")";
    }
    // The shortest form of a double needs at most 24 characters, as -2.2250738585072014e-308 does,
    // so 64 cannot run out. No terminating zero is written, which is why the string is built from
    // the range up to result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), in_value);
    return "CAST(" + std::string(buffer, result.ptr) + " AS " + in_typeName + ")";
}

// An unsigned value gets the wider type because its upper half does not fit the signed one: the
// byte 200 becomes CAST(200 AS SMALLINT) when unsigned and CAST(-56 AS TINYINT) when signed.
// Copying with memcpy makes no demand on the alignment of the parameter buffer.
template <typename Signed, typename Unsigned>
std::string IntegerText(const void* in_data, bool in_isUnsigned, const char* in_signedType, const char* in_widerType)
{
    if (in_isUnsigned)
    {
        Unsigned value;
        std::memcpy(&value, in_data, sizeof(value));
        return "CAST(" + Support::NumberConverter::ConvertToString(static_cast<unsigned long long>(value)) + " AS " + in_widerType + ")";
    }
    Signed value;
    std::memcpy(&value, in_data, sizeof(value));
    return "CAST(" + Support::NumberConverter::ConvertToString(static_cast<long long>(value)) + " AS " + in_signedType + ")";
}

bool IsCharacterType(short in_type)
{
    return SQL_CHAR == in_type || SQL_VARCHAR == in_type || SQL_LONGVARCHAR == in_type;
}

bool IsWideCharacterType(short in_type)
{
    return SQL_WCHAR == in_type || SQL_WVARCHAR == in_type || SQL_WLONGVARCHAR == in_type;
}

bool IsCharacterLiteral(AENode* in_node)
{
    return AE_NT_LITERAL == in_node->GetNodeType()
        && PS_LITERAL_CHARSTR == in_node->GetAsValueExpr()->GetAsLiteral()->GetLiteralType();
}

// A NULL or a character literal as the timestamp operand needs the server's conversion.
std::string TimestampOperand(AENode* in_node, const std::string& in_text)
{
    if (AE_NT_NULL == in_node->GetNodeType() || IsCharacterLiteral(in_node))
    {
        return "TIMESTAMP(" + in_text + ")";
    }
    return in_text;
}

// A negative decimal value goes out bare: right after a minus it would open a line comment.
std::string AfterMinus(const std::string& in_operand)
{
    // Subtracting -3.5 from 5 gives (5- -3.5); without the space, the two minus signs would turn
    // the rest of the line into a comment.
    return !in_operand.empty() && '-' == in_operand[0] ? " " + in_operand : in_operand;
}

AEValueExpr* ValueChild(AENode* in_node, unsigned in_index)
{
    return in_node->GetChild(in_index)->GetAsValueExpr();
}

} // namespace

// Without an iterator no parameter set is ever loaded, so m_sources stays empty and
// GenerateParameter writes a question mark for each parameter.
ImpalaSQLGenerator::ImpalaSQLGenerator() :
    m_iter(nullptr), m_levelAggregate(nullptr), m_pushed(nullptr), m_setPushed(nullptr)
{
}

// Loads nothing yet: the caller has to advance the iterator and call LoadParameterSet before it
// writes a statement with parameters. Iterator and cache are only pointed to and must outlive the
// generator.
ImpalaSQLGenerator::ImpalaSQLGenerator(
    DSI::IParameterSetIter* in_iter, const DSIExtParameterCacheManager::ParameterCache* in_pushed) :
    m_iter(in_iter),
    m_levelAggregate(nullptr),
    m_pushed(in_pushed),
    m_setPushed(nullptr)
{
}

// The keys have to be in the form the TIMESTAMPADD writer looks up: the unit in upper case with
// its quotes around it, as in 'SQL_TSI_DAY'. If the table held a key twice, emplace would keep the
// first row.
std::map<std::string, std::string> ImpalaSQLGenerator::InitializeIntervalMap()
{
    std::map<std::string, std::string> map;
    for (const ImpalaIntervalUnitRow& row : IMPALA_INTERVAL_UNITS)
    {
        map.emplace(row.m_key, row.m_unit);
    }
    return map;
}

std::map<SEComparisonType, std::string> ImpalaSQLGenerator::InitializeCompOpMap()
{
    std::map<SEComparisonType, std::string> map;
    for (const ImpalaComparisonOpRow& row : IMPALA_COMPARISON_OPS)
    {
        map.emplace(row.m_type, row.m_text);
    }
    return map;
}

std::map<SEScalarFnID, std::string> ImpalaSQLGenerator::InitializeScalarFnMap()
{
    std::map<SEScalarFnID, std::string> map;
    for (const ImpalaScalarFnNameRow& row : IMPALA_SCALAR_FN_NAMES)
    {
        map.emplace(row.m_id, row.m_name);
    }
    return map;
}

// The reference points into a map that lives until the program ends, so callers may keep it. An id
// without a row is refused by name instead of being sent to the server under its ODBC name.
const std::string& ImpalaSQLGenerator::ScalarFunctionIDToName(SEScalarFnID in_id)
{
    const auto& map = ScalarFnMap();
    const auto found = map.find(in_id);
    if (map.end() == found)
    {
        throw ImpalaError("ImpalaUnsupportedScalarFn", { UTF8(SEGetStringForScalarFn(in_id)) });
    }
    return found->second;
}

// Copies ordinary characters in whole runs. At a quote or backslash the run before it is written,
// then a backslash, and copyFrom is set to the special character itself, so it leads the next run:
// for it's, "it" and the backslash go out first, then "'s".
std::string ImpalaSQLGenerator::EscapeLiteral(const std::string& in_text)
{
    std::string out;
    out.reserve(in_text.size() + in_text.size() / 8);
    std::size_t copyFrom = 0;
    for (std::size_t at = 0; at < in_text.size(); ++at)
    {
        const char c = in_text[at];
        // Testing single bytes is enough for UTF-8, since the bytes of a multi-byte character are
        // all 0x80 or above and cannot look like either of these.
        if ('\'' == c || '\\' == c)
        {
            out.append(in_text, copyFrom, at - copyFrom);
            out.push_back('\\');
            copyFrom = at;
        }
    }
    out.append(in_text, copyFrom, std::string::npos);
    return out;
}

std::string ImpalaSQLGenerator::QuoteIdentifier(const std::string& in_name)
{
    std::string out;
    out.reserve(in_name.size() + 2);
    out.push_back('`');
    for (const char c : in_name)
    {
        // A backtick within the name is doubled so that it cannot end the quoting early: the three
        // characters a, backtick, b come out as six, the two enclosing backticks included.
        if ('`' == c)
        {
            out.push_back('`');
        }
        out.push_back(c);
    }
    out.push_back('`');
    return out;
}

// Valid only after a Next that returned true. Replaces the sources and the pushed values together,
// so that both belong to the same set.
void ImpalaSQLGenerator::LoadParameterSet()
{
    m_sources.clear();
    m_iter->GetParameterSet()->GetParamSources(m_sources);
    // Cleared first, so a set without an entry in the cache cannot be given the pushed values of
    // the set before it.
    m_setPushed = nullptr;
    if (nullptr != m_pushed)
    {
        const auto found = m_pushed->find(m_iter->GetParameterSetIndex());
        if (m_pushed->end() != found)
        {
            m_setPushed = &found->second;
        }
    }
}

void ImpalaSQLGenerator::Generate(AEStatements* in_statements, DSI::IParameterSetIter* in_iter, std::string& out_sql,
    const DSIExtParameterCacheManager::ParameterCache* in_pushed)
{
    out_sql.clear();
    ImpalaSQLGenerator generator(in_iter, in_pushed);
    // With no parameter set there is nothing to run, and the caller gets the empty text left by
    // the clear above. A successful Next makes the first set current, and LoadParameterSet reads
    // that one.
    if (!in_iter->Next())
    {
        return;
    }
    generator.LoadParameterSet();
    for (unsigned i = 0; i < in_statements->GetCount(); ++i)
    {
        AEStatement* statement = in_statements->GetStatement(i);
        switch (statement->GetNodeType())
        {
        case AE_NT_DROP_TABLE:
            out_sql += generator.GenerateDropTable(statement->GetAsDropTable());
            break;
        case AE_NT_INSERT:
            // For a source of value rows the INSERT writer moves the iterator on through the
            // remaining sets, so this one text carries the rows of all of them.
            out_sql += generator.GenerateInsertStatement(statement->GetAsInsert());
            break;
        case AE_NT_CREATE_TABLE:
            out_sql += generator.GenerateCreateTable(statement->GetAsCreateTable());
            break;
        default:
            out_sql += generator.GenerateOneStatementTop(statement);
            break;
        }
    }
}

// Writes the text without values, for when no parameter set exists yet. The parameters are counted
// by walking each statement's tree, and each of them is written as a question mark. Statements
// other than queries are refused by GenerateOneStatementTop.
std::string ImpalaSQLGenerator::Generate(AEStatements* in_statements, unsigned& out_paramCount)
{
    ImpalaSQLGenerator generator;
    out_paramCount = 0;
    std::string sql;
    for (unsigned i = 0; i < in_statements->GetCount(); ++i)
    {
        AEStatement* statement = in_statements->GetStatement(i);
        AETreeWalker walker(statement);
        while (walker.HasMore())
        {
            if (AE_NT_PARAMETER == walker.GetNext()->GetNodeType())
            {
                ++out_paramCount;
            }
        }
        sql += generator.GenerateOneStatementTop(statement);
    }
    return sql;
}

std::string ImpalaSQLGenerator::GenerateOneStatementTop(AEStatement* in_statement)
{
    // Kinds without a writer are refused: an empty text would be sent and reported as done.
    if (AE_NT_QUERY != in_statement->GetNodeType())
    {
        throw UnsupportedQuery();
    }
    return GenerateOneStatement(in_statement->GetChild(0)->GetAsQueryOperation(), false);
}

namespace {

// A foreign catalog's DDL is refused like every other statement that is not written.
void CheckCatalog(const Support::orvex_wstring& in_catalog)
{
    if (in_catalog.IsNull() || in_catalog.IsEmpty())
    {
        return;
    }
    std::string catalog = UTF8(in_catalog);
    Support::StrToUpper(catalog);
    // The comparison is made on the upper-case copy, so "impala" and "Impala" pass too. A missing
    // catalog has already been let through above.
    if ("IMPALA" != catalog)
    {
        throw ImpalaError("ImpalaUnsupportedQuery");
    }
}

std::string QualifiedTableName(const Support::orvex_wstring& in_schema, const Support::orvex_wstring& in_table)
{
    std::string text;
    // Without a schema the name goes out alone and the server looks it up in the session's current
    // database.
    if (!in_schema.IsNull() && !in_schema.IsEmpty())
    {
        text = ImpalaSQLGenerator::QuoteIdentifier(UTF8(in_schema)) + ".";
    }
    return text + ImpalaSQLGenerator::QuoteIdentifier(UTF8(in_table));
}

} // namespace

std::string ImpalaSQLGenerator::GenerateDropTable(AEDropTable* in_statement)
{
    CheckCatalog(in_statement->GetCatalog());
    return "DROP TABLE " + QualifiedTableName(in_statement->GetSchema(), in_statement->GetTable());
}

std::string ImpalaSQLGenerator::GenerateCreateTable(AECreateTable* in_statement)
{
    // Holding the shared pointer keeps the specification, and with it the columns read below,
    // alive until the text is complete.
    const Support::SharedPtr<TableSpecification> newTable = in_statement->GetTableSpecification();
    CheckCatalog(newTable->GetCatalog());
    std::string text = "CREATE TABLE " + QualifiedTableName(newTable->GetSchema(), newTable->GetName()) + " (";
    DSI::IColumns* columns = newTable->GetColumns();
    const std::uint16_t count = columns ? columns->GetColumnCount() : 0;
    for (std::uint16_t i = 0; i < count; ++i)
    {
        DSI::IColumn* column = columns->GetColumn(i);
        Support::orvex_wstring name;
        column->GetName(name);
        Support::SqlTypeMetadata* type = column->GetMetadata();
        if (0 != i)
        {
            text += ", ";
        }
        text += QuoteIdentifier(UTF8(name)) + " " + ImpalaTypeUtilities::MapSqlTypeToImpalaTypeName(type->GetSqlType());
        // The server's default decimal would drop the declared fraction digits.
        if (SQL_DECIMAL == type->GetSqlType() || SQL_NUMERIC == type->GetSqlType())
        {
            text += "(" + std::to_string(type->GetPrecision()) + "," + std::to_string(type->GetScale()) + ")";
        }
    }
    return text + ")";
}

// Child 0 is the target table, child 1 the source of the rows and child 2, where present, the list
// of target columns. Without that list the values go to the table's columns in their own order.
std::string ImpalaSQLGenerator::GenerateInsertStatement(AEInsert* in_statement)
{
    AENode* target = in_statement->GetChild(0);
    AENode* source = in_statement->GetChild(1);
    std::string text = "INSERT INTO " + GenerateTableReference(target->GetAsRelationalExpr()->GetAsTable(), false);
    if (in_statement->GetChildCount() > 2 && AE_NT_VALUE_LIST == in_statement->GetChild(2)->GetNodeType())
    {
        AENode* columns = in_statement->GetChild(2);
        text += "(";
        for (unsigned i = 0; i < columns->GetChildCount(); ++i)
        {
            text += (0 == i ? "" : ", ") + QuoteIdentifier(ColumnName(ValueChild(columns, i)));
        }
        text += ")";
    }
    switch (source->GetNodeType())
    {
    case AE_NT_TABLE_CONSTRUCTOR:
    case AE_NT_UNION:
        text += GenerateUnionInInsertStatement(source, true);
        // The first set was loaded by the caller; each further one adds its rows to the same
        // VALUES clause. An INTEGER parameter with the values 1 and 2 in two sets gives
        // VALUES(CAST(1 AS INT) ),(CAST(2 AS INT) ), one statement in place of two.
        // LoadParameterSet must come before the source is written again, or the first set's values
        // would be repeated.
        while (nullptr != m_iter && m_iter->Next())
        {
            LoadParameterSet();
            text += "," + GenerateUnionInInsertStatement(source, false);
        }
        return text;
    case AE_NT_PROJECT:
        // A SELECT as source is written once, with the values of the set already loaded; the
        // iterator is not moved.
        return text + " " + GenerateOneStatement(source->GetAsQueryOperation(), false);
    default:
        throw UnsupportedQuery();
    }
}

// Flattens a tree of rows into a comma-separated list. The word VALUES must appear once, so the
// outermost node writes it and passes false downwards: a union of (row 1, row 2) with row 3 gives
// VALUES, then the first two rows, then a comma and the third.
std::string ImpalaSQLGenerator::GenerateUnionInInsertStatement(AENode* in_node, bool in_isFirstGroup)
{
    switch (in_node->GetNodeType())
    {
    case AE_NT_UNION:
        return std::string(in_isFirstGroup ? " VALUES" : "") + GenerateUnionInInsertStatement(in_node->GetChild(0), false)
            + "," + GenerateUnionInInsertStatement(in_node->GetChild(1), false);
    case AE_NT_VALUE_LIST:
    {
        // Fresh maps for each row: a row of values has no aliases or columns to share with its
        // neighbours.
        AliasMap aliases;
        ReferencedColumnsMap columns;
        return std::string(in_isFirstGroup ? " VALUES(" : "(")
            + GenerateValueList(in_node->GetAsValueList(), false, false, true, PositionsMap(), aliases, columns) + ")";
    }
    case AE_NT_TABLE_CONSTRUCTOR:
        return GenerateUnionInInsertStatement(in_node->GetChild(0), in_isFirstGroup);
    default:
        throw UnsupportedQuery();
    }
}

// The count stands outside any select list, hence the empty maps and the position -1, which means
// "no place in a list". A parameter here is written as its value like any other.
std::string ImpalaSQLGenerator::GenerateRowCount(AEValueExpr* in_count)
{
    AliasMap aliases;
    ReferencedColumnsMap columns;
    return GenerateAEValueExpr(in_count, false, false, -1, aliases, columns);
}

std::string ImpalaSQLGenerator::GenerateSetOperand(AENode* in_operand)
{
    std::string text = GenerateOneStatement(in_operand->GetAsQueryOperation(), false);
    // A nested set operation, or an operand with its own ORDER BY or LIMIT, binds otherwise
    // without parentheses.
    switch (in_operand->GetNodeType())
    {
    case AE_NT_UNION:
    case AE_NT_SORT:
    case AE_NT_TOP_N_SORT:
    case AE_NT_TOP:
        // In "a UNION ALL (b UNION c)" only b and c lose duplicates; without the parentheses the
        // server would read from left to right and remove duplicates over all three.
        return "(" + text + ")";
    default:
        return text;
    }
}

std::string ImpalaSQLGenerator::GenerateOneStatement(AEQueryOperation* in_operation, bool in_distinct)
{
    // Callers pass on the result of GetAsQueryOperation unchecked, so a node that is no query
    // operation ends here as an unsupported query.
    if (nullptr == in_operation)
    {
        throw UnsupportedQuery();
    }
    switch (in_operation->GetNodeType())
    {
    case AE_NT_DISTINCT:
        // DISTINCT writes no text itself: the flag travels down to the PROJECT below, which begins
        // with SELECT DISTINCT.
        return GenerateOneStatement(in_operation->GetChild(0)->GetAsQueryOperation(), true);
    case AE_NT_TOP:
    {
        AETop* top = in_operation->GetAsRelationalExpr()->GetAsTop();
        // LIMIT cannot express a share of the rows.
        if (top->IsPercent())
        {
            throw UnsupportedQuery();
        }
        return GenerateOneStatement(top->GetChild(0)->GetAsQueryOperation(), false) + " LIMIT "
            + GenerateRowCount(top->GetValueExpr()) + " ";
    }
    case AE_NT_UNION:
    {
        AESetOperation* setOperation = static_cast<AESetOperation*>(in_operation->GetAsRelationalExpr()->GetAsUnion());
        return GenerateSetOperand(in_operation->GetChild(0))
            + (setOperation->IsAllOptPresent() ? " UNION ALL " : " UNION ") + GenerateSetOperand(in_operation->GetChild(1));
    }
    case AE_NT_SORT:
    case AE_NT_TOP_N_SORT:
    {
        AESort* sort = in_operation->GetAsSort();
        AETopNSort* topN = AE_NT_TOP_N_SORT == in_operation->GetNodeType() ? in_operation->GetAsTopNSort() : nullptr;
        if (nullptr != topN && topN->IsPercent())
        {
            throw UnsupportedQuery();
        }
        // Keys outside the select list were appended to it; they must not reach the result.
        AENode* operand = in_operation->GetChild(0);
        // The sort exposes only the columns the query asked for, while the projection below may
        // hold more. In SELECT a FROM t ORDER BY b the list holds a and b and visibleCount is 1,
        // so b is left out of the SELECT and comes back in sortOnlyKeys as t.b.
        const unsigned visibleCount = sort->GetColumnCount();
        std::vector<std::string> sortOnlyKeys;
        std::string text = AE_NT_PROJECT == operand->GetNodeType()
            ? GenerateSelect(operand->GetAsRelationalExpr()->GetAsProject(), false, visibleCount, sortOnlyKeys)
            : GenerateOneStatement(operand->GetAsQueryOperation(), false);
        text += " ORDER BY ";
        const std::vector<SESortSpec>& specs = sort->GetSortSpecs();
        for (std::size_t i = 0; i < specs.size(); ++i)
        {
            const unsigned column = specs[i].m_column;
            // Sort columns count from 0, ordinals in ORDER BY from 1: a visible column 0 is
            // written as 1. With visibleCount 1, column 1 takes sortOnlyKeys[0], the full text of
            // the key. An operand that is not a PROJECT leaves sortOnlyKeys empty, so ordinals are
            // used throughout.
            text += column >= visibleCount && column - visibleCount < sortOnlyKeys.size()
                ? sortOnlyKeys[column - visibleCount]
                : std::to_string(column + 1);
            if (!specs[i].m_isAscending)
            {
                text += " DESC";
            }
            text += i + 1 < specs.size() ? "," : " ";
        }
        // The limit must follow the ORDER BY, since it is the sorted rows that are cut off.
        if (nullptr != topN)
        {
            text += "LIMIT " + GenerateRowCount(topN->GetValueExpr()) + " ";
        }
        return text;
    }
    case AE_NT_PROJECT:
    {
        AEProject* project = in_operation->GetAsRelationalExpr()->GetAsProject();
        std::vector<std::string> sortOnlyKeys;
        // Every item counts as visible here, so sortOnlyKeys stays empty and can be dropped.
        return GenerateSelect(project, in_distinct, project->GetProjectionList()->GetChildCount(), sortOnlyKeys);
    }
    default:
        throw UnsupportedQuery();
    }
}

// Writes one SELECT level: the list first, then everything from FROM onwards, both through the
// same two maps. Only the first in_visibleCount items appear in the list; the texts of the others
// are appended to out_sortOnlyKeys for the caller's ORDER BY.
std::string ImpalaSQLGenerator::GenerateSelect(AEProject* in_project, bool in_distinct, unsigned in_visibleCount,
    std::vector<std::string>& out_sortOnlyKeys)
{
    AERelationalExpr* operand = in_project->GetChild(0)->GetAsRelationalExpr();
    bool nestedJoin = false;
    // Over a join two operands may have a column of the same name, so every column is then written
    // with its relation in front.
    const bool qualify = HasJoinInSubtree(operand, nestedJoin);
    AEValueList* list = in_project->GetProjectionList();
    PositionsMap positions;
    // Each visible item is its own position. The aliases are recorded under these numbers, and the
    // GROUP BY later picks the alias of a certain item through them.
    for (unsigned i = 0; i < in_visibleCount; ++i)
    {
        positions[i] = i;
    }
    AliasMap aliases;
    ReferencedColumnsMap columns;
    // The grouping of this level: a value grouped by another level is that level's column.
    AERelationalExpr* const enclosingAggregate = m_levelAggregate;
    // A HAVING condition is a SELECT node on top of the aggregate, so one such node is looked
    // through to find this level's grouping.
    AENode* grouped = AE_NT_SELECT == operand->GetNodeType() ? operand->GetChild(0) : operand;
    m_levelAggregate = AE_NT_AGGREGATE == grouped->GetNodeType() ? grouped->GetAsRelationalExpr() : nullptr;
    const std::string head = in_distinct ? "SELECT DISTINCT " : "SELECT ";
    // The list has to be written before the rest, although it would also stand first in the text:
    // this call records the aliases that GROUP BY and HAVING use and the columns that the join
    // operands register.
    std::string selectList = GenerateValueList(list, in_visibleCount, qualify, false, true, positions, aliases, columns);
    std::string rest = GenerateChildSql(operand, qualify, false, aliases, columns);
    if (nestedJoin)
    {
        // The inner join's columns are registered only once its operands were written.
        selectList = GenerateValueList(list, in_visibleCount, qualify, false, false, positions, aliases, columns);
        // Written again together with the list, now that both maps hold the entries of the inner
        // join; the texts of the first round are discarded.
        rest = GenerateChildSql(operand, qualify, false, aliases, columns);
    }
    // Items past the visible ones exist only to be sorted by: they are written in full for the
    // ORDER BY, qualified so that no select-list alias can capture a bare name.
    for (unsigned i = in_visibleCount; i < list->GetChildCount(); ++i)
    {
        AEValueExpr* key = ValueChild(list, i);
        // ORDER BY takes an expression but no "AS alias", so the value under the renaming is
        // written instead.
        if (AE_NT_RENAME == key->GetNodeType())
        {
            key = ValueChild(key, 0);
        }
        out_sortOnlyKeys.push_back(GenerateAEValueExpr(key, true, false, -1, aliases, columns));
    }
    // Subqueries are written by the same generator, so the enclosing level has to find its own
    // aggregate again; otherwise its grouped values would be taken for outer references.
    m_levelAggregate = enclosingAggregate;
    return head + selectList + rest;
}

std::string ImpalaSQLGenerator::GenerateSubQueryStatement(AENode* in_subquery)
{
    AENode* query = in_subquery;
    // Accepts both a subquery node wrapped around a query and the query itself, as the IN
    // predicate passes either.
    if (AE_NT_SUB_QUERY == query->GetNodeType() || AE_NT_VALUE_SUB_QUERY == query->GetNodeType())
    {
        query = query->GetChild(0);
    }
    return GenerateOneStatement(query->GetAsQueryOperation(), false);
}

std::string ImpalaSQLGenerator::GenerateDerivedTable(AERelationalExpr* in_subquery)
{
    const std::string name = QuoteIdentifier(RelationName(in_subquery->GetAsNamedRelationalExpr()));
    const std::string query = GenerateSubQueryStatement(in_subquery);
    // A column list renames the query's columns, and the server would read the query's own
    // names: the renaming is written as a SELECT over the query.
    AERelationalExpr* inner = in_subquery->GetChild(0)->GetAsRelationalExpr();
    // Column names are compared by position: column i of the derived table is column i of the
    // query within it.
    const auto columnName = [](AERelationalExpr* in_relation, std::uint16_t in_column) {
        Support::orvex_wstring columnName;
        in_relation->GetColumn(in_column)->GetName(columnName);
        return UTF8(columnName);
    };
    std::set<std::string> innerNames;
    bool renamed = false;
    bool ambiguous = false;
    std::string renames;
    for (std::uint16_t i = 0; i < in_subquery->GetColumnCount(); ++i)
    {
        const std::string from = columnName(inner, i);
        const std::string to = columnName(in_subquery, i);
        std::string folded = from;
        Support::StrToUpper(folded);
        // Column names are not case-sensitive on the server, so they are compared in upper case: a
        // and A count as the same name. A column without a name cannot be picked out either.
        ambiguous = ambiguous || from.empty() || !innerNames.insert(folded).second;
        renamed = renamed || from != to;
        // The derived table's name is used both inside and outside, which works because the scopes
        // are nested. For a table d whose column a is to be called x, the whole becomes (SELECT
        // d.a AS x FROM (query) d) d, with every name quoted.
        renames += (0 == i ? "" : ", ") + name + "." + QuoteIdentifier(from) + " AS " + QuoteIdentifier(to);
    }
    // Doubtful names do no harm in this case, since no column has to be picked by name; so this
    // test comes before the one for ambiguity.
    if (!renamed)
    {
        return "(" + query + ") " + name;
    }
    // A name the query gives twice cannot be picked out of it.
    if (ambiguous)
    {
        throw UnsupportedQuery();
    }
    return "(SELECT " + renames + " FROM (" + query + ") " + name + ") " + name;
}

// Writes FROM and the clauses after it. Each node writes its child first and appends its own
// clause, so the nesting of the tree gives the order of the text: a condition over an aggregate
// over a condition over a table becomes FROM, WHERE, GROUP BY, HAVING.
std::string ImpalaSQLGenerator::GenerateChildSql(AENode* in_node, bool in_qualify, bool in_useAlias, AliasMap& io_aliases,
    ReferencedColumnsMap& io_columns)
{
    switch (in_node->GetNodeType())
    {
    case AE_NT_AGGREGATE:
    {
        AEAggregate* aggregate = in_node->GetAsRelationalExpr()->GetAsAggregate();
        std::string text = GenerateChildSql(aggregate->GetChild(0), in_qualify, in_useAlias, io_aliases, io_columns) + " ";
        AEValueList* grouping = aggregate->GetGroupingList();
        // An aggregate over the whole input, such as a lone COUNT(*), has no grouping and gets no
        // GROUP BY.
        if (nullptr != grouping && aggregate->GetChildCount() > 2)
        {
            // Maps each grouping item to the place of the same value in the select list, so the
            // alias given at that place is written even where the value is selected twice under
            // different names.
            PositionsMap positions(aggregate->GetGroupingListOrdinalReferenceMap().begin(),
                aggregate->GetGroupingListOrdinalReferenceMap().end());
            text += "GROUP BY " + GenerateValueList(grouping, in_qualify, true, false, positions, io_aliases, io_columns) + " ";
        }
        return text;
    }
    case AE_NT_SELECT:
    {
        AENode* operand = in_node->GetChild(0);
        const bool overAggregate = AE_NT_AGGREGATE == operand->GetNodeType();
        std::string text = GenerateChildSql(operand, in_qualify, in_useAlias, io_aliases, io_columns);
        text += overAggregate ? " HAVING " : " WHERE ";
        // HAVING is evaluated on grouped rows and may name select-list aliases, so they are
        // switched on for it. WHERE is evaluated before the select list exists and only passes on
        // what the caller asked for.
        text += GenerateBooleanExpr(in_node->GetChild(1)->GetAsBooleanExpr(), in_qualify, in_useAlias || overAggregate,
            io_aliases, io_columns);
        return text + " ";
    }
    case AE_NT_CROSS_JOIN:
    case AE_NT_JOIN:
        return "FROM " + GenerateJoin(in_node->GetAsRelationalExpr(), in_qualify, in_useAlias, io_aliases, io_columns);
    case AE_NT_SUB_QUERY:
        return "FROM " + GenerateDerivedTable(in_node->GetAsRelationalExpr());
    case AE_NT_TABLE:
        return "FROM " + GenerateTableReference(in_node->GetAsRelationalExpr()->GetAsTable(), true) + " ";
    case AE_NT_DUMMY_TABLE:
        // A query that reads no table, such as SELECT 1, has no FROM at all.
        return "";
    default:
        throw UnsupportedQuery();
    }
}

std::string ImpalaSQLGenerator::GenerateJoin(AERelationalExpr* in_join, bool in_qualify, bool in_useAlias,
    AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    AERelationalExpr* left = in_join->GetChild(0)->GetAsRelationalExpr();
    AERelationalExpr* right = in_join->GetChild(1)->GetAsRelationalExpr();
    const auto operand = [&](AERelationalExpr* in_operand, bool in_bracket) {
        const std::string text = GenerateJoinOperand(in_operand, in_qualify, in_useAlias, io_aliases, io_columns);
        return in_bracket ? "(" + text + ") " : text;
    };
    if (AE_NT_CROSS_JOIN == in_join->GetNodeType())
    {
        // A comma list has no condition of its own; the conditions that link its tables come
        // later, in WHERE.
        return operand(left, false) + ", " + operand(right, false);
    }
    // Written inline, a join as right operand would take the outer ON as its own, and a
    // comma list as left operand would bind looser than the join.
    const auto isJoin = [](AENode* in_node) {
        return AE_NT_JOIN == in_node->GetNodeType() || AE_NT_CROSS_JOIN == in_node->GetNodeType();
    };
    AEJoin* join = in_join->GetAsJoin();
    // For a joined with the join of b and c this gives "a INNER JOIN (b INNER JOIN c ON ...) ON
    // ...", so the last ON belongs to the outer join.
    std::string text = operand(left, AE_NT_CROSS_JOIN == left->GetNodeType()) + " " + GenerateJoinType(join->GetJoinType())
        + " JOIN " + operand(right, isJoin(right)) + " ON ";
    // Qualified whatever the caller asked for, because both sides may have a column of the same
    // name. The operands have been written by now, so their columns are already registered in the
    // alias map.
    return text + GenerateBooleanExpr(join->GetJoinCond(), true, false, io_aliases, io_columns);
}

std::string ImpalaSQLGenerator::GenerateJoinOperand(AERelationalExpr* in_operand, bool in_qualify, bool in_useAlias,
    AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    std::string text;
    switch (in_operand->GetNodeType())
    {
    case AE_NT_CROSS_JOIN:
    case AE_NT_JOIN:
        // A nested join has no name of its own to register; its operands do that themselves, one
        // call further down.
        return GenerateJoin(in_operand, in_qualify, in_useAlias, io_aliases, io_columns);
    case AE_NT_SUB_QUERY:
        text = GenerateDerivedTable(in_operand);
        break;
    case AE_NT_TABLE:
        text = GenerateTableReference(in_operand->GetAsTable(), true) + " ";
        break;
    default:
        throw UnsupportedQuery();
    }
    // Columns read before the operand was written now resolve through its name.
    const std::string relation = RelationName(in_operand->GetAsNamedRelationalExpr());
    const auto found = io_columns.find(relation);
    if (io_columns.end() != found)
    {
        for (const std::string& column : found->second)
        {
            // Index access creates the entry or keeps one that the select list made: only the two
            // names are set, and aliases already recorded by position stay. The key must be
            // spelled exactly as the column writer spells a qualified column, or it will not be
            // found.
            aliasInfo& info = io_aliases[QuoteIdentifier(relation) + "." + QuoteIdentifier(column)];
            info.m_columnName = column;
            info.m_relationName = relation;
        }
    }
    return text;
}

std::string ImpalaSQLGenerator::GenerateJoinType(AEJoinType in_type)
{
    switch (in_type)
    {
    case AE_INNER_JOIN:
        return "INNER";
    case AE_LEFT_OUTER_JOIN:
        return "LEFT OUTER";
    case AE_RIGHT_OUTER_JOIN:
        return "RIGHT OUTER";
    case AE_FULL_OUTER_JOIN:
        return "FULL OUTER";
    default:
        return "UNKNOWN";
    }
}

std::string ImpalaSQLGenerator::GenerateTableReference(AETable* in_table, bool in_withAlias)
{
    Support::orvex_wstring schema;
    Support::orvex_wstring name;
    in_table->GetSchemaName(schema);
    in_table->GetTableName(name);
    // With a schema in the statement, schema and table go out as given, and the bare table name is
    // repeated as alias so that qualified columns can refer to it.
    if (!schema.IsNull() && !schema.IsEmpty())
    {
        std::string text = QuoteIdentifier(UTF8(schema)) + "." + QuoteIdentifier(UTF8(name));
        return in_withAlias ? text + " " + QuoteIdentifier(UTF8(name)) : text;
    }
    // Without a schema the names come from the table that was opened, while the name in the tree
    // may be a correlation name. For a table sales known here as s, in schema db, the text is
    // db.sales s; columns are written with s in front and would not resolve without that alias.
    Support::orvex_wstring tableSchema;
    Support::orvex_wstring tableName;
    in_table->GetTable()->GetSchemaName(tableSchema);
    in_table->GetTable()->GetTableName(tableName);
    std::string text;
    if (!tableSchema.IsNull() && !tableSchema.IsEmpty())
    {
        text = QuoteIdentifier(UTF8(tableSchema)) + ".";
    }
    text += QuoteIdentifier(UTF8(tableName));
    // An INSERT target takes no alias.
    if (in_withAlias)
    {
        text += " " + QuoteIdentifier(UTF8(name));
    }
    return text;
}

std::string ImpalaSQLGenerator::GenerateValueList(AEValueList* in_list, bool in_qualify, bool in_useAlias,
    bool in_prePass, const PositionsMap& in_positions, AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    return GenerateValueList(in_list, in_list->GetChildCount(), in_qualify, in_useAlias, in_prePass, in_positions,
        io_aliases, io_columns);
}

std::string ImpalaSQLGenerator::GenerateValueList(AEValueList* in_list, unsigned in_count, bool in_qualify,
    bool in_useAlias, bool in_prePass, const PositionsMap& in_positions, AliasMap& io_aliases,
    ReferencedColumnsMap& io_columns)
{
    // Gives -1 for an item that has no entry, which is the case for all items when the map is
    // empty, as for function arguments.
    const auto position = [&](unsigned in_index) {
        const auto found = in_positions.find(in_index);
        return in_positions.end() == found ? -1 : static_cast<int>(found->second);
    };
    // The smaller number wins, so a count larger than the list cannot read past its end.
    const unsigned count = std::min(in_count, in_list->GetChildCount());
    // This round is run for its side effects: the texts are dropped, but the columns and aliases
    // of each item are recorded. In the second round an item therefore also sees the entries made
    // by items after it.
    if (in_prePass)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            GenerateAEValueExpr(ValueChild(in_list, i), in_qualify, false, position(i), io_aliases, io_columns);
        }
    }
    std::string text;
    for (unsigned i = 0; i < count; ++i)
    {
        if (0 != i)
        {
            text += ", ";
        }
        text += GenerateAEValueExpr(ValueChild(in_list, i), in_qualify, in_useAlias, position(i), io_aliases, io_columns);
    }
    // The space at the end separates the list from the clause that callers append directly, such
    // as FROM.
    return text + " ";
}

// Follows the first child down to the node that supplies the rows. A derived table ends the search
// with false: joins within it belong to its own SELECT and do not matter for names out here.
bool ImpalaSQLGenerator::HasJoinInSubtree(AERelationalExpr* in_expr, bool& out_nestedJoin)
{
    switch (in_expr->GetNodeType())
    {
    case AE_NT_AGGREGATE:
    case AE_NT_DISTINCT:
    case AE_NT_EXCEPT:
    case AE_NT_INTERSECT:
    case AE_NT_PROJECT:
    case AE_NT_SELECT:
    case AE_NT_SORT:
        return HasJoinInSubtree(in_expr->GetChild(0)->GetAsRelationalExpr(), out_nestedJoin);
    case AE_NT_JOIN:
    case AE_NT_CROSS_JOIN:
        // Only a direct child that is a join with a condition counts as nested; a comma list below
        // does not set the flag. GenerateSelect uses it to decide on its second round.
        out_nestedJoin = AE_NT_JOIN == in_expr->GetChild(0)->GetNodeType() || AE_NT_JOIN == in_expr->GetChild(1)->GetNodeType();
        return true;
    default:
        out_nestedJoin = false;
        return false;
    }
}

std::string ImpalaSQLGenerator::GenerateBooleanExpr(AEBooleanExpr* in_expr, bool in_qualify, bool in_useAlias,
    AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    const auto condition = [&](unsigned in_index) {
        return GenerateBooleanExpr(in_expr->GetChild(in_index)->GetAsBooleanExpr(), in_qualify, in_useAlias, io_aliases,
            io_columns);
    };
    const auto operand = [&](AENode* in_node) {
        AENode* value = in_node;
        if (AE_NT_VALUE_LIST == in_node->GetNodeType())
        {
            // A row of several values, written as its first value alone, would match other rows.
            if (1 != in_node->GetChildCount())
            {
                throw UnsupportedQuery();
            }
            value = in_node->GetChild(0);
        }
        return GenerateAEValueExpr(value->GetAsValueExpr(), in_qualify, in_useAlias, -1, io_aliases, io_columns);
    };
    switch (in_expr->GetNodeType())
    {
    case AE_NT_AND:
        // The parentheses keep the tree's grouping: with a OR b as the left condition and c as the
        // right one, a bare text would bind b AND c first.
        return "(" + condition(0) + " AND " + condition(1) + ")";
    case AE_NT_OR:
        return "(" + condition(0) + " OR " + condition(1) + ")";
    case AE_NT_BOOLEAN_TRUE:
        return "TRUE";
    case AE_NT_COMPARISON:
    {
        const std::string left = operand(in_expr->GetChild(0));
        const std::string right = operand(in_expr->GetChild(1));
        const auto found = CompOpMap().find(in_expr->GetAsComparison()->GetComparisonOp());
        if (CompOpMap().end() == found)
        {
            throw UnsupportedQuery();
        }
        return "(" + left + found->second + right + ")";
    }
    case AE_NT_IN_PREDICATE:
    {
        std::string text = "(" + operand(in_expr->GetChild(0)) + " IN (";
        AENode* right = in_expr->GetChild(1);
        if (AE_NT_VALUE_LIST == right->GetNodeType())
        {
            // Brings its own commas: the values 1 and 2 give (x IN (1, 2 )).
            text += GenerateValueList(right->GetAsValueList(), in_qualify, in_useAlias, false, PositionsMap(), io_aliases,
                io_columns);
        }
        else if (AE_NT_SUB_QUERY == right->GetNodeType() || right->IsQueryOperation())
        {
            text += GenerateSubQueryStatement(right);
        }
        else
        {
            throw UnsupportedQuery();
        }
        return text + "))";
    }
    case AE_NT_LIKE_PREDICATE:
        // The server's LIKE has no ESCAPE clause; a pattern without it would match otherwise.
        if (in_expr->GetAsLikePredicate()->HasEscapeCharacter())
        {
            throw UnsupportedQuery();
        }
        return "(" + operand(in_expr->GetChild(0)) + " LIKE " + operand(in_expr->GetChild(1)) + ")";
    case AE_NT_NOT:
        // Needs no parentheses around the operand. Every condition this method writes is either
        // enclosed in its own or, like TRUE, EXISTS and a further NOT, a single term.
        return "NOT " + condition(0);
    case AE_NT_NULL_PREDICATE:
        return "(" + operand(in_expr->GetChild(0)) + " IS NULL)";
    case AE_NT_EXISTS_PREDICATE:
        return "EXISTS (" + GenerateSubQueryStatement(in_expr->GetChild(0)) + ")";
    default:
        throw UnsupportedQuery();
    }
}

std::string ImpalaSQLGenerator::GenerateAEValueExpr(AEValueExpr* in_expr, bool in_qualify, bool in_useAlias,
    int in_position, AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    // Children first, so their columns are recorded and their errors raised before this node's.
    std::string left;
    std::string right;
    const unsigned childCount = in_expr->GetChildCount();
    // Only children that are values are written here. Lists of arguments or CASE clauses are left
    // to the writer of the node, which knows their layout.
    if (childCount > 0 && in_expr->GetChild(0)->IsValueExpr())
    {
        left = GenerateAEValueExpr(ValueChild(in_expr, 0), in_qualify, in_useAlias, in_position, io_aliases, io_columns);
    }
    if (childCount > 1 && in_expr->GetChild(1)->IsValueExpr())
    {
        right = GenerateAEValueExpr(ValueChild(in_expr, 1), in_qualify, in_useAlias, in_position, io_aliases, io_columns);
    }
    std::string text =
        GenerateOwnText(in_expr, left, right, in_qualify, in_useAlias, in_position, io_aliases, io_columns);
    if (!in_useAlias)
    {
        return text;
    }
    // The written text is the key. SELECT a+1 AS y records y under the text of a+1; when GROUP BY
    // writes the same expression, it gives the same text and y is used in its place. Any change in
    // how an expression is spelled therefore has to apply to both places.
    const auto found = io_aliases.find(text);
    if (io_aliases.end() == found)
    {
        return text;
    }
    const aliasInfo& info = found->second;
    // The alias given at this very position is preferred, since one expression may be selected
    // under several names. The position -1 becomes the largest unsigned number, which no place in
    // a select list reaches, so such a value takes the first alias recorded.
    const auto byPosition = info.m_aliasesByPosition.find(static_cast<unsigned>(in_position));
    if (info.m_aliasesByPosition.end() != byPosition)
    {
        return QuoteIdentifier(byPosition->second);
    }
    if (!info.m_aliasesByPosition.empty())
    {
        return QuoteIdentifier(info.m_aliasesByPosition.begin()->second);
    }
    // Entries made by a join operand have names but no alias; they lead to the qualified column.
    if (!info.m_relationName.empty() && !info.m_columnName.empty())
    {
        return QuoteIdentifier(info.m_relationName) + "." + QuoteIdentifier(info.m_columnName);
    }
    return text;
}

std::string ImpalaSQLGenerator::GenerateOwnText(AEValueExpr* in_expr, const std::string& in_left,
    const std::string& in_right, bool in_qualify, bool in_useAlias, int in_position, AliasMap& io_aliases,
    ReferencedColumnsMap& io_columns)
{
    const auto value = [&](AENode* in_node) {
        return GenerateAEValueExpr(in_node->GetAsValueExpr(), in_qualify, in_useAlias, in_position, io_aliases, io_columns);
    };
    switch (in_expr->GetNodeType())
    {
    case AE_NT_ADD:
    {
        const short type = in_expr->GetMetadata()->GetSqlType();
        // An addition with a character result joins strings, and Impala's plus sign works on
        // numbers only.
        if (IsCharacterType(type) || IsWideCharacterType(type))
        {
            return "CONCAT(" + in_left + "," + in_right + ")";
        }
        return "(" + in_left + "+" + in_right + ")";
    }
    case AE_NT_SUBTRACT:
        // The parentheses preserve the order of the tree, as in a-(b-c), whatever operator
        // encloses this one.
        return "(" + in_left + "-" + AfterMinus(in_right) + ")";
    case AE_NT_MULTIPLY:
        return "(" + in_left + "*" + in_right + ")";
    case AE_NT_DIVIDE:
        return "(" + in_left + "/" + in_right + ")";
    case AE_NT_NEGATE:
        // TIMESTAMPADD recognises a negated count by the opening parenthesis and minus of this
        // text, so the two places have to change together.
        return "(-" + AfterMinus(in_left) + ")";
    case AE_NT_AGGR_FUNCTION:
    {
        AEAggrFunction* aggregate = in_expr->GetAsAggrFunction();
        return UTF8(SEGetStringForAggrFn(aggregate->GetFunctionID())) + "("
            + (SE_SET_QUANTIFIER_DISTINCT == aggregate->GetSetQuantifier() ? "DISTINCT " : "") + in_left + ")";
    }
    case AE_NT_COUNT_STAR_AGGR_FUNCTION:
        return "COUNT(*)";
    case AE_NT_COLUMN:
    {
        AEColumn* column = in_expr->GetAsColumn();
        const std::string name = ColumnName(column);
        const std::string relation = RelationName(column->GetNamedRelationalExpr());
        std::string text = QuoteIdentifier(name);
        // A column of an enclosing query, written bare, would name the subquery's own column of
        // that name where it has one.
        if (in_qualify || column->IsOuterRef())
        {
            text = QuoteIdentifier(relation) + "." + text;
            const auto found = io_aliases.find(text);
            // Entries for renamed expressions have no relation name and are passed over, since
            // they do not describe a column of a table.
            if (io_aliases.end() != found && !found->second.m_relationName.empty() && !found->second.m_columnName.empty())
            {
                text = QuoteIdentifier(found->second.m_relationName) + "." + QuoteIdentifier(found->second.m_columnName);
            }
        }
        // Recorded unquoted and under the relation's name; GenerateJoinOperand looks there for the
        // columns to register once it writes that relation.
        io_columns[relation].insert(name);
        return text;
    }
    case AE_NT_PROXY_COLUMN:
    {
        // A value grouped by an enclosing query is an outer reference: its columns keep their
        // relation, as bare names they would be the subquery's own.
        AEProxyColumn* proxy = in_expr->GetAsProxyColumn();
        // A proxy without a relation counts as belonging to this level. For one that points to
        // another level's aggregate, qualification is forced on.
        const bool outer = nullptr != proxy->m_relation && proxy->m_relation != m_levelAggregate;
        // Written without aliases, so that the calling GenerateAEValueExpr can look up the plain
        // text in the alias map and replace it as a whole.
        return GenerateAEValueExpr(proxy->GetRefVal(), in_qualify || outer, false, in_position, io_aliases, io_columns);
    }
    case AE_NT_RENAME:
    {
        AEValueExpr* target = ValueChild(in_expr, 0);
        // Proxies may be chained; what counts is whether a plain column or a computed value stands
        // at the end.
        while (AE_NT_PROXY_COLUMN == target->GetNodeType())
        {
            target = target->GetAsProxyColumn()->GetRefVal();
        }
        const std::string alias = ColumnName(in_expr);
        std::string key = in_left;
        if (AE_NT_COLUMN == target->GetNodeType())
        {
            const std::string name = ColumnName(target);
            const std::string relation = RelationName(target->GetAsColumn()->GetNamedRelationalExpr());
            // For a column the key is built from its names, in the same form the column writer
            // uses, so that a later reference to the column finds it. Any other value is recorded
            // under its written text.
            key = in_qualify ? QuoteIdentifier(relation) + "." + QuoteIdentifier(name) : QuoteIdentifier(name);
            if (io_aliases.end() == io_aliases.find(key))
            {
                io_aliases[key] = aliasInfo{ name, relation, {} };
            }
        }
        else if (io_aliases.end() == io_aliases.find(key))
        {
            // The empty relation name marks a computed value: neither the column writer nor the
            // alias lookup may turn it into relation.column.
            io_aliases[key] = aliasInfo{ alias, std::string(), {} };
        }
        // One entry gathers all aliases of a value: SELECT a AS x, a AS y leaves a single entry
        // for a, with x at position 0 and y at position 1.
        io_aliases[key].m_aliasesByPosition[static_cast<unsigned>(in_position)] = alias;
        return in_left + " AS " + QuoteIdentifier(alias) + " ";
    }
    case AE_NT_LITERAL:
        return GenerateLiteral(in_expr);
    case AE_NT_NULL:
        return "NULL ";
    case AE_NT_PARAMETER:
        return GenerateParameter(in_expr);
    case AE_NT_SCALAR_FN:
        return GenerateScalarFn(in_expr, in_qualify, in_useAlias, in_position, io_aliases, io_columns);
    case AE_NT_SEARCHED_CASE:
    {
        AENode* clauses = in_expr->GetChild(0);
        // All THEN values are written before the first condition and put in place by the second
        // loop; results[i] belongs to clause i.
        std::vector<std::string> results;
        for (unsigned i = 0; i < clauses->GetChildCount(); ++i)
        {
            m_caseExprInfo.m_text = value(clauses->GetChild(i)->GetChild(1));
            results.push_back(m_caseExprInfo.m_text);
        }
        std::string text = "(CASE ";
        for (unsigned i = 0; i < clauses->GetChildCount(); ++i)
        {
            text += "WHEN "
                + GenerateBooleanExpr(clauses->GetChild(i)->GetChild(0)->GetAsBooleanExpr(), in_qualify, in_useAlias,
                    io_aliases, io_columns)
                + " THEN " + results[i] + " ";
        }
        if (in_expr->GetChildCount() > 1)
        {
            // The ELSE value is the second child, which GenerateAEValueExpr has already written
            // and passed in as in_right.
            text += "ELSE " + in_right;
        }
        return text + " END)";
    }
    case AE_NT_SIMPLE_CASE:
    {
        // The layout differs from the searched form: child 0 is the compared value, already in
        // in_left, child 1 holds the clauses and child 2 the ELSE. Only the first two children are
        // written beforehand, so the ELSE is written here.
        AENode* clauses = in_expr->GetChild(1);
        std::string text = "( CASE " + in_left + " ";
        for (unsigned i = 0; i < clauses->GetChildCount(); ++i)
        {
            AENode* clause = clauses->GetChild(i);
            text += "WHEN " + value(clause->GetChild(0)) + " " + " THEN " + value(clause->GetChild(1)) + " ";
        }
        if (in_expr->GetChildCount() > 2)
        {
            text += "ELSE " + value(in_expr->GetChild(2)) + " ";
        }
        return text + "END)";
    }
    case AE_NT_VALUE_SUB_QUERY:
        return "(" + GenerateSubQueryStatement(in_expr) + ")";
    default:
        throw UnsupportedQuery();
    }
}

std::string ImpalaSQLGenerator::GenerateScalarFn(AEValueExpr* in_expr, bool in_qualify, bool in_useAlias,
    int in_position, AliasMap& io_aliases, ReferencedColumnsMap& io_columns)
{
    AEScalarFn* function = in_expr->GetAsScalarFn();
    const SEScalarFnID id = function->GetScalarFnID();
    AEValueList* arguments = function->HasArguments() ? function->GetArguments() : nullptr;
    const unsigned count = nullptr == arguments ? 0 : arguments->GetChildCount();
    // The common form: the server's name for the function and the arguments in their order. The
    // cases below that break, because the number or kind of arguments is not what their rewriting
    // needs, also end here.
    const auto generic = [&]() {
        std::string text = ScalarFunctionIDToName(id) + "(";
        if (nullptr != arguments)
        {
            text += GenerateValueList(arguments, in_qualify, in_useAlias, false, PositionsMap(), io_aliases, io_columns);
        }
        return text + ")";
    };
    if (nullptr == arguments)
    {
        return generic();
    }
    // Reserved so the references handed out stay valid while later arguments are written.
    std::vector<std::string> a;
    a.reserve(count);
    // Writes arguments on demand and in order, each of them once, however often its text is used.
    // An argument never asked for is not written: the type literal of a CAST, for example, is read
    // from the tree instead.
    const auto argument = [&](unsigned in_index) -> const std::string& {
        while (a.size() <= in_index)
        {
            a.push_back(GenerateAEValueExpr(ValueChild(arguments, static_cast<unsigned>(a.size())), in_qualify, in_useAlias,
                in_position, io_aliases, io_columns));
        }
        return a[in_index];
    };
    AENode* node1 = count > 1 ? arguments->GetChild(1) : nullptr;
    switch (id)
    {
    case SE_FN_CAST:
    case SE_FN_CONVERT:
    {
        if (2 != count || AE_NT_LITERAL != node1->GetNodeType())
        {
            break;
        }
        AELiteral* literal = node1->GetAsValueExpr()->GetAsLiteral();
        const std::string name = UTF8(literal->GetLiteralValue());
        std::string type;
        // A quoted type in CAST may be an Impala type and is then taken over as it stands: CAST of
        // x with 'decimal(10,2)' gives CAST(x AS decimal(10,2)). This keeps precision and scale,
        // and the strict check is what allows the text to go out unquoted.
        if (SE_FN_CAST == id && PS_LITERAL_CHARSTR == literal->GetLiteralType() && IsStrictImpalaTypeName(name))
        {
            type = name;
        }
        else
        {
            // ODBC type keywords and plain ODBC names; anything else is refused by the mapping.
            type = ImpalaTypeUtilities::MapSqlTypeNameToImpalaTypeName(name);
        }
        return "CAST(" + argument(0) + " AS " + type + ")";
    }
    case SE_FN_MOD:
        return "(" + argument(0) + "%" + argument(1) + ")";
    case SE_FN_COT:
        if (1 != count)
        {
            break;
        }
        return "(1 / TAN(" + argument(0) + "))";
    case SE_FN_INSERT:
    {
        if (4 != count)
        {
            break;
        }
        // Cuts the string in two and puts the new text between. INSERT('abcdef', 2, 3, 'X') takes
        // SUBSTR from 1 with length 1, "a", then X, then SUBSTR from 2 + 3 = 5 with length 6 - 2 +
        // 1 - 3 = 2, "ef": the result is aXef.
        const std::string& s = argument(0);
        const std::string& start = argument(1);
        const std::string& length = argument(2);
        const std::string& insert = argument(3);
        return "CONCAT(SUBSTR(" + s + ", 1, CAST(" + start + " - 1 AS INT)), " + insert + ", SUBSTR(" + s + ", CAST("
            + start + " + " + length + " AS INT), CAST(LENGTH(" + s + ") - " + start + " + 1 - " + length + " AS INT)))";
    }
    case SE_FN_LEFT:
        if (2 != count)
        {
            break;
        }
        return "SUBSTR(" + argument(0) + ", 1, " + argument(1) + ")";
    case SE_FN_RIGHT:
        if (2 != count)
        {
            break;
        }
        // The start is counted from the end: for the last 2 of 6 characters it is 6 - 2 + 1 = 5.
        return "SUBSTR(" + argument(0) + ", CAST(LENGTH(" + argument(0) + ") - " + argument(1) + " + 1 AS INT))";
    case SE_FN_TIMESTAMPADD:
    {
        // Unit and count are copied because they are changed below, while the texts held in a must
        // stay as written. The unit arrives as a quoted literal, which is why the comparisons
        // include the quotes.
        std::string unit = argument(0);
        std::string n = argument(1);
        const std::string t = TimestampOperand(arguments->GetChild(2), argument(2));
        Support::StrToUpper(unit);
        if ("'SQL_TSI_FRAC_SECOND'" == unit)
        {
            throw UnsupportedQuery();
        }
        std::string fn = "DATE_ADD";
        // Only a negation's own "(-" counts: a name beginning with a minus is written "`-...".
        if (AE_NT_NEGATE == arguments->GetChild(1)->GetNodeType() && n.size() >= 2 && '(' == n[0] && '-' == n[1])
        {
            fn = "DATE_SUB";
            // Removes the minus and keeps the parenthesis: adding -3 days arrives as (-3) and
            // leaves as DATE_SUB with (3).
            n.erase(1, 1);
        }
        // Quarters are counted as 3 months and weeks as 7 days, so 2 quarters give (3 * (2)). The
        // unit table has to name the month and the day for these two keys, or the factor would be
        // applied to the wrong unit.
        if ("'SQL_TSI_QUARTER'" == unit)
        {
            n = "(3 * (" + n + "))";
        }
        else if ("'SQL_TSI_WEEK'" == unit)
        {
            n = "(7 * (" + n + "))";
        }
        const auto found = IntervalMap().find(unit);
        const std::string impalaUnit = IntervalMap().end() == found ? std::string() : found->second;
        return "CAST(" + fn + "(" + t + ", INTERVAL " + n + " " + impalaUnit + ") AS TIMESTAMP)";
    }
    case SE_FN_TIMESTAMPDIFF:
    {
        std::string unit = argument(0);
        const std::string& a0 = argument(1);
        // The third argument is the end and the second the start, so every difference below is b
        // minus a0 and is positive when time moves forward.
        const std::string b = TimestampOperand(arguments->GetChild(2), argument(2));
        Support::StrToUpper(unit);
        if ("'SQL_TSI_FRAC_SECOND'" == unit)
        {
            throw UnsupportedQuery();
        }
        if ("'SQL_TSI_YEAR'" == unit)
        {
            // Counts changes of the calendar year: from 31 December 2023 to 1 January 2024 the
            // result is 1.
            return "(YEAR(" + b + ") - YEAR(" + a0 + "))";
        }
        // Twelve months for each year plus the difference of the month numbers, which may be
        // negative: from November 2023 to February 2024 it is 12 + (2 - 11) = 3. The day of the
        // month plays no part.
        const std::string months =
            "(((YEAR(" + b + ") - YEAR(" + a0 + ")) * 12) + (MONTH(" + b + ") - MONTH(" + a0 + ")))";
        if ("'SQL_TSI_MONTH'" == unit)
        {
            return months;
        }
        if ("'SQL_TSI_QUARTER'" == unit)
        {
            // Built on the month difference and cut to whole quarters: 3 to 5 months give 1.
            return "(" + months + " DIV 3)";
        }
        // Whole intervals: DIV truncates the BIGINT difference, as ODBC counts them.
        const std::string seconds = "(UNIX_TIMESTAMP(" + b + ") - UNIX_TIMESTAMP(" + a0 + "))";
        if ("'SQL_TSI_WEEK'" == unit)
        {
            return "(" + seconds + " DIV 604800)";
        }
        if ("'SQL_TSI_DAY'" == unit)
        {
            // A day has 86400 seconds: 25 hours are 90000 seconds and count as 1 day. The week
            // above is seven times that, 604800.
            return "(" + seconds + " DIV 86400)";
        }
        if ("'SQL_TSI_HOUR'" == unit)
        {
            return "(" + seconds + " DIV 3600)";
        }
        if ("'SQL_TSI_MINUTE'" == unit)
        {
            return "(" + seconds + " DIV 60)";
        }
        return "(" + seconds + ")";
    }
    case SE_FN_QUARTER:
    case SE_FN_MONTHNAME:
    {
        // The entries are pasted into the SQL as they are, so the month names bring their quotes
        // along and the quarters stay bare numbers. Both lists need twelve entries, because the
        // loop below reads index month - 1: month 5 gives 2 or 'May'. A NULL date matches no WHEN,
        // and without an ELSE the result is NULL.
        static const char* const QUARTERS[] = { "1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4" };
        static const char* const MONTHS[] = { "'January'", "'February'", "'March'", "'April'", "'May'", "'June'",
            "'July'", "'August'", "'September'", "'October'", "'November'", "'December'" };
        const char* const* names = SE_FN_QUARTER == id ? QUARTERS : MONTHS;
        std::string text = "CASE MONTH(" + argument(0) + ")";
        for (int month = 1; month <= 12; ++month)
        {
            text += " WHEN " + std::to_string(month) + " THEN " + names[month - 1];
        }
        return text + " END";
    }
    case SE_FN_IFNULL:
        if (2 != count)
        {
            break;
        }
        // The first argument appears twice in the text but is written only once by the argument
        // helper.
        return " CASE WHEN " + argument(0) + " IS NULL THEN " + argument(1) + " ELSE " + argument(0) + " END";
    default:
        break;
    }
    return generic();
}

std::string ImpalaSQLGenerator::GenerateLiteral(AEValueExpr* in_expr)
{
    AELiteral* literal = in_expr->GetAsLiteral();
    const std::string value = UTF8(literal->GetLiteralValue());
    switch (literal->GetLiteralType())
    {
    // Numbers go out exactly as they were parsed, so no digit is lost in a conversion. Every other
    // kind of literal is put in quotes and has to pass through EscapeLiteral.
    case PS_LITERAL_APPROXNUM:
    case PS_LITERAL_DECIMAL:
    case PS_LITERAL_USINT:
        return value;
    case PS_LITERAL_TIMESTAMP:
        return "CAST('" + EscapeLiteral(value) + "' AS TIMESTAMP)";
    default:
        return "'" + EscapeLiteral(value) + "'";
    }
}

// Finds the joined value of one parameter in the set now loaded, by its number counted from 1.
// Exactly one piece is accepted. The reference points into the cache, so it is valid only as long
// as the cache keeps the entry.
const PushedParamData& ImpalaSQLGenerator::PushedValue(std::uint16_t in_number) const
{
    if (nullptr != m_setPushed)
    {
        const auto found = m_setPushed->find(in_number);
        if ((m_setPushed->end() != found) && (1 == found->second.size()))
        {
            return found->second.front();
        }
    }
    // Marked as pushed yet without one joined value: the pieces were never finalized.
    ORVEX_THROW_INVALID_OPR("PushedValue", "ImpalaODBC/ImpalaSQLGenerator");
}

// Writes the value of one parameter as SQL text, with a CAST for most types so that the server
// sees the bound type and not one it infers from the literal. The loaded parameter set decides the
// value, so the same node gives other text after the next LoadParameterSet.
std::string ImpalaSQLGenerator::GenerateParameter(AEValueExpr* in_expr)
{
    // No sources means that the text is written without values, and the marker itself is wanted.
    if (m_sources.empty())
    {
        return "?";
    }
    const std::uint16_t number = in_expr->GetAsParameter()->GetIndex();
    // The static-default marker and any number past the set have no source to read.
    if (0 == number || number > m_sources.size())
    {
        throw ImpalaError("ImpalaInvalidParameterNumber", { std::to_string(number) });
    }
    // Parameter numbers start at 1, the vector at 0.
    DSI::IParameterSource* source = m_sources[number - 1];
    std::uint32_t length = 0;
    const void* data = nullptr;
    // The bound type holds unless the value was pushed: a pushed value brings its own type, and
    // the bytes must be read as that one.
    short type = source->GetSqlType();
    if (source->IsPushedValue())
    {
        // The application's buffer holds no value: the pieces it pushed, joined, are the value.
        const PushedParamData& pushed = PushedValue(number);
        data = pushed.m_data.get();
        length = pushed.m_length;
        type = pushed.m_sqlType;
    }
    else if (!source->IsNull())
    {
        data = source->GetInputData(length);
    }
    // Reached for a NULL parameter, whose data was never asked for, and for a pushed value without
    // data.
    if (nullptr == data)
    {
        return "NULL ";
    }
    switch (type)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    {
        std::string text;
        // UTF-8 bytes are taken over directly with their length, so zero bytes within them are
        // kept; other encodings are converted first. Escaping comes after the conversion, since it
        // works on single bytes.
        if (Support::ENC_UTF_8 == source->GetEncoding())
        {
            text.assign(static_cast<const char*>(data), length);
        }
        else
        {
            text = UTF8(Support::orvex_wstring(static_cast<const unsigned char*>(data), static_cast<int>(length),
                source->GetEncoding()));
        }
        return "CAST('" + EscapeLiteral(text) + "' AS STRING)";
    }
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // Goes out without a CAST, so a negative value begins with a minus sign; AfterMinus keeps
        // it apart from an operator's own minus.
        return static_cast<const Support::TDWExactNumericType*>(data)->ToString(true);
    case SQL_INTEGER:
        return IntegerText<std::int32_t, std::uint32_t>(data, source->IsUnsigned(), "INT", "BIGINT");
    case SQL_SMALLINT:
        return IntegerText<std::int16_t, std::uint16_t>(data, source->IsUnsigned(), "SMALLINT", "INT");
    case SQL_TINYINT:
        return IntegerText<std::int8_t, std::uint8_t>(data, source->IsUnsigned(), "TINYINT", "SMALLINT");
    case SQL_BIGINT:
        // An unsigned 64-bit value reaches 18446744073709551615, which has 20 digits and exceeds
        // BIGINT, hence the decimal with 20 places.
        return IntegerText<std::int64_t, std::uint64_t>(data, source->IsUnsigned(), "BIGINT", "DECIMAL(20,0)");
    case SQL_FLOAT:
    case SQL_DOUBLE:
    {
        double value;
        std::memcpy(&value, data, sizeof(value));
        return FloatingText(value, "DOUBLE");
    }
    case SQL_REAL:
    {
        float value;
        std::memcpy(&value, data, sizeof(value));
        return FloatingText(value, "FLOAT");
    }
    // Applications may bind with the type code of ODBC 2 or that of ODBC 3; both lead to the same
    // data.
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return "CAST(\"" + static_cast<const Support::TDWTimestamp*>(data)->ToString(9) + "\" AS TIMESTAMP)";
    case SQL_BIT:
        // Any byte other than 0 counts as true.
        return 0 != *static_cast<const unsigned char*>(data) ? "true" : "false";
    default:
        // A type without a case above is refused with its number, since its bytes could not be
        // interpreted.
        throw ImpalaError("ImpalaInvalidDataType", { std::to_string(type) });
    }
}

} // namespace ImpalaODBC
} // namespace Orvex
