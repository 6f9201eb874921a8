/*
 * Looks up the functor and collator factories once, at construction, by going from the executor
 * context through the data-engine context to the custom behaviour provider; a null on the way
 * leaves both null, so users must check them.
 */
#include "SQLEngine/Materializer/ETMaterializer.h"

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"

namespace Orvex {
namespace SQLEngine {

ETMaterializer::ETMaterializer(DSIExtExecutorContext* context) : m_executorContext(context)
{
    DSIExtDataEngineContext* engineContext =
        (nullptr == context) ? nullptr : context->GetDataEngineContext().Get();
    DSIExtCustomBehaviorProvider* provider =
        (nullptr == engineContext) ? nullptr : engineContext->GetCustomBehaviorProvider();
    if (nullptr != provider)
    {
        m_functorFactory = provider->GetFunctorFactory();
        m_collatorFactory = provider->GetCollatorFactory();
    }
}

} // namespace SQLEngine
} // namespace Orvex
