#pragma once

#include <sql.h>

#include <cstdint>

namespace Orvex
{
namespace Support
{
class ICToSqlConverter;
class SqlCData;
class SqlTypeMetadata;
}
namespace ODBC
{
class DataParamSource;
class DiagManager;

// Converting one bound input value into its parameter's SQL value holder,
// for the parameter sets and for data sent at execution time.
class ParamValueConverter
{
public:
    // The byte length of the value, or SQL_NTS when it is to be measured up
    // to its terminator; HY090 for a length that cannot describe the data.
    static SQLLEN GetLengthOfSourceData(
        const void* data, const SQLLEN* length, std::uint32_t set, std::uint16_t parameter);

    // Fills the source's value from `value` (null, default or converted);
    // conversion outcomes are reported with the set as row and the parameter
    // as column.
    static void ConvertInputParamValue(
        const SQLLEN* length,
        const SQLLEN* indicator,
        Support::SqlCData* value,
        std::uint32_t set,
        std::uint16_t parameter,
        DataParamSource* source,
        DiagManager* diag,
        Support::ICToSqlConverter* converter);

    // SQL_C_DEFAULT as the default C type of the parameter's SQL type.
    static SQLSMALLINT ResolveCType(SQLSMALLINT cType, const Support::SqlTypeMetadata& parameter);

    ParamValueConverter() = delete;
};
}
}
