#pragma once

#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/orvex_wstring.h"

#include <map>

namespace Orvex {
namespace Support {

// Questions about ODBC SQL type codes. The predicates and names are virtual
// so that a data source can widen them; the composite predicates go through
// the basic ones.
class SqlDataTypeUtilities
{
public:
    SqlDataTypeUtilities();
    virtual ~SqlDataTypeUtilities() = default;

    virtual bool IsAnyCharacterType(short sqlType);
    virtual bool IsApproximateNumericType(short sqlType);
    virtual bool IsBinaryType(short sqlType);
    virtual bool IsCharacterType(short sqlType);
    virtual bool IsCharacterOrBinaryType(short sqlType);
    virtual bool IsDatetimeType(short sqlType);
    virtual bool IsExactNumericType(short sqlType);
    virtual bool IsIntegerType(short sqlType);
    virtual bool IsIntervalType(short sqlType);
    virtual bool IsLOBType(short sqlType);
    virtual bool IsNumericType(short sqlType);
    virtual bool IsTimeType(short sqlType);
    virtual bool IsWideCharacterType(short sqlType);

    // Default column size; intervals as for leading precision 2, seconds 6.
    virtual unsigned int GetColumnSizeForSqlType(short sqlType, bool isUnsigned);

    // "UNKNOWN" for codes without a name.
    virtual orvex_wstring GetStringForSqlType(short sqlType);

    // Note the sense of the flag: true means signed. TDW_SQL_NOTYPE for codes
    // without a TDW type.
    TDWType GetTDWTypeForSQLType(short sqlType, bool isSigned);

    short GetVerboseTypeFromConciseType(short conciseType);

    short GetIntervalCodeFromConciseType(short conciseType);

    // Exact, case-sensitive lookup after trimming white space; 0 when unknown.
    short GetTypeForSqlTypeString(orvex_wstring name);

private:
    SqlDataTypeUtilities(const SqlDataTypeUtilities&) = delete;
    SqlDataTypeUtilities& operator=(const SqlDataTypeUtilities&) = delete;

    void InitializeSqlTypeMap();

    std::map<orvex_wstring, short> m_sqlTypeMap;
};

} // namespace Support
} // namespace Orvex

