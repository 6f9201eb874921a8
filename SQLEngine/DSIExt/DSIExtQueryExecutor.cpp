/*
 * Runs a list of prepared statements once per parameter set, through one ETResultFactory per
 * statement. PrepareResults comes first: it builds the factories and the descriptive results that
 * GetResults hands out until a run completes. Values pushed in pieces gather in the cache by set
 * and parameter number, FinalizePushedParamData joins them, and Execute passes them to the
 * factories and leaves the cache to be emptied. The cancel flag in the executor context ties these
 * steps together: it is tested when the cache is borrowed and again before each set.
 */
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

#include "DSI/IParameterManager.h"
#include "DSI/IParameterSet.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "DSI/IParameterSource.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtPushedParamJoiner.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETResults.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExt/DSIExtQueryExecutor";

using Sources = std::vector<DSI::IParameterSource*>;

[[noreturn]] void RaiseCanceled()
{
    throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
}

// Empties `sources` and fills it with the current set's; true when one of them was bound anew.
bool FetchSources(DSI::IParameterSetIter* iterator, Sources& sources)
{
    iterator->GetParameterSet()->GetParamSources(sources);
    bool bindingsChanged = false;
    for (DSI::IParameterSource* source : sources)
    {
        // The call stands on the left of the || so that every source is asked, even after one has
        // already reported a change.
        bindingsChanged = source->HasBindingChanged() || bindingsChanged;
    }
    return bindingsChanged;
}

// A length past the 32 bits of a parameter description reads as the largest one, not as its
// low bits.
std::uint32_t DescribedLength(SQLULEN length)
{
    // With a 64-bit SQLULEN, a plain cast would turn 5000000000 into 705032704; here it becomes
    // 4294967295.
    return static_cast<std::uint32_t>(std::min<SQLULEN>(length, std::numeric_limits<std::uint32_t>::max()));
}

// The error being handled; what is not an engine error is reported as a general one.
Support::ErrorException CurrentFailure()
{
    // Rethrows the active exception to find its type, so this may only be called from inside a
    // catch block; elsewhere the bare throw would end the process.
    try
    {
        throw;
    }
    catch (const Support::ErrorException& error)
    {
        return error;
    }
    catch (...)
    {
        return Support::ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "GenErr", -1, -1);
    }
}

// A failed later set ends the run as a warning on that set.
void PostSetFailure(Support::IWarningListener* listener, Support::ErrorException error, std::uint32_t set)
{
    error.SetRowNumber(static_cast<std::int32_t>(set));
    // Without a listener the failure shows only in the status the caller has set for that
    // parameter set.
    if (nullptr != listener)
    {
        listener->PostWarning(error, Support::DIAG_01000);
    }
}

} // namespace

DSIExtQueryExecutor::DSIExtQueryExecutor(Support::AutoPtr<AEStatements> statements,
    Support::SharedPtr<DSIExtDataEngineContext> context, Support::ILogger* log)
    : m_statements(std::move(statements)), m_log(log)
{
    if (m_statements.IsNull() || (nullptr == context.Get()))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_context.Attach(new DSIExtExecutorContext(context, this));
    DSIExtSqlDataEngine* engine = context->GetDataEngine();
    // Without a data engine both objects stay null, and the context is handed null pointers below.
    if (nullptr != engine)
    {
        m_operationHandlerFactory = engine->CreateOperationHandlerFactory();
        m_passdownInformation = engine->CreatePassdownInformation();
    }
    // The context receives plain pointers; ownership stays with the members of this executor.
    m_context->SetOperationHandlerFactory(m_operationHandlerFactory.Get());
    m_context->SetPassdownInformation(m_passdownInformation.Get());
}

DSIExtQueryExecutor::~DSIExtQueryExecutor() = default;

void DSIExtQueryExecutor::CancelExecute()
{
    // The flag and the clear change under the lock that GetParameterCacheReference also takes. A
    // borrower therefore either sees the flag and raises, or already holds its reference, in which
    // case the clear waits for it.
    Support::CriticalSectionLock lock(m_section);
    m_context->SetIsCanceled(true);
    m_cacheManager.ClearCache();
}

void DSIExtQueryExecutor::ClearCancel()
{
    // Lowers only the flag. Pieces dropped by the cancel do not come back, so their values have to
    // be pushed again before a new run.
    m_context->SetIsCanceled(false);
}

