#pragma once

#include "DSI/DSIResultSetColumn.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include "TCLIService_types.h"

#include <string>

namespace Orvex {
namespace ImpalaODBC {

// Translates between the server's types and ODBC SQL types, and describes result
// columns. The tables behind it are built once at load time and only read afterwards.
class ImpalaTypeUtilities
{
public:
    ImpalaTypeUtilities() = delete;

    // Throws "ImpalaUnsupportedType" [id] for a type the driver does not serve.
    static short MapImpalaTypeIdToSqlType(HS2::TTypeId::type in_typeId);

    // Throws "ImpalaUnsupportedType" [name] for a name the driver does not serve.
    static short MapImpalaTypeNameToSqlType(const std::string& in_typeName);

    static bool IsImpalaType(const std::string& in_typeName);

    // Leaves the two values as they are when the name does not carry them.
    static void GetDecimalPrecisionAndScale(const std::string& in_typeName, short& io_precision, short& io_scale);

    // Throw "ImpalaUnsupportedQuery" for a type with no Impala name.
    static const std::string& MapSqlTypeToImpalaTypeName(short in_sqlType);

    static const std::string& MapSqlTypeNameToImpalaTypeName(const std::string& in_sqlTypeName);

    static Support::AutoPtr<DSI::DSIResultSetColumn> CreateColumn(
        const Support::orvex_wstring& in_catalogName,
        const Support::orvex_wstring& in_schemaName,
        const Support::orvex_wstring& in_tableName,
        const std::string& in_columnName,
        short in_sqlType,
        unsigned short in_stringLength,
        short in_precision,
        short in_scale);
};

} // namespace ImpalaODBC
} // namespace Orvex
