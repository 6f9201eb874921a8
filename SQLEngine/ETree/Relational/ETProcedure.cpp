/*
 * Runs a stored procedure when opened and then passes row movement and data requests to one
 * current result of its results list. Open prepares the arguments, executes, sets the cursor type
 * throughout the list and then selects the first result. MoveToNextResult advances that selection,
 * and Reset returns it to the start. The current result pointer is null before Open, after Close
 * and when the list has run out, and reading or moving then raises an error.
 */
#include "SQLEngine/ETree/Relational/ETProcedure.h"

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/Relational/ETProcedure";

void AppendName(Support::orvex_wstring& text, const Support::orvex_wstring& name)
{
    // An empty part adds no dot: with no catalog, schema S and procedure P give "S.P".
    if (!name.IsEmpty())
    {
        text += name;
        text += Support::orvex_wstring(".");
    }
}

} // namespace

ETProcedure::ETProcedure(DSIExtProcedure* procedure, const std::vector<Support::SqlTypeMetadata*>& expectedTypes,
    Support::AutoPtr<ETValueList> arguments, bool hasReturnValue)
    : m_procedure(procedure), m_expectedTypes(expectedTypes), m_arguments(std::move(arguments)),
      m_hasReturnValue(hasReturnValue)
{
    if ((nullptr == m_procedure) || m_arguments.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETProcedure::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitProcedure(this);
}

Support::orvex_wstring ETProcedure::GetLogString() const
{
    Support::orvex_wstring text("ETProcedure: ");
    Support::orvex_wstring name;
    m_procedure->GetCatalogName(name);
    AppendName(text, name);
    m_procedure->GetSchemaName(name);
    AppendName(text, name);
    m_procedure->GetProcedureName(name);
    text += name;
    return text;
}

void ETProcedure::Open(DSI::DSICursorType cursorType)
{
    if (m_isOpen)
    {
        return;
    }
    // The arguments have to be open before Execute hands their expressions to the procedure.
    m_arguments->Open();
    Execute();
    DSI::IResults* results = m_procedure->GetResults();
    results->Reset();
    // The body runs before the first Next, so the first result is covered too; the null test
    // inside allows for an empty list.
    do
    {
        DSI::IResult* result = results->GetCurrentResult();
        if ((nullptr != result) && (DSI::RESULT_RESULT_SET == result->GetResultType()))
        {
            result->SetCursorType(cursorType);
        }
    } while (results->Next());
    results->Reset();
    // A null pointer makes MoveToNextResult take the list's current entry; a pointer left from
    // before would make it step over the first result.
    m_currentResult = nullptr;
    MoveToNextResult();
    // Set last, so an Open that throws leaves the node not open and a later Open goes through the
    // whole sequence again.
    m_isOpen = true;
}

void ETProcedure::Execute()
{
    const bool procedureHasReturnValue = m_procedure->HasReturnValue();
    // How far the arguments run ahead of the expected types: the call's return-value marker
    // the procedure lacks comes first, the procedure's return value nobody asked for is
    // passed as a default.
    int shift = 0;
    std::vector<DSIExtParameterValue> values;
    values.reserve(m_expectedTypes.size());
    std::size_t first = 0;
    if (m_hasReturnValue && !procedureHasReturnValue)
    {
        // The procedure will deliver no value for this marker, so its output is set to NULL here.
        // Item 0 must be a parameter, since the cast is used without a test.
        Support::SqlData* status = m_arguments->GetItem(0)->GetAsParameter()->GetOutputData();
        if (nullptr != status)
        {
            status->SetNull(true);
        }
        // With expected types (p1, p2) and arguments (marker, p1, p2), type 0 now pairs with
        // argument 1.
        shift = 1;
    }
    else if (!m_hasReturnValue && procedureHasReturnValue && !m_expectedTypes.empty())
    {
        // With expected types (return, p1) and arguments (p1), type 0 gets a default without an
        // expression, and type 1 then pairs with argument 0.
        values.emplace_back(m_expectedTypes[0], nullptr, true);
        first = 1;
        shift = -1;
    }
    for (std::size_t k = first; k < m_expectedTypes.size(); ++k)
    {
        // The sum is made in signed int because shift may be -1; k starts at 1 in that case, so
        // the index does not fall below 0.
        ETValueExpr* argument = m_arguments->GetItem(static_cast<unsigned int>(static_cast<int>(k) + shift));
        const bool isDefault =
            (ET_NT_PARAMETER == argument->GetNodeType()) && argument->GetAsParameter()->IsDefaultValue();
        values.emplace_back(m_expectedTypes[k], argument, isDefault);
    }
    m_procedure->Execute(values);
}

bool ETProcedure::MoveToNextResult()
{
    DSI::IResults* results = m_procedure->GetResults();
    // With no current result there is nothing to step past. Once the list has run out, further
    // calls therefore ask for its current entry again without advancing.
    if (nullptr != m_currentResult)
    {
        results->Next();
    }
    m_currentResult = results->GetCurrentResult();
    return nullptr != m_currentResult;
}

void ETProcedure::Close()
{
    if (!m_isOpen)
    {
        return;
    }
    m_arguments->Close();
    m_procedure->Close();
    m_currentResult = nullptr;
    m_isOpen = false;
}

void ETProcedure::Reset()
{
    m_arguments->Reset();
    DSI::IResults* results = m_procedure->GetResults();
    results->Reset();
    m_currentResult = results->GetCurrentResult();
}

std::uint16_t ETProcedure::GetColumnCount()
{
    return CurrentOrLogicError(__LINE__)->GetSelectColumns()->GetColumnCount();
}

bool ETProcedure::GetDataNeeded(std::uint16_t column)
{
    return CurrentOrLogicError(__LINE__)->GetDataNeeded(column);
}

std::size_t ETProcedure::GetRowCount()
{
    return CurrentOrLogicError(__LINE__)->GetRowCount();
}

bool ETProcedure::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    if (nullptr == m_currentResult)
    {
        SE_THROW_INVALID_OPR("RetrieveData", SOURCE_PATH);
    }
    return m_currentResult->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

DSI::IResult* ETProcedure::GetCurrentResult()
{
    return CurrentOrLogicError(__LINE__);
}

bool ETProcedure::DoMove(const ETMoveRequest& request)
{
    if (nullptr == m_currentResult)
    {
        SE_THROW_INVALID_OPR("DoMove", SOURCE_PATH);
    }
    return m_currentResult->Move(request.m_direction, request.m_offset);
}

// Callers pass their own __LINE__, so the error's place tells which accessor found no current
// result instead of pointing at this helper.
DSI::IResult* ETProcedure::CurrentOrLogicError(int line)
{
    if (nullptr == m_currentResult)
    {
        throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, line));
    }
    return m_currentResult;
}

} // namespace SQLEngine
} // namespace Orvex
