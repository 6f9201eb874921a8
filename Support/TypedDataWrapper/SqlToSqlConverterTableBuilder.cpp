#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"

namespace Orvex {
namespace Support {

// The conversion kernels are not part of the driver yet: no cell is filled.
void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*)[TDW_TYPE_COUNT])
{
}

} // namespace Support
} // namespace Orvex
