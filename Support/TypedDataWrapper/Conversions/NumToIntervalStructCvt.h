#pragma once

#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex {
namespace Support {

// What the families that store an SQL number of type T into the
// application's structure of the single-field kind I share.
template <typename T, SQLINTERVAL I>
class NumToIntervalStructCvt : public ISqlToCConverter
{
    static_assert((SQL_IS_YEAR <= I) && (I <= SQL_IS_SECOND), "a single-field kind");

public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return NumberToIntervalField::ConvertToCTarget<T>(source, target, I);
    }
};

} // namespace Support
} // namespace Orvex
