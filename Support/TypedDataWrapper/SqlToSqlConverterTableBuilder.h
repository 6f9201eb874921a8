#pragma once

#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex {
namespace Support {

// Stores the builder of every supported cell of the SQL-to-SQL table, whose
// cells are all empty on entry, and leaves the others empty.
void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_TYPE_COUNT]);

} // namespace Support
} // namespace Orvex