void DSIExtQueryExecutor::PopulateParameters(DSI::IParameterManager* manager)
{
    for (AEParameter* registered : m_context->GetDataEngineContext()->GetNonDefaultParameters())
    {
        // Holds a reference to the parameter while it is being described.
        const Support::SharedPtr<AEParameter> parameter(registered);
        const Support::SqlTypeMetadata* metadata = parameter->GetMetadata();
        DSI::IParameterSource* source = manager->RegisterParameter(parameter->GetIndex());
        // For an unnamed parameter the source's name and unnamed flag are left as
        // RegisterParameter delivered them.
        if (!parameter->IsUnnamed())
        {
            Support::orvex_wstring name;
            parameter->GetName(name);
            source->SetName(name);
            source->SetUnnamed(false);
        }
        source->SetSQLType(metadata->GetSqlType());
        source->SetUnsigned(metadata->IsUnsigned());
        source->SetParameterType(parameter->GetParameterType());
        source->SetLength(DescribedLength(metadata->GetLengthOrIntervalPrecision()));
        source->SetPrecision(metadata->GetPrecision());
        source->SetScale(metadata->GetScale());
        source->SetNullable(parameter->GetNullable());
    }
}

void DSIExtQueryExecutor::PushParamData(unsigned int parameterSet, DSI::IParameterSource* source)
{
    // Borrowed before anything is copied, so a canceled executor raises without touching the
    // source's data.
    DSIExtParameterCacheManager::ParameterCacheReference reference = GetParameterCacheReference();
    PushedParamData piece;
    piece.m_sqlType = source->GetSqlType();
    std::uint32_t length = 0;
    const void* data = source->GetInputData(length);
    // A null pointer gives a piece without m_data. A non-null pointer with length 0 still gets an
    // allocation, which is never null, so an empty value stays distinct from one without data.
    if (nullptr != data)
    {
        piece.m_length = length;
        piece.m_data.reset(new unsigned char[length]);
        std::memcpy(piece.m_data.get(), data, length);
    }
    // The subscripts create the set and parameter entries on the first push. Later pushes append,
    // so the order of the calls becomes the order of the bytes after joining.
    reference.GetParameterCache()[parameterSet][source->GetParameterNumber()].push_back(std::move(piece));
}

void DSIExtQueryExecutor::FinalizePushedParamData()
{
    // Belongs after the last push and before Execute, which hands the factories whatever the cache
    // holds without joining it. A piece pushed after this call would stand beside the joined value
    // as a second one.
    DSIExtParameterCacheManager::ParameterCacheReference reference = GetParameterCacheReference();
    DSIExtPushedParamJoiner::JoinAll(reference.GetParameterCache());
}

void DSIExtQueryExecutor::Execute(Support::IWarningListener* listener, DSI::IParameterSetIter* input,
    DSI::IParameterSetIter* output, DSI::IParameterSetStatusSet* statusSet)
{
    // The reference keeps the pieces for every set; the clear asked for here happens when
    // it goes.
    DSIExtParameterCacheManager::ParameterCacheReference reference = GetParameterCacheReference();
    // Dropped before the run, so that if the run raises, GetResults falls back to the prepared
    // results instead of showing those of an earlier execution.
    m_executedResults.Reset();
    m_cacheManager.ClearCache();
    m_context->SetWarningListener(listener);
    RunParameterSets(listener, input, output, statusSet, reference.GetParameterCache());

    // Collected in a local object and moved to the member as the last step. An exception while
    // gathering thus leaves no half-filled results behind. This point is also reached when a later
    // set failed, since that only ends the run.
    Support::AutoPtr<ETResults> executed(new ETResults());
    for (ETResultFactory* factory : m_factories)
    {
        executed->AddResults(factory->GetResults());
    }
    executed->Reset();
    m_executedResults = std::move(executed);
}

