#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"

namespace Orvex {
namespace SQLEngine {

DSIExtCustomBehaviorProvider::~DSIExtCustomBehaviorProvider()
{
    // The collator factory goes before the cell comparator factory.
    m_collatorFactory.Reset();
    m_cellComparatorFactory.Reset();
}

void DSIExtCustomBehaviorProvider::InitializeCellComparatorFactory()
{
    m_cellComparatorFactory = Support::AutoPtr<ICellComparatorFactory>(new DSIExtCellComparatorFactory());
}

void DSIExtCustomBehaviorProvider::InitializeCollatorFactory()
{
    m_collatorFactory = Support::AutoPtr<ICollatorFactory>(new DSIExtCollatorFactory());
}

} // namespace SQLEngine
} // namespace Orvex
