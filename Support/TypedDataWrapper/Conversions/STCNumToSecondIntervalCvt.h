#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToIntervalStructCvt.h"

namespace Orvex {
namespace Support {

// An SQL integer or exact numeric into the application's SQL_C_INTERVAL_SECOND
// structure, at the leading and seconds precisions of its descriptor.
template <typename T>
class STCNumToSecondIntervalCvt : public NumToIntervalStructCvt<T, SQL_IS_SECOND>
{
};

} // namespace Support
} // namespace Orvex
