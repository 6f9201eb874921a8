#pragma once

#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex {
namespace Support {

// Stores the builder of every supported cell of the C-to-SQL table, whose
// cells are all empty on entry, and leaves the others empty.
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_TYPE_COUNT]);

} // namespace Support
} // namespace Orvex
