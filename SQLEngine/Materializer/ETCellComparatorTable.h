#pragma once

#include "SQLEngine/Materializer/ICellComparator.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// The typed comparator of each SQL type that the engine can order.
class ETCellComparatorTable
{
public:
    // A new comparator the caller owns, or null for character types, whose comparator
    // needs the column's collator. An unknown type throws "InvalidSqlDataType" with the
    // type's name and the caller's place.
    static ICellComparator* MakeNonCharacterComparator(
        Support::SqlTypeMetadata* type, bool& isCharacter, const char* sourcePath, int line);
};

} // namespace SQLEngine
} // namespace Orvex
