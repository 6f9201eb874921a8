#pragma once

#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex {
namespace Support {

// Stores the builder of every supported cell of the SQL-to-C table, whose
// cells are all empty on entry, and leaves the others empty.
void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_TYPE_COUNT]);

} // namespace Support
} // namespace Orvex
