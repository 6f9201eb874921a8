/*
 * Answers questions about SQL types, builds and reads qualified column names, fits names to what
 * the data source supports, translates parse-tree operators and searches both kinds of tree. The
 * type questions rest on two tables: a precedence list scanned from the top, and conversion rows
 * matched by the class bits that ClassOf assigns. No state is kept between calls; connection
 * properties are read from the context each time they are needed. Unsupported input mostly ends in
 * an exception, whereas a search that finds nothing returns null.
 */
#include "SQLEngine/AETree/AEUtils.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEConversionTable.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AETypePrecedenceTable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AEUtils";

// The class bit of a type, 0 for a type of no class.
std::uint32_t ClassOf(short sqlType)
{
    // Several types can share one bit: SQL_DATE and SQL_TYPE_DATE are one class, and the intervals
    // fold into a year-month and a day-time class. Conversion rules therefore cannot tell the
    // members of a class apart.
    switch (sqlType)
    {
        case SQL_CHAR: return AE_CC_CHAR;
        case SQL_NUMERIC: return AE_CC_NUMERIC;
        case SQL_DECIMAL: return AE_CC_DECIMAL;
        case SQL_INTEGER: return AE_CC_INTEGER;
        case SQL_SMALLINT: return AE_CC_SMALLINT;
        case SQL_FLOAT: return AE_CC_FLOAT;
        case SQL_REAL: return AE_CC_REAL;
        case SQL_DOUBLE: return AE_CC_DOUBLE;
        case SQL_VARCHAR: return AE_CC_VARCHAR;
        case SQL_LONGVARCHAR: return AE_CC_LONGVARCHAR;
        case SQL_BINARY: return AE_CC_BINARY;
        case SQL_VARBINARY: return AE_CC_VARBINARY;
        case SQL_BIT: return AE_CC_BIT;
        case SQL_TINYINT: return AE_CC_TINYINT;
        case SQL_BIGINT: return AE_CC_BIGINT;
        case SQL_DATE:
        case SQL_TYPE_DATE: return AE_CC_DATE;
        case SQL_TIME:
        case SQL_TYPE_TIME: return AE_CC_TIME;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return AE_CC_TIMESTAMP;
        case SQL_LONGVARBINARY: return AE_CC_LONGVARBINARY;
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_YEAR_TO_MONTH: return AE_CC_YEAR_MONTH_INTERVAL;
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
        case SQL_INTERVAL_SECOND:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_DAY_TO_MINUTE:
        case SQL_INTERVAL_DAY_TO_SECOND:
        case SQL_INTERVAL_HOUR_TO_MINUTE:
        case SQL_INTERVAL_HOUR_TO_SECOND:
        case SQL_INTERVAL_MINUTE_TO_SECOND: return AE_CC_DAY_TIME_INTERVAL;
        case SQL_WCHAR: return AE_CC_WCHAR;
        case SQL_WLONGVARCHAR: return AE_CC_WLONGVARCHAR;
        case SQL_WVARCHAR: return AE_CC_WVARCHAR;
        case SQL_GUID: return AE_CC_GUID;
        default: return 0;
    }
}

// The caller passes its own line, since __LINE__ in here would name this helper instead. Being
// noreturn, it also lets IsConversionLegal end without a return value.
[[noreturn]] void ThrowInvalidSqlDataType(short sqlType, int line)
{
    Support::SqlDataTypeUtilities* utilities =
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    throw SESqlErrorException(SESqlError(InvalidSqlDataType),
        {utilities->GetStringForSqlType(sqlType), Support::orvex_wstring(SOURCE_PATH),
            Support::orvex_wstring(std::to_string(line))});
}

const Support::orvex_wstring DOT(L".");

// Connection properties read here.
constexpr DSI::DSIConnPropertyKey CATALOGS_SUPPORTED_KEY = static_cast<DSI::DSIConnPropertyKey>(9);
constexpr DSI::DSIConnPropertyKey READ_ONLY_KEY = static_cast<DSI::DSIConnPropertyKey>(16);
constexpr DSI::DSIConnPropertyKey CURRENT_CATALOG_KEY = static_cast<DSI::DSIConnPropertyKey>(22);
constexpr DSI::DSIConnPropertyKey SCHEMA_TERM_KEY = static_cast<DSI::DSIConnPropertyKey>(99);
} // namespace

