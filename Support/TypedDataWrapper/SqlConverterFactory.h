#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

class IWarningListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;

// A builder makes a new converter for one pair of type descriptions.
typedef AutoPtr<ISqlToCConverter> (*SqlToCConverterBuilder)(
    const SqlTypeMetadata& source, const SqlCTypeMetadata& target);
typedef AutoPtr<ISqlToSqlConverter> (*SqlToSqlConverterBuilder)(
    const SqlTypeMetadata& source, const SqlTypeMetadata& target);
typedef AutoPtr<ICToSqlConverter> (*CToSqlConverterBuilder)(
    const SqlCTypeMetadata& source, const SqlTypeMetadata& target);

// The builder tables, [source TDW type][target TDW type]; a null cell means
// the conversion is not supported.
typedef SqlToCConverterBuilder SqlToCConverterTable[TDW_TYPE_COUNT][TDW_TYPE_COUNT];
typedef SqlToSqlConverterBuilder SqlToSqlConverterTable[TDW_TYPE_COUNT][TDW_TYPE_COUNT];
typedef CToSqlConverterBuilder CToSqlConverterTable[TDW_TYPE_COUNT][TDW_TYPE_COUNT];

// Picks the converter for a pair of holders by their TDW types: a data
// source's hook first, then the builder tables filled at construction.
class SqlConverterFactory
{
public:
    SqlConverterFactory();
    virtual ~SqlConverterFactory() = default;

    // Each throws InvalidTypeConversionException "DataConvAlgorithmNotSupported"
    // with the two type names when no converter exists. SQL_C_DEFAULT is
    // replaced by the SQL type's default C type first.
    AutoPtr<ISqlToCConverter> CreateNewSqlToCConverter(
        const SqlData& source, const SqlCData& target, IWarningListener* listener);

    AutoPtr<ICToSqlConverter> CreateNewCToSqlConverter(
        const SqlCData& source, const SqlData& target, IWarningListener* listener);

    AutoPtr<ISqlToSqlConverter> CreateNewSqlToSqlConverter(
        const SqlData& source, const SqlData& target, IWarningListener* listener);

    // Whether the table holds a converter for the pair of TDW types; codes
    // outside the tables have none.
    bool HasSqlToCConverter(TDWType sqlType, TDWType cType) const;
    bool HasCToSqlConverter(TDWType cType, TDWType sqlType) const;

protected:
    // Hooks for converters of a data source's own; a non-empty result is used
    // as it is. The listener is passed only to them.
    virtual AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(
        const SqlData& source, const SqlCData& target, IWarningListener* listener);

    virtual AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(
        const SqlCData& source, const SqlData& target, IWarningListener* listener);

    virtual AutoPtr<ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(
        const SqlData& source, const SqlData& target, IWarningListener* listener);

    // Filled once in the constructor and read-only afterwards.
    SqlToCConverterTable m_sqlToCTable;
    SqlToSqlConverterTable m_sqlToSqlTable;
    CToSqlConverterTable m_cToSqlTable;

private:
    SqlConverterFactory(const SqlConverterFactory&) = delete;
    SqlConverterFactory& operator=(const SqlConverterFactory&) = delete;
};

} // namespace Support
} // namespace Orvex