void DSIExtQueryExecutor::RunParameterSets(Support::IWarningListener* listener, DSI::IParameterSetIter* input,
    DSI::IParameterSetIter* output, DSI::IParameterSetStatusSet* statusSet,
    DSIExtParameterCacheManager::ParameterCache& cache)
{
    const std::uint32_t setCount = input->GetParameterSetCount();
    // `set` counts the sets run; `number` is the running set's own number, which the
    // statuses, the pushed pieces and a warning's row go by. They differ once the
    // application ignores a set.
    std::uint32_t set = 1;
    // Starts at 1 so that a failure in the first Next or FetchSources, before any number has been
    // read, still has a set to be reported on.
    std::uint32_t number = 1;
    try
    {
        // Both iterators start before their first set and are then advanced in step, so inputs and
        // outputs belong to the same set.
        input->Next();
        output->Next();
        Sources inputs;
        Sources outputs;
        const bool inputsChanged = FetchSources(input, inputs);
        // FetchSources is the left operand because it also fills `outputs`; behind inputsChanged
        // it would be skipped whenever an input had been bound anew.
        const bool bindingsChanged = FetchSources(output, outputs) || inputsChanged;
        for (; set <= setCount; ++set)
        {
            // If the second set to run carries number 3, `set` is 2 while the pieces are looked up
            // under 3 and a failure is reported on row 3.
            number = input->GetParameterSetIndex();
            // Raised inside the try, so a cancel is treated like any other failure: before the
            // first set it reaches the caller, before a later one it becomes a warning and ends
            // the run.
            if (m_context->IsCanceled().load())
            {
                RaiseCanceled();
            }
            // The first set's sources were fetched ahead of the loop, because the factories need
            // bindingsChanged when they are reset. For later sets the answer about bindings is not
            // used.
            if (1 < set)
            {
                FetchSources(input, inputs);
                FetchSources(output, outputs);
            }
            auto pushed = cache.find(number);
            // Null tells the factories that no value was pushed for this set.
            const ETResultFactory::PushedParameters* setPieces = (cache.end() == pushed) ? nullptr : &pushed->second;
            for (ETResultFactory* factory : m_factories)
            {
                // Each factory is reset once per run, just before its own first execution. The
                // second statement is therefore reset only after the first statement has run for
                // the first set.
                if (1 == set)
                {
                    factory->Reset(setCount, bindingsChanged);
                }
                factory->ExecuteCurrentParameterSet(inputs, outputs, setPieces);
            }
            statusSet->SetStatus(number, DSI::DSI_PARAM_SUCCESS);
            input->Next();
            output->Next();
        }
    }
    catch (...)
    {
        // The sets after this one are not run and get no status here.
        statusSet->SetStatus(number, DSI::DSI_PARAM_ERROR);
        // Decided by the count of sets run, not by the set's number: while `set` is 1 no earlier
        // set has completed whose results could be kept.
        if (1 == set)
        {
            ResetPreparedResults();
            throw;
        }
        PostSetFailure(listener, CurrentFailure(), number);
    }
}

void DSIExtQueryExecutor::ResetPreparedResults()
{
    if (!m_preparedResults.IsNull())
    {
        m_preparedResults->Reset();
    }
}

DSI::IResults* DSIExtQueryExecutor::GetResults()
{
    return m_executedResults.IsNull() ? static_cast<DSI::IResults*>(m_preparedResults.Get()) : m_executedResults.Get();
}

std::uint16_t DSIExtQueryExecutor::GetNumParams()
{
    // -1 stands for not counted yet. The first call stores the count, and later calls return it
    // without asking the context again.
    if (m_numParams < 0)
    {
        m_numParams = static_cast<std::int32_t>(m_context->GetDataEngineContext()->GetNonDefaultParameters().size());
    }
    return static_cast<std::uint16_t>(m_numParams);
}

void DSIExtQueryExecutor::PrepareResults()
{
    // A second call starts over, so no statement gets two factories.
    const unsigned int count = m_statements->GetCount();
    m_factories.DeleteClear();
    // Reserved up front so that push_back need not allocate after Detach has given up ownership of
    // a new factory.
    m_factories.reserve(count);
    if (m_preparedResults.IsNull())
    {
        m_preparedResults.Attach(new ETResults());
    }
    m_preparedResults->Clear();
    for (unsigned int index = 0; index < count; ++index)
    {
        m_factories.push_back(ETResultFactory::Create(m_statements->GetStatement(index), m_context.Get()).Detach());
        m_preparedResults->AddResults(m_factories[m_factories.size() - 1]->CreateResultsForMetadata());
    }
}

DSIExtParameterCacheManager::ParameterCacheReference DSIExtQueryExecutor::GetParameterCacheReference()
{
    // The lock covers only the check and the borrowing. While the reference is in use the cache is
    // protected by the deferred clear, not by this lock.
    Support::CriticalSectionLock lock(m_section);
    if (m_context->IsCanceled().load())
    {
        RaiseCanceled();
    }
    return m_cacheManager.GetParameterCacheReference();
}

Support::orvex_wstring DSIExtQueryExecutor::GetExecutionTreeLog()
{
    // Executed results exist only after Execute has come to its end, so their presence shows that
    // the factories hold a tree to print.
    if (m_executedResults.IsNull())
    {
        SE_THROW_INVALID_OPR("GetExecutionTreeLog", SOURCE_PATH);
    }
    return m_factories[0]->GetETreeLog();
}

} // namespace SQLEngine
} // namespace Orvex
