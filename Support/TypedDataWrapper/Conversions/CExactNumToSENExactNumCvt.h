#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"

#include <sqltypes.h>

namespace Orvex
{
namespace Support
{
class SqlTypeMetadata;
class TDWExactNumericType;

/// The application's SQL_NUMERIC_STRUCT into SQL NUMERIC or DECIMAL.
class CExactNumToSENExactNumCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override;

    /// Reads the structure's magnitude and sign into out_value with the
    /// exponent -in_scale (the structure's precision byte is not trusted, nor
    /// read). With in_metadata the value is then fitted to that type: a value
    /// that would lose fraction digits, or whose digits exceed the type's
    /// precision, gives "NumericValOutOfRange".
    static ConversionResult* ConvertNumeric(
        const SQL_NUMERIC_STRUCT* in_structure,
        short in_scale,
        TDWExactNumericType* out_value,
        const SqlTypeMetadata* in_metadata);
};
}
}
