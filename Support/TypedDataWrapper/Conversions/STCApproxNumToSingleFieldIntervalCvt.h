#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToIntervalStructCvt.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// An SQL float or double into the application's structure of a single-field
// kind I (SQL_IS_YEAR to SQL_IS_SECOND). A NaN has no interval value and is
// refused with nothing written.
template <typename F, SQLINTERVAL I>
class STCApproxNumToSingleFieldIntervalCvt : public NumToIntervalStructCvt<F, I>
{
    static_assert(std::is_floating_point<F>::value, "float or double");
};

} // namespace Support
} // namespace Orvex
