/*
 * Translates between Impala type ids, Impala type names and ODBC SQL types, and builds result
 * columns from them. Fixed names go through maps filled once from constant tables, while decimal
 * names, which may carry precision and scale, are recognised by their prefix. CreateColumn uses
 * the same name maps to put the Impala name on the type metadata it creates. A type with no
 * mapping ends in an ImpalaError rather than a default, and the one silent case is the parsing of
 * decimal precision and scale.
 */
#include "ImpalaODBC/ImpalaTypeUtilities.h"

#include "DSI/DSIColumnMetadata.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaTypeIdToSqlTypeTable.h"
#include "ImpalaODBC/ImpalaTypeNameToSqlTypeTable.h"
#include "ImpalaODBC/SqlTypeNameToImpalaTypeNameTable.h"
#include "ImpalaODBC/SqlTypeToImpalaTypeNameTable.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <strings.h>

#include <map>
#include <memory>

namespace Orvex {
namespace ImpalaODBC {

namespace {

// Orders names without regard to case, so two spellings such as "bigint" and "BIGINT" count as one
// key, both when the map is filled and when it is searched.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& in_left, const std::string& in_right) const
    {
        return strcasecmp(in_left.c_str(), in_right.c_str()) < 0;
    }
};

// Function-local statics: built once, safely also when two threads ask first at once.
const std::map<std::string, short, CaseInsensitiveLess>& ImpalaTypeNameToSqlTypeMap()
{
    static const std::map<std::string, short, CaseInsensitiveLess> map = [] {
        std::map<std::string, short, CaseInsensitiveLess> filled;
        for (const ImpalaTypeNameRow& row : IMPALA_TYPE_NAME_TO_SQL_TYPE)
        {
            // emplace keeps the first entry, so if two rows have names differing only in case, the
            // later one is ignored.
            filled.emplace(row.name, row.sqlType);
        }
        return filled;
    }();
    return map;
}

const std::map<short, std::string>& SqlTypeToImpalaTypeNameMap()
{
    static const std::map<short, std::string> map = [] {
        std::map<short, std::string> filled;
        for (const ImpalaTypeNameRow& row : SQL_TYPE_TO_IMPALA_TYPE_NAME)
        {
            // The key is the SQL type code, so where several rows share a code the first one's
            // name is used.
            filled.emplace(row.sqlType, row.name);
        }
        return filled;
    }();
    return map;
}

const std::map<std::string, std::string, CaseInsensitiveLess>& SqlTypeNameToImpalaTypeNameMap()
{
    static const std::map<std::string, std::string, CaseInsensitiveLess> map = [] {
        std::map<std::string, std::string, CaseInsensitiveLess> filled;
        for (const ImpalaTypeNamePair& row : SQL_TYPE_NAME_TO_IMPALA_TYPE_NAME)
        {
            filled.emplace(row.from, row.to);
        }
        return filled;
    }();
    return map;
}

// Decimal type names are recognised in lower case only, unlike the name table.
bool IsDecimal(const std::string& in_typeName)
{
    // A prefix test: "decimal" and "decimal(10,2)" both pass, "DECIMAL(10,2)" does not. The size
    // test asks for at least the seven characters compared.
    return in_typeName.size() > 6 && 0 == in_typeName.compare(0, 7, "decimal");
}

} // namespace

short ImpalaTypeUtilities::MapImpalaTypeIdToSqlType(HS2::TTypeId::type in_typeId)
{
    // User-defined and decimal types are answered before the table, which covers only ids 0 to 8.
    if (HS2::TTypeId::USER_DEFINED_TYPE == in_typeId)
    {
        return SQL_VARCHAR;
    }
    if (HS2::TTypeId::DECIMAL_TYPE == in_typeId)
    {
        return SQL_DECIMAL;
    }
    // The unsigned cast turns a negative id into a very large index, so one comparison rejects
    // both ends of the range. Id 8 gives SQL_TYPE_TIMESTAMP; an id of 9 or more, other than the
    // two above, throws.
    const unsigned int index = static_cast<unsigned int>(in_typeId);
    if (index < sizeof(IMPALA_TYPE_ID_TO_SQL_TYPE) / sizeof(IMPALA_TYPE_ID_TO_SQL_TYPE[0]))
    {
        return IMPALA_TYPE_ID_TO_SQL_TYPE[index];
    }
    throw ImpalaError("ImpalaUnsupportedType", { std::to_string(static_cast<int>(in_typeId)) });
}

short ImpalaTypeUtilities::MapImpalaTypeNameToSqlType(const std::string& in_typeName)
{
    const auto& map = ImpalaTypeNameToSqlTypeMap();
    const auto found = map.find(in_typeName);
    if (map.end() != found)
    {
        return found->second;
    }
    // Tried only after the map, because a name such as "decimal(10,2)" varies with its numbers and
    // cannot be a fixed key.
    if (IsDecimal(in_typeName))
    {
        return SQL_DECIMAL;
    }
    throw ImpalaError("ImpalaUnsupportedType", { in_typeName });
}

bool ImpalaTypeUtilities::IsImpalaType(const std::string& in_typeName)
{
    // Accepts exactly the names that MapImpalaTypeNameToSqlType can map, so the two tests must
    // change together.
    return ImpalaTypeNameToSqlTypeMap().count(in_typeName) > 0 || IsDecimal(in_typeName);
}

// Leaves both outputs as the caller set them when the name is not a decimal or lacks the expected
// parts, so the caller must give them usable values first.
void ImpalaTypeUtilities::GetDecimalPrecisionAndScale(const std::string& in_typeName, short& io_precision, short& io_scale)
{
    if (!IsDecimal(in_typeName))
    {
        return;
    }
    const Support::orvex_wstring name = FromUTF8(in_typeName);
    // Tokenize moves the position along the name and makes it negative when it runs out. For
    // "decimal(10,2)" the three calls yield "decimal", "10" and "2", so precision becomes 10 and
    // scale 2.
    int position = 0;
    name.Tokenize(position, L"(");
    if (position < 0)
    {
        return;
    }
    const Support::orvex_wstring precision = name.Tokenize(position, L",");
    if (position < 0)
    {
        return;
    }
    const Support::orvex_wstring scale = name.Tokenize(position, L")");
    if (position < 0)
    {
        return;
    }
    try
    {
        // Precision is stored before scale is converted, so a bad scale leaves a new precision
        // beside the caller's old scale.
        io_precision = Support::NumberConverter::ConvertWStringToInt16(precision, true);
        io_scale = Support::NumberConverter::ConvertWStringToInt16(scale, true);
    }
    catch (const Support::ErrorException&)
    {
        // A precision that converted stays; the name simply carries no usable scale.
    }
}

// The returned reference points into a static map, so it stays valid after the call.
const std::string& ImpalaTypeUtilities::MapSqlTypeToImpalaTypeName(short in_sqlType)
{
    const auto& map = SqlTypeToImpalaTypeNameMap();
    const auto found = map.find(in_sqlType);
    if (map.end() == found)
    {
        throw ImpalaError("ImpalaUnsupportedQuery");
    }
    return found->second;
}

const std::string& ImpalaTypeUtilities::MapSqlTypeNameToImpalaTypeName(const std::string& in_sqlTypeName)
{
    const auto& map = SqlTypeNameToImpalaTypeNameMap();
    const auto found = map.find(in_sqlTypeName);
    if (map.end() == found)
    {
        throw ImpalaError("ImpalaUnsupportedQuery");
    }
    return found->second;
}

// The string length matters only for SQL_VARCHAR, and precision and scale only for SQL_DECIMAL;
// other types ignore them.
Support::AutoPtr<DSI::DSIResultSetColumn> ImpalaTypeUtilities::CreateColumn(
    const Support::orvex_wstring& in_catalogName,
    const Support::orvex_wstring& in_schemaName,
    const Support::orvex_wstring& in_tableName,
    const std::string& in_columnName,
    short in_sqlType,
    unsigned short in_stringLength,
    short in_precision,
    short in_scale)
{
    // Both objects stay in unique_ptrs while the column is filled, because the name lookup below
    // can throw and they must then be freed.
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            in_sqlType, false, Support::TDW_BUFFER_OWNED));
    std::unique_ptr<DSI::DSIColumnMetadata> column(new DSI::DSIColumnMetadata());
    switch (in_sqlType)
    {
    case SQL_VARCHAR:
        column->m_columnLength = in_stringLength;
        type->SetLengthOrIntervalPrecision(in_stringLength);
        type->SetBufferOwnership(Support::TDW_BUFFER_ATTACHED);
        break;
    case SQL_DECIMAL:
        type->SetLengthOrIntervalPrecision(static_cast<SQLULEN>(in_precision));
        type->SetPrecision(in_precision);
        type->SetScale(in_scale);
        break;
    case SQL_TYPE_TIMESTAMP:
        type->SetPrecision(9);
        break;
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_REAL:
    case SQL_DOUBLE:
        type->SetIsUnsigned(false);
        break;
    default:
        break;
    }
    // The SQL name must be read before SetTypeName replaces it, since it is the lookup key. A type
    // whose name has no Impala counterpart throws here.
    const Support::orvex_wstring impalaName = FromUTF8(MapSqlTypeNameToImpalaTypeName(type->GetTypeName().GetAsUTF8()));
    type->SetTypeName(impalaName);
    type->SetLocalTypeName(impalaName);

    column->m_catalogName = in_catalogName;
    column->m_schemaName = in_schemaName;
    column->m_tableName = in_tableName;
    column->m_name = FromUTF8(in_columnName);
    column->m_label = column->m_name;
    // Set for each column whatever its type; the caller has no way to pass nullability in.
    column->m_nullable = DSI::DSI_NULLABLE;
    column->m_unnamed = false;
    // release() gives up both pointers to the new result column, so neither unique_ptr deletes
    // them on return.
    return Support::AutoPtr<DSI::DSIResultSetColumn>(new DSI::DSIResultSetColumn(type.release(), column.release()));
}

} // namespace ImpalaODBC
} // namespace Orvex
