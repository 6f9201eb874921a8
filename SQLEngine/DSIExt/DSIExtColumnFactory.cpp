/*
 * Turns a type name and its textual parameters into a result set column. The custom hook goes
 * first; otherwise the engine's context maps the name to an SQL type code and type metadata is
 * created for it. The kind of type then decides how many parameters are accepted and which fields
 * they set. Type and column metadata stay in unique pointers until the column exists, so a refused
 * parameter frees them.
 */
#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"

#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {

bool IsTimeOrTimestamp(std::int16_t type)
{
    return (10 == type) || (92 == type) || (11 == type) || (93 == type);
}

bool IsExactNumeric(std::int16_t type)
{
    return (2 == type) || (3 == type);
}

// INTERVAL SECOND, DAY TO SECOND, HOUR TO SECOND and MINUTE TO SECOND.
bool HasSecondsPrecision(std::int16_t type)
{
    return (106 == type) || (110 == type) || (112 == type) || (113 == type);
}

[[noreturn]] void RaiseWrongParameters(const Support::orvex_wstring& typeName)
{
    throw SESqlErrorException(SESqlError(InvalidNumberTypeParameters), {typeName});
}

std::uint32_t ParseUnsigned(const Support::orvex_wstring& text)
{
    return Support::NumberConverter::ConvertWStringToUInt32(text, true);
}

std::int16_t ParseShort(const Support::orvex_wstring& text)
{
    return Support::NumberConverter::ConvertWStringToInt16(text, true);
}

} // namespace

DSI::IColumn* DSIExtColumnFactory::CreateColumn(const Support::orvex_wstring& catalogName,
    const Support::orvex_wstring& schemaName, const Support::orvex_wstring& tableName,
    const Support::orvex_wstring& columnName, const Support::orvex_wstring& typeName,
    const std::vector<Support::orvex_wstring>& typeParameters, DSI::DSINullable nullable)
{
    DSI::IColumn* custom =
        CreateCustomColumn(catalogName, schemaName, tableName, columnName, typeName, typeParameters, nullable);
    // A custom column is returned before the type name is looked up, so the hook can also serve
    // names the engine does not know.
    if (nullptr != custom)
    {
        return custom;
    }
    const std::int16_t sqlType = m_engine->GetContext()->GetSqlTypeForTypeName(typeName);
    if (0 == sqlType)
    {
        throw SESqlErrorException(SESqlError(InvalidSqlDataTypeSpecified), {typeName});
    }
    std::unique_ptr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    columnMetadata->m_catalogName = catalogName;
    columnMetadata->m_schemaName = schemaName;
    columnMetadata->m_tableName = tableName;
    columnMetadata->m_name = columnName;
    columnMetadata->m_label = columnName;
    columnMetadata->m_nullable = nullable;
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDWBufferOwnership(0)));

    const std::size_t count = typeParameters.size();
    // This limit comes first, so the branches below only have to tell one parameter from two.
    if (count > 2)
    {
        RaiseWrongParameters(typeName);
    }
    Support::SqlDataTypeUtilities& utilities = *Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    // Must stay the first case: the later branches read typeParameters[0], which an empty list
    // does not have.
    if (0 == count)
    {
        // Every kind keeps its defaults.
    }
    else if (utilities.IsAnyCharacterType(sqlType) || utilities.IsBinaryType(sqlType))
    {
        if (2 == count)
        {
            RaiseWrongParameters(typeName);
        }
        const std::uint32_t length = ParseUnsigned(typeParameters[0]);
        type->SetLengthOrIntervalPrecision(length);
        // The length is kept in both descriptions: "10" sets 10 in the type and in the column
        // metadata.
        columnMetadata->m_columnLength = length;
    }
    else if (utilities.IsIntervalType(sqlType))
    {
        // With "3" and "6", a day to second interval (110) gets leading precision 3 and seconds
        // precision 6; an interval without seconds is refused.
        if ((2 == count) && !HasSecondsPrecision(sqlType))
        {
            RaiseWrongParameters(typeName);
        }
        type->SetLengthOrIntervalPrecision(ParseUnsigned(typeParameters[0]));
        if (2 == count)
        {
            type->SetPrecision(ParseShort(typeParameters[1]));
        }
    }
    else if (IsTimeOrTimestamp(sqlType))
    {
        if (2 == count)
        {
            RaiseWrongParameters(typeName);
        }
        type->SetPrecision(ParseShort(typeParameters[0]));
    }
    else if (IsExactNumeric(sqlType))
    {
        // For "10" and "2" the scale becomes 2 and the precision 10; a lone "10" leaves the scale
        // at its default.
        if (2 == count)
        {
            type->SetScale(ParseShort(typeParameters[1]));
        }
        type->SetPrecision(ParseShort(typeParameters[0]));
    }
    else
    {
        // Types outside the kinds above take no parameters, so even one is refused.
        RaiseWrongParameters(typeName);
    }
    DSI::IColumn* column = new DSI::DSIResultSetColumn(type.get(), columnMetadata.get());
    // Ownership is given up only once the column exists; releasing earlier would leak both if the
    // allocation failed.
    type.release();
    columnMetadata.release();
    return column;
}

DSI::IColumn* DSIExtColumnFactory::CreateCustomColumn(const Support::orvex_wstring&, const Support::orvex_wstring&,
    const Support::orvex_wstring&, const Support::orvex_wstring&, const Support::orvex_wstring&,
    const std::vector<Support::orvex_wstring>&, DSI::DSINullable)
{
    return nullptr;
}

} // namespace SQLEngine
} // namespace Orvex
