#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToIntervalStructCvt.h"

namespace Orvex {
namespace Support {

// An SQL integer or exact numeric into the application's structure of a
// single-field kind I (SQL_IS_YEAR to SQL_IS_MINUTE): the number counts the
// kind's unit, and only the kind's field, type and sign are written.
template <typename T, SQLINTERVAL I>
class STCNumToSingleFieldIntervalCvt : public NumToIntervalStructCvt<T, I>
{
    static_assert(I <= SQL_IS_MINUTE, "SECOND has a family of its own");
};

} // namespace Support
} // namespace Orvex
