#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"

namespace Orvex {
namespace Support {

// The conversion kernels are not part of the driver yet: no cell is filled.
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*)[TDW_TYPE_COUNT])
{
}

} // namespace Support
} // namespace Orvex
