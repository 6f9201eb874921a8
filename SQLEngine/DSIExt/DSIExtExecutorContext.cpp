/*
 * Ties an executor to its data-engine context and guards the slot for the statement being
 * materialized.
 */
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"

#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtExecutorContext.cpp";

} // namespace

DSIExtExecutorContext::DSIExtExecutorContext(
    Support::SharedPtr<DSIExtDataEngineContext> context, DSIExtQueryExecutor* executor)
    : m_dataEngineContext(std::move(context)), m_executor(executor)
{
}

Support::AutoPtr<ETMaterializer> DSIExtExecutorContext::CreateMaterializer()
{
    SE_THROW_INVALID_OPR("CreateMaterializer", SOURCE_PATH);
}

void DSIExtExecutorContext::SetCurrentlyMaterializingStatement(AEStatement* statement)
{
    // The slot must be emptied with null between statements: A, null, B is accepted, while A, B
    // raises an error, and so does setting A twice.
    if ((nullptr != statement) && (nullptr != m_currentStatement))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_currentStatement = statement;
}

} // namespace SQLEngine
} // namespace Orvex
