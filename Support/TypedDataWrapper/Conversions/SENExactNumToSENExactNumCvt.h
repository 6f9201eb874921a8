#pragma once

#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex
{
namespace Support
{
class SqlTypeMetadata;
class TDWExactNumericType;

/// SQL NUMERIC or DECIMAL into SQL NUMERIC or DECIMAL, brought to the
/// target's scale and checked against its precision.
class SENExactNumToSENExactNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& in_source, SqlData& out_target) override;

    /// Copies in_value into out_value and fits the copy to the precision and
    /// scale of in_metadata. Surplus fraction digits are cut toward zero
    /// ("FractionalTrunc"); a value whose digits at the target scale exceed the
    /// target precision gives "NumericValOutOfRange", whatever precision the
    /// source was declared with. in_value is only read.
    static ConversionResult* ConvertNumeric(
        const TDWExactNumericType* in_value,
        TDWExactNumericType* out_value,
        const SqlTypeMetadata* in_metadata);
};
}
}
