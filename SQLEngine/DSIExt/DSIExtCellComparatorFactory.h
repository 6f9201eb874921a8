#pragma once

#include "SQLEngine/DSIExt/ICellComparatorFactory.h"

namespace Orvex {
namespace SQLEngine {

// Never answers, so the engine's own typed comparators serve.
class DSIExtCellComparatorFactory : public ICellComparatorFactory
{
public:
    ICellComparator* MakeNewCellComparator(Support::SqlTypeMetadata* type) override;
};

} // namespace SQLEngine
} // namespace Orvex