bool AEUtils::IsTypeNumeric(Support::SqlTypeMetadata* metadata)
{
    return metadata->IsIntegerType() || metadata->IsExactNumericType() || metadata->IsApproximateNumericType() ||
           SQL_BIT == metadata->GetSqlType();
}

// One signed operand makes an integer result signed: unsigned with signed INTEGER gives false. For
// a type such as DOUBLE the flags are not looked at.
bool AEUtils::IsCoercedTypeUnsigned(short sqlType, bool leftUnsigned, bool rightUnsigned)
{
    if (Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsIntegerType(sqlType))
    {
        return leftUnsigned && rightUnsigned;
    }
    return true;
}

// The table is scanned from the highest rank, so the first entry equal to either operand wins:
// SMALLINT with DOUBLE gives DOUBLE. An unranked type loses to a ranked one, so CHAR with VARCHAR
// gives VARCHAR. When both are unranked, as with CHAR and BINARY, operand order decides the
// result.
short AEUtils::ComputeTypeUsingPrecedence(short left, short right)
{
    for (short ranked : AE_TYPE_PRECEDENCE_TABLE)
    {
        if (ranked == left || ranked == right)
        {
            return ranked;
        }
    }
    return left;
}

std::uint32_t AEUtils::SqlTypeToBitMask(short sqlType)
{
    const std::uint32_t bit = ClassOf(sqlType);
    if (0 == bit)
    {
        // Zero marks a type without a class. It must not reach the callers' mask tests, where it
        // would match no row and look like an ordinary miss.
        ThrowInvalidSqlDataType(sqlType, __LINE__);
    }
    return bit;
}

bool AEUtils::IsConversionLegal(short from, short to)
{
    // The source is examined first, so an unknown source is the one reported.
    const std::uint32_t source = SqlTypeToBitMask(from);
    const std::uint32_t target = SqlTypeToBitMask(to);
    for (const AEConversionRow& row : AE_CONVERSION_TABLE)
    {
        // The first row that lists the source class decides alone; later rows with the same source
        // bit are not consulted.
        if (row.m_sources & source)
        {
            return 0 != (row.m_targets & target);
        }
    }
    // Reached when the source has a class but no row lists it; the error then names the source
    // type, not the target.
    ThrowInvalidSqlDataType(from, __LINE__);
}

Support::AutoPtr<Support::SqlTypeMetadata> AEUtils::CloneMetadata(Support::SqlTypeMetadata* source)
{
    // Type and sign are fixed at creation, and the remaining attributes are copied one by one
    // below. An attribute added to the metadata later must be copied here too, or clones will lack
    // it.
    Support::AutoPtr<Support::SqlTypeMetadata> copy(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            source->GetSqlType(), source->IsUnsigned(), Support::TDW_BUFFER_OWNED));
    copy->SetLengthOrIntervalPrecision(source->GetLengthOrIntervalPrecision());
    copy->SetScale(source->GetScale());
    copy->SetPrecision(source->GetPrecision());
    copy->SetEncoding(source->GetEncoding());
    copy->SetOctetLength(source->GetOctetLength());
    return copy;
}

void AEUtils::CopyColMetadata(DSI::IColumn* from, DSI::DSIColumnMetadata* to)
{
    // The column size is narrowed to 32 bits here, while the overload below copies a length
    // already stored in that form.
    to->m_columnLength = static_cast<std::uint32_t>(from->GetColumnSize());
    to->m_nullable = from->IsNullable();
    to->m_collatingCoercibility = from->GetCollatingCoercibility();
    to->m_collatingSequence = from->GetCollatingSequence();
}

void AEUtils::CopyColMetadata(DSI::DSIColumnMetadata* from, DSI::DSIColumnMetadata* to)
{
    to->m_columnLength = from->m_columnLength;
    to->m_nullable = from->m_nullable;
    to->m_collatingCoercibility = from->m_collatingCoercibility;
    to->m_collatingSequence = from->m_collatingSequence;
}

