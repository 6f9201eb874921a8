#pragma once

#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/DSIExt/IColumnFactory.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// The hooks through which a data engine replaces the engine's coercion, comparison, functor,
// collation and column behaviour. Each initialize operation installs the default object,
// replacing the one held; a derived provider overrides it to install its own.
class DSIExtCustomBehaviorProvider
{
public:
    DSIExtCustomBehaviorProvider() = default;

    virtual ~DSIExtCustomBehaviorProvider();

    DSIExtCustomBehaviorProvider(const DSIExtCustomBehaviorProvider&) = delete;
    DSIExtCustomBehaviorProvider& operator=(const DSIExtCustomBehaviorProvider&) = delete;

    virtual void InitializeCellComparatorFactory();

    virtual void InitializeCoercionHandler();

    virtual void InitializeCollatorFactory();

    // The engine is not owned; the column factory asks its context for type names.
    virtual void InitializeColumnFactory(DSIExtSqlDataEngine* engine);

    virtual void InitializeFunctorFactory();

    // Null until initialized.
    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler.Get(); }
    ICellComparatorFactory* GetCellComparatorFactory() const { return m_cellComparatorFactory.Get(); }
    IFunctorFactory* GetFunctorFactory() const { return m_functorFactory.Get(); }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory.Get(); }
    IColumnFactory* GetColumnFactory() const { return m_columnFactory.Get(); }

protected:
    Support::AutoPtr<ICoercionHandler> m_coercionHandler;
    Support::AutoPtr<ICellComparatorFactory> m_cellComparatorFactory;
    Support::AutoPtr<IFunctorFactory> m_functorFactory;
    Support::AutoPtr<ICollatorFactory> m_collatorFactory;
    Support::AutoPtr<IColumnFactory> m_columnFactory;
};

} // namespace SQLEngine
} // namespace Orvex
