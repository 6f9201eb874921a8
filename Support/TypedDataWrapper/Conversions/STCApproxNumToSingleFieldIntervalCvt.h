#pragma once

#include "Support/TypedDataWrapper/Conversions/NumberToIntervalField.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// An SQL float or double into the application's structure of a single-field
// kind I (SQL_IS_YEAR to SQL_IS_SECOND). A NaN has no interval value and is
// refused with nothing written.
template <typename F, SQLINTERVAL I>
class STCApproxNumToSingleFieldIntervalCvt : public ISqlToCConverter
{
    static_assert(std::is_floating_point<F>::value, "float or double");
    static_assert((SQL_IS_YEAR <= I) && (I <= SQL_IS_SECOND), "a single-field kind");

public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return NumberToIntervalField::ConvertToCTarget<F>(source, target, I);
    }
};

} // namespace Support
} // namespace Orvex
