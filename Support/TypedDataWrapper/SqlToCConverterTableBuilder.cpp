#include "Support/TypedDataWrapper/SqlToCConverterTableBuilder.h"

namespace Orvex {
namespace Support {

// The conversion kernels are not part of the driver yet: no cell is filled.
void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*)[TDW_TYPE_COUNT])
{
}

} // namespace Support
} // namespace Orvex
