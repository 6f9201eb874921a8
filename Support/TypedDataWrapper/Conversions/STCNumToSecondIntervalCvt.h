#pragma once

#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex {
namespace Support {

// An SQL integer or exact numeric into the application's SQL_C_INTERVAL_SECOND
// structure, at the leading and seconds precisions of its descriptor.
template <typename T>
class STCNumToSecondIntervalCvt : public ISqlToCConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return NumberToIntervalField::ConvertToCTarget<T>(source, target, SQL_IS_SECOND);
    }
};

} // namespace Support
} // namespace Orvex
