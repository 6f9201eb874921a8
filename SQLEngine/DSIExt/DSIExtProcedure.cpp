/*
 * Holds the names of a stored procedure and supplies the behaviour its derived classes share.
 * GetResults returns the derived class's results or builds a fallback, and Close walks whatever it
 * returns. HasReturnValue is worked out from GetParameters on each call rather than stored.
 */
#include "SQLEngine/DSIExt/DSIExtProcedure.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// Where an unnamed procedure is reported.
constexpr const char* PROCEDURE_SOURCE_FILE = "DSIExtProcedure";
constexpr const char* PROCEDURE_SOURCE_LINE = "101";
} // namespace

DSIExtProcedure::DSIExtProcedure(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
    const Support::orvex_wstring& procedureName)
    : m_catalogName(catalog), m_schemaName(schema), m_procedureName(procedureName)
{
    if (m_procedureName.IsEmpty())
    {
        throw SELogicErrorException(SE_EK_LOGIC_ERROR,
            {Support::orvex_wstring(PROCEDURE_SOURCE_FILE), Support::orvex_wstring(PROCEDURE_SOURCE_LINE)});
    }
}

DSIExtProcedure::~DSIExtProcedure() = default;

void DSIExtProcedure::Close()
{
    DSI::IResults* results = GetResults();
    results->Reset();
    // Reset leaves the first result current, so the loop handles it before calling Next; calling
    // Next first would skip it.
    if (results->GetCurrentResult())
    {
        do
        {
            // A row count has no cursor and refuses to close one.
            DSI::IResult* result = results->GetCurrentResult();
            if (result->GetResultType() == DSI::RESULT_RESULT_SET)
            {
                result->CloseCursor();
            }
        } while (results->Next());
    }
    // The walk ended past the last result, so rewind again for the next reader.
    results->Reset();
}

void DSIExtProcedure::GetCatalogName(Support::orvex_wstring& out)
{
    out = m_catalogName;
}

void DSIExtProcedure::GetProcedureName(Support::orvex_wstring& out)
{
    out = m_procedureName;
}

void DSIExtProcedure::GetSchemaName(Support::orvex_wstring& out)
{
    out = m_schemaName;
}

DSI::IResults* DSIExtProcedure::GetResults()
{
    // Once built, the fallback is returned from then on without asking ProvideResults again.
    if (m_defaultResults)
    {
        return m_defaultResults.Get();
    }
    if (DSI::IResults* provided = ProvideResults())
    {
        return provided;
    }
    // A procedure without results of its own reports an unknown row count.
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults());
    results->AddResult(new DSI::DSISimpleRowCountResult(DSI::DSISimpleRowCountResult::UNKNOWN_ROW_COUNT));
    // Attached after AddResult has succeeded, so an exception leaves the member empty and the next
    // call starts afresh.
    m_defaultResults.Attach(results.Detach());
    return m_defaultResults.Get();
}

bool DSIExtProcedure::HasReturnValue()
{
    std::vector<DSIExtParameterMetadata>* parameters = GetParameters();
    // The null and empty tests must come before the index, which needs an element.
    return parameters && !parameters->empty() && (*parameters)[0].GetParameterType() == DSI::DSI_PARAM_RETURN_VALUE;
}

} // namespace SQLEngine
} // namespace Orvex
