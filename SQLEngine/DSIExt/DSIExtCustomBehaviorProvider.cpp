/*
 * Supplies the default coercion handler and the default cell comparator, functor, collator and
 * column factories, and releases whatever is held at the end. Construction installs nothing, so a
 * provider is usable only after its initialize methods have run. They are virtual and called from
 * outside the constructor, which lets a derived override take effect; a call from the base
 * constructor would run the default instead.
 */
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"

namespace Orvex {
namespace SQLEngine {

// A derived provider's own members are already destroyed when this runs, so an object it installed
// here must not touch them in its destructor.
DSIExtCustomBehaviorProvider::~DSIExtCustomBehaviorProvider()
{
    // In this order: columns, collators, functors, cell comparators, coercion.
    m_columnFactory.Reset();
    m_collatorFactory.Reset();
    m_functorFactory.Reset();
    m_cellComparatorFactory.Reset();
    m_coercionHandler.Reset();
}

void DSIExtCustomBehaviorProvider::InitializeCellComparatorFactory()
{
    m_cellComparatorFactory = Support::AutoPtr<ICellComparatorFactory>(new DSIExtCellComparatorFactory());
}

void DSIExtCustomBehaviorProvider::InitializeCoercionHandler()
{
    m_coercionHandler = Support::AutoPtr<ICoercionHandler>(new DSIExtCoercionHandler());
}

void DSIExtCustomBehaviorProvider::InitializeCollatorFactory()
{
    m_collatorFactory = Support::AutoPtr<ICollatorFactory>(new DSIExtCollatorFactory());
}

// Unlike the other four hooks this one needs the engine, which it hands on to the factory
// unchecked.
void DSIExtCustomBehaviorProvider::InitializeColumnFactory(DSIExtSqlDataEngine* engine)
{
    m_columnFactory = Support::AutoPtr<IColumnFactory>(new DSIExtColumnFactory(engine));
}

void DSIExtCustomBehaviorProvider::InitializeFunctorFactory()
{
    m_functorFactory = Support::AutoPtr<IFunctorFactory>(new DSIExtFunctorFactory());
}

} // namespace SQLEngine
} // namespace Orvex
