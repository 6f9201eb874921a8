#pragma once

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class ICellComparator;

// Lets a data engine supply its own comparator for a column type.
class ICellComparatorFactory
{
public:
    virtual ~ICellComparatorFactory() {}

    // A new comparator the caller owns, or null to let the caller choose its own.
    virtual ICellComparator* MakeNewCellComparator(Support::SqlTypeMetadata* type) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
