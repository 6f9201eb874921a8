/*
 * Translates ODBC type codes into TDW types and answers whether a conversion between two codes
 * exists. The constructor spreads the constant table rows into two arrays indexed by type code and
 * a map of default C types, and the queries only read them. The CanConvert methods turn both codes
 * into TDW types, throwing for an unknown one, and then ask the converter factory of the process.
 * That factory must be installed in its singleton slot before they are called, and the error paths
 * also use the type utilities singletons.
 */
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"
#include "Support/TypedDataWrapper/TypeConversionInfoTables.h"

namespace Orvex {
namespace Support {

namespace Tables = TypeConversionInfoTables;

// The table needs a row for TDW_SQL_NOTYPE too, because GetStringForTDWType accepts that value as
// an index.
static_assert(sizeof(Tables::TDW_TYPES) / sizeof(Tables::TDW_TYPES[0]) == TDW_SQL_NOTYPE + 1,
              "one row per TDW type");

namespace {

// Runs at compile time, so a row added out of step with the enum stops the build instead of
// shifting the lookups behind it.
constexpr bool RowsInCodeOrder()
{
    for (int i = 0; i <= TDW_SQL_NOTYPE; ++i)
    {
        if (Tables::TDW_TYPES[i].type != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(RowsInCodeOrder(), "rows are indexed by their TDW type");

template <std::size_t N>
void FillCodeMap(TypeConversionInfo::CodeMap& map, const Tables::CodeMapRow (&rows)[N])
{
    // The presetting must come first: a code without a row has to read as unsupported.
    for (TDWType& entry : map)
    {
        entry = TDW_SQL_NOTYPE;
    }
    for (const Tables::CodeMapRow& row : rows)
    {
        // There is no range check here, so a row's code must lie within the map's range. Code -28
        // lands in entry 0 and code 12 in entry 40; of two rows with the same code, the later
        // wins.
        map[row.code - TypeConversionInfo::MAP_FIRST_CODE] = row.type;
    }
}

} // namespace

TypeConversionInfo TypeConversionInfo::s_instance;

TypeConversionInfo::TypeConversionInfo()
{
    FillCodeMap(m_sqlTypeMap, Tables::SQL_TYPE_MAP);
    FillCodeMap(m_cTypeMap, Tables::C_TYPE_MAP);
    for (const Tables::TDWTypeRow& row : Tables::TDW_TYPES)
    {
        // C types and TDW_SQL_NOTYPE get no default, which is what makes GetCDefaultType throw for
        // them.
        if (TDW_FIRST_SQL_TYPE <= row.type && row.type < TDW_SQL_NOTYPE)
        {
            m_defaultTypeMap.emplace(row.type, row.defaultCType);
        }
    }
}

bool TypeConversionInfo::IsSupportedSQLType(short sqlType) const
{
    // Codes below -11 are unsupported whatever the map holds.
    return -11 <= sqlType && sqlType <= MAP_LAST_CODE &&
           m_sqlTypeMap[sqlType - MAP_FIRST_CODE] != TDW_SQL_NOTYPE;
}

bool TypeConversionInfo::IsSupportedCType(short cType) const
{
    return MAP_FIRST_CODE <= cType && cType <= MAP_LAST_CODE &&
           m_cTypeMap[cType - MAP_FIRST_CODE] != TDW_SQL_NOTYPE;
}

bool TypeConversionInfo::IsSqlType(TDWType type) const
{
    return type > TDW_SQL_C_UNNAMED;
}

short TypeConversionInfo::GetSqlTypeForTDWType(TDWType type) const
{
    if (type < 0 || type >= TDW_SQL_NOTYPE)
    {
        return 0;
    }
    return Tables::TDW_TYPES[type].odbcCode;
}

orvex_wstring TypeConversionInfo::GetStringForTDWType(TDWType type) const
{
    // Unlike GetSqlTypeForTDWType, this lets TDW_SQL_NOTYPE through, since its row supplies a
    // name.
    if (type < 0 || type > TDW_SQL_NOTYPE)
    {
        return orvex_wstring(L"UNKNOWN");
    }
    return orvex_wstring(Tables::TDW_TYPES[type].name);
}

TDWType TypeConversionInfo::GetCDefaultType(TDWType sqlType) const
{
    // A find, not operator[], so that an unknown type throws rather than adding an entry to the
    // map.
    std::map<TDWType, TDWType>::const_iterator found = m_defaultTypeMap.find(sqlType);
    if (found == m_defaultTypeMap.end())
    {
        ORVEX_THROW_INVALID_ARG_PARAM("in_srcTDWType", "TypedDataWrapper/TypeConversionInfo");
    }
    return found->second;
}

namespace {

constexpr short C_DEFAULT = 99;
const char* const SOURCE_PATH = "TypedDataWrapper/TypeConversionInfo";

TDWType Mapped(const TypeConversionInfo::CodeMap& map, short code)
{
    return TypeConversionInfo::MAP_FIRST_CODE <= code && code <= TypeConversionInfo::MAP_LAST_CODE
               ? map[code - TypeConversionInfo::MAP_FIRST_CODE]
               : TDW_SQL_NOTYPE;
}

TDWType SqlTDWType(const TypeConversionInfo& info, short sqlType)
{
    // The support test comes first because the raw map also covers codes -28 to -12, which are
    // refused as SQL types.
    const TDWType type = info.IsSupportedSQLType(sqlType) ? Mapped(info.GetSqlTypeMap(), sqlType) : TDW_SQL_NOTYPE;
    if (TDW_SQL_NOTYPE == type)
    {
        TDWErrorUtilities::ThrowTDWTypeNotFoundForSqlType(
            SingletonWrapperT<SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType), sqlType);
    }
    return type;
}

TDWType CTDWType(const TypeConversionInfo& info, short cType)
{
    const TDWType type = Mapped(info.GetCTypeMap(), cType);
    if (TDW_SQL_NOTYPE == type)
    {
        TDWErrorUtilities::ThrowTDWTypeNotFoundForCType(
            SingletonWrapperT<SqlCDataTypeUtilities>::s_instance->GetStringForCType(cType), cType);
    }
    return type;
}

const SqlConverterFactory& Factory()
{
    // The slot is read on each call, so a factory installed later is picked up without further
    // steps.
    const SqlConverterFactory* factory = SingletonWrapperT<SqlConverterFactory>::s_instance;
    if (nullptr == factory)
    {
        ORVEX_THROW_INVALID_OPR("CanConvert", SOURCE_PATH);
    }
    return *factory;
}

} // namespace

bool TypeConversionInfo::CanConvertCToSql(short cType, short sqlType) const
{
    // This test precedes both lookups, so SQL_C_DEFAULT gives true even with an SQL type that
    // would otherwise throw.
    if (C_DEFAULT == cType)
    {
        return true;
    }
    if (C_DEFAULT == sqlType)
    {
        TDWErrorUtilities::ThrowInvalidParamSqlDataType(sqlType);
    }
    // The C code is resolved first here, so it is the one reported when both codes are unknown;
    // CanConvertSqlToC reports the SQL code.
    const TDWType cCode = CTDWType(*this, cType);
    const TDWType sqlCode = SqlTDWType(*this, sqlType);
    return Factory().HasCToSqlConverter(cCode, sqlCode);
}

bool TypeConversionInfo::CanConvertSqlToC(short sqlType, short cType) const
{
    if (C_DEFAULT == cType)
    {
        return true;
    }
    const TDWType sqlCode = SqlTDWType(*this, sqlType);
    const TDWType cCode = CTDWType(*this, cType);
    return Factory().HasSqlToCConverter(sqlCode, cCode);
}

} // namespace Support
} // namespace Orvex
