#pragma once

#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The hooks through which a data engine replaces the engine's comparison and collation
// behaviour. Each initialize operation installs the default object, replacing the one held;
// a derived provider overrides it to install its own.
class DSIExtCustomBehaviorProvider
{
public:
    DSIExtCustomBehaviorProvider() = default;

    virtual ~DSIExtCustomBehaviorProvider();

    DSIExtCustomBehaviorProvider(const DSIExtCustomBehaviorProvider&) = delete;
    DSIExtCustomBehaviorProvider& operator=(const DSIExtCustomBehaviorProvider&) = delete;

    virtual void InitializeCellComparatorFactory();

    virtual void InitializeCollatorFactory();

    // Null until initialized.
    ICellComparatorFactory* GetCellComparatorFactory() const { return m_cellComparatorFactory.Get(); }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory.Get(); }

protected:
    Support::AutoPtr<ICellComparatorFactory> m_cellComparatorFactory;
    Support::AutoPtr<ICollatorFactory> m_collatorFactory;
};

} // namespace SQLEngine
} // namespace Orvex
