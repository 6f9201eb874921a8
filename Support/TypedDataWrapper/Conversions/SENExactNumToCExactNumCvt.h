#pragma once

#include "Support/TypedDataWrapper/ISqlToCConverter.h"

#include <sqltypes.h>

namespace Orvex
{
namespace Support
{
class SqlCTypeMetadata;
class TDWExactNumericType;

/// SQL NUMERIC or DECIMAL into the application's SQL_NUMERIC_STRUCT.
class SENExactNumToCExactNumCvt : public ISqlToCConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlCData& out_target) override;

    /// Fills the structure from io_value at the precision and scale of
    /// in_metadata; io_value is negated and rescaled in place. Dropped non-zero
    /// digits give "FractionalTrunc"; a value whose digits at the structure's
    /// scale exceed its precision, or whose magnitude needs more than 128 bits,
    /// gives "NumericValOutOfRange" and leaves a zero magnitude.
    static ConversionResult* ConvertNumeric(
        TDWExactNumericType* io_value,
        SQL_NUMERIC_STRUCT* out_structure,
        const SqlCTypeMetadata* in_metadata);
};
}
}
