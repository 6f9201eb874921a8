#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"

#include <sql.h>

namespace Orvex {
namespace Support {

class SqlCData;

// The application's SQL_INTERVAL_STRUCT as the interval kernels write it:
// copied out and back whole, so that the bytes a kernel does not set keep
// what the application held and an unaligned bind offset is harmless.
class IntervalStructFields
{
public:
    static SQL_INTERVAL_STRUCT Load(SqlCData& target);

    // Writes the structure and records its size as the converted length.
    static void Store(SqlCData& target, const SQL_INTERVAL_STRUCT& value);

    static SQLUINTEGER& Field(SQL_INTERVAL_STRUCT& value, IntervalField field);
};

} // namespace Support
} // namespace Orvex
