/*
 * Declines every type by returning null, without looking at the metadata given.
 */
#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"

namespace Orvex {
namespace SQLEngine {

ICellComparator* DSIExtCellComparatorFactory::MakeNewCellComparator(Support::SqlTypeMetadata*)
{
    return nullptr;
}

} // namespace SQLEngine
} // namespace Orvex
