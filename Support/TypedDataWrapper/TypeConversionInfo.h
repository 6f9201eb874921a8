#pragma once

#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/orvex_wstring.h"

#include <map>

namespace Orvex {
namespace Support {

// The fixed tables between the ODBC type codes and the internal TDW types.
// One instance, built at library load and read-only afterwards.
class TypeConversionInfo
{
public:
    // The two code maps cover the ODBC codes -28 to 113; entry i is code i - 28.
    static constexpr short MAP_FIRST_CODE = -28;
    static constexpr short MAP_LAST_CODE = 113;
    static constexpr int MAP_SIZE = MAP_LAST_CODE - MAP_FIRST_CODE + 1;

    typedef TDWType CodeMap[MAP_SIZE];

    static TypeConversionInfo s_instance;

    TypeConversionInfo();

    bool IsSupportedSQLType(short sqlType) const;

    bool IsSupportedCType(short cType) const;

    bool IsSqlType(TDWType type) const;

    short GetSqlTypeForTDWType(TDWType type) const;

    orvex_wstring GetStringForTDWType(TDWType type) const;

    // Throws InvalidArgumentException for anything but an SQL type 38..77.
    TDWType GetCDefaultType(TDWType sqlType) const;

    // Whether a parameter bound as `cType` can be sent as `sqlType`: always
    // for SQL_C_DEFAULT, else exactly when the process's converter factory
    // holds a C-to-SQL converter for the pair. Throws "InvalidParamSqlDataType"
    // for an SQL type of SQL_C_DEFAULT, and "TDWTypeNotFoundForCType" or
    // "TDWTypeNotFoundForSqlType" for a code without a TDW type.
    bool CanConvertCToSql(short cType, short sqlType) const;

    // Whether a column of `sqlType` can be fetched as `cType`: always for
    // SQL_C_DEFAULT, else exactly when the factory holds an SQL-to-C
    // converter for the pair. Throws as CanConvertCToSql for unknown codes.
    bool CanConvertSqlToC(short sqlType, short cType) const;

    // The raw maps, indexed by code - MAP_FIRST_CODE; TDW_SQL_NOTYPE marks an
    // unsupported code.
    const CodeMap& GetSqlTypeMap() const { return m_sqlTypeMap; }

    const CodeMap& GetCTypeMap() const { return m_cTypeMap; }

private:
    TypeConversionInfo(const TypeConversionInfo&) = delete;
    TypeConversionInfo& operator=(const TypeConversionInfo&) = delete;

    CodeMap m_sqlTypeMap;
    CodeMap m_cTypeMap;
    std::map<TDWType, TDWType> m_defaultTypeMap;
};

} // namespace Support
} // namespace Orvex

