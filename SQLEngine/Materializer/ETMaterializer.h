#pragma once

namespace Orvex {
namespace SQLEngine {

class AEStatement;
class DSIExtExecutorContext;
class ETStatement;
class ICollatorFactory;
class IFunctorFactory;

// Builds the execution tree of an optimized, validated algebraic statement.
class ETMaterializer
{
public:
    // The context is not owned; the factories come from its data-engine context's custom
    // behaviour, and are null when it has none.
    explicit ETMaterializer(DSIExtExecutorContext* context);

    virtual ~ETMaterializer() = default;

    // The root of the new tree, which the caller takes over. The statement records its
    // materialized parameters.
    virtual ETStatement* Materialize(AEStatement* statement) = 0;

    DSIExtExecutorContext* GetExecutorContext() const { return m_executorContext; }
    IFunctorFactory* GetFunctorFactory() const { return m_functorFactory; }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory; }

private:
    DSIExtExecutorContext* m_executorContext;
    IFunctorFactory* m_functorFactory = nullptr;
    ICollatorFactory* m_collatorFactory = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
