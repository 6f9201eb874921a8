#pragma once

#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex {
namespace Support {

// An SQL integer or exact numeric into the application's structure of a
// single-field kind I (SQL_IS_YEAR to SQL_IS_MINUTE): the number counts the
// kind's unit, and only the kind's field, type and sign are written.
template <typename T, SQLINTERVAL I>
class STCNumToSingleFieldIntervalCvt : public ISqlToCConverter
{
    static_assert((SQL_IS_YEAR <= I) && (I <= SQL_IS_MINUTE), "a single-field kind without seconds");

public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return NumberToIntervalField::ConvertToCTarget<T>(source, target, I);
    }
};

} // namespace Support
} // namespace Orvex