Support::orvex_wstring AEUtils::GetQualifier(const AEQTableName& name)
{
    Support::orvex_wstring text(L"");
    if (!name.m_catalogName.IsEmpty())
    {
        text += name.m_catalogName + DOT;
    }
    if (!name.m_schemaName.IsEmpty())
    {
        text += name.m_schemaName + DOT;
    }
    else if (!name.m_catalogName.IsEmpty())
    {
        // The empty schema place is kept, so catalog c with table t gives "c..t". With a single
        // dot, c would read as a schema.
        text += DOT;
    }
    if (!name.m_tableName.IsEmpty())
    {
        text += name.m_tableName;
    }
    return text;
}

Support::orvex_wstring AEUtils::GetQColString(const AEQColumnName& name)
{
    if (name.m_columnName.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const Support::orvex_wstring qualifier = GetQualifier(name);
    // An unqualified column is returned bare, without a leading dot; qualifier "s.t" and column a
    // give "s.t.a".
    return qualifier.IsEmpty() ? name.m_columnName : qualifier + DOT + name.m_columnName;
}

Support::orvex_wstring AEUtils::GetQColString(AEColumn* column)
{
    if (!column)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The names are gathered into one structure so that the other overload does the joining and
    // also refuses a column whose name is empty.
    AEQColumnName name;
    column->GetCatalogName(name.m_catalogName);
    column->GetSchemaName(name.m_schemaName);
    column->GetTableName(name.m_tableName);
    column->GetName(name.m_columnName);
    return GetQColString(name);
}

void AEUtils::GetColumnNames(PSParseNode* node, AEQColumnName& out)
{
    // A column reference must have exactly four children, one for each name part, even when some
    // parts were not given.
    if (4 != node->GetChildCount())
    {
        throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    Support::orvex_wstring* parts[] = {&out.m_catalogName, &out.m_schemaName, &out.m_tableName};
    for (unsigned int i = 0; i < 3; ++i)
    {
        // A part that is not an identifier counts as absent and is stored as empty, which also
        // clears whatever the caller's structure held before.
        PSParseNode* part = node->GetChild(i);
        *parts[i] = PS_DT_IDENTIFIER == part->GetDataType() ? part->ToString() : Support::orvex_wstring(L"");
    }
    // The column comes after the loop because the star case tests the table name just stored. A
    // flag without a table name, or any other kind of node, leaves the column name empty.
    PSParseNode* column = node->GetChild(3);
    if (PS_DT_IDENTIFIER == column->GetDataType())
    {
        out.m_columnName = column->ToString();
    }
    else if (PS_DT_FLAG == column->GetDataType() && !out.m_tableName.IsEmpty())
    {
        // The star of a qualified star such as t.*.
        out.m_columnName = Support::orvex_wstring(L"*");
    }
    else
    {
        out.m_columnName = Support::orvex_wstring(L"");
    }
}

// With ch as a single quote, 'ab' has length 4 and becomes Substr(1, 2), which is ab, while 'ab
// without the closing quote is returned whole. Only one pair is removed, so ''a'' becomes 'a'. The
// ends are compared as one-character strings, so ch must be exactly one character.
Support::orvex_wstring AEUtils::StripCharFromEnds(const Support::orvex_wstring& text, const Support::orvex_wstring& ch)
{
    const int length = text.GetLength();
    if (0 == length || text.Substr(0, 1) != ch)
    {
        return text;
    }
    // A lone ch would match as both opening and closing character, and the general case would then
    // ask for a substring of length -1.
    if (1 == length)
    {
        return Support::orvex_wstring(L"");
    }
    if (text.Substr(length - 1, 1) == ch)
    {
        return text.Substr(1, length - 2);
    }
    return text;
}

void AEUtils::AdjustCatalogAndSchema(DSIExtDataEngineContext* context, Support::orvex_wstring& catalog,
    Support::orvex_wstring& schema, bool useCurrentCatalog)
{
    bool hasCatalog = !catalog.IsEmpty();
    const bool catalogsSupported =
        *context->GetProperty(CATALOGS_SUPPORTED_KEY)->GetWStringValue() == Support::orvex_wstring(L"Y");
    // Both refusals come before the first assignment, which is what leaves the caller's names
    // unchanged on a throw.
    if (hasCatalog && !catalogsSupported)
    {
        throw SESqlErrorException(SESqlError(CatalogNotSupported));
    }
    // An empty schema term means that the source has no schemas. A lone qualifier, as in
    // sales.orders, arrives as the schema and is moved to the catalog, unless a catalog was also
    // given or catalogs are unsupported.
    if (!schema.IsEmpty() && context->GetProperty(SCHEMA_TERM_KEY)->GetWStringValue()->IsEmpty())
    {
        if (hasCatalog || !catalogsSupported)
        {
            throw SESqlErrorException(SESqlError(SchemaNotSupported));
        }
        catalog = schema;
        schema = Support::orvex_wstring(L"");
        // Without this update the next step could overwrite the catalog just taken from the schema
        // with the current one.
        hasCatalog = true;
    }
    if (useCurrentCatalog && !hasCatalog && catalogsSupported)
    {
        const Support::orvex_wstring& current = *context->GetProperty(CURRENT_CATALOG_KEY)->GetWStringValue();
        // With no current catalog set, the name simply stays without one.
        if (!current.IsEmpty())
        {
            catalog = current;
        }
    }
}

void AEUtils::CheckReadOnly(DSIExtDataEngineContext* context, const Support::orvex_wstring& statementName)
{
    // Only the value 1 means read-only; any other value lets the statement through.
    if (1 == context->GetProperty(READ_ONLY_KEY)->GetUInt32Value())
    {
        throw SESqlErrorException(SESqlError(InvalidOpDriverReadOnly), {statementName});
    }
}

SEComparisonType AEUtils::TranslatePTComparisonType(PSNonTerminalType type)
{
    switch (type)
    {
        case PS_NT_EQUALS_OP: return SE_COMP_EQUAL;
        case PS_NT_NOT_EQUALS_OP: return SE_COMP_NOT_EQUAL;
        case PS_NT_GREATER_THAN_OP: return SE_COMP_GREATER_THAN;
        case PS_NT_GREATER_THAN_OR_EQUALS_OP: return SE_COMP_GREATER_THAN_OR_EQUAL;
        case PS_NT_LESS_THAN_OP: return SE_COMP_LESS_THAN;
        case PS_NT_LESS_THAN_OR_EQUALS_OP: return SE_COMP_LESS_THAN_OR_EQUAL;
        // Only the six comparison operators above have a counterpart; any other parse node type is
        // refused as an invalid argument.
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

SEQuantifierType AEUtils::TranslatePTQuantifierFlag(PSFlagValue flag)
{
    switch (flag)
    {
        case PS_FLAG_ALL: return SE_QUANT_ALL;
        case PS_FLAG_ANY: return SE_QUANT_ANY;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

AENode* AEUtils::FindNextAENodeOfType(AENode* root, AENodeType type)
{
    // A null root is refused by the walker's constructor. Each call starts again from the given
    // root, so repeating it with the same arguments finds the same node, not the one after it.
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == type)
        {
            return node;
        }
    }
    return nullptr;
}

PSParseNode* AEUtils::FindNextParseNodeOfType(PSParseNode* root, PSDataType type, const Support::orvex_wstring& text)
{
    PSTreeWalker walker(root);
    while (walker.HasMore())
    {
        PSParseNode* node = walker.GetNext();
        // The text matters for identifiers only; for any other data type it is ignored and the
        // first node of that type matches.
        if (node->GetDataType() == type && (PS_DT_IDENTIFIER != type || node->ToString() == text))
        {
            return node;
        }
    }
    return nullptr;
}

bool AEUtils::IsDynamicParameter(AENode* node)
{
    if (AE_NT_PARAMETER == node->GetNodeType())
    {
        return true;
    }
    // Only one level of negation is looked through: the negation of a parameter counts, but a
    // negation of that negation does not. The child is tested for null before its type is read.
    return AE_NT_NEGATE == node->GetNodeType() && node->GetChild(0) &&
           AE_NT_PARAMETER == node->GetChild(0)->GetNodeType();
}

} // namespace SQLEngine
} // namespace Orvex
