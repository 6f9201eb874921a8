#include "SQLEngine/ETree/ETResultFactory.h"

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/ETResultFactoryHelper.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/AttributeData.h"

#include <limits>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResultFactory";

// Answers of SQL_PARAM_ARRAY_ROW_COUNTS and SQL_PARAM_ARRAY_SELECTS, where 2 means one row
// count, or one result set, for a whole parameter array.
const DSI::DSIConnPropertyKey PARAM_ARRAY_ROW_COUNTS = DSI::DSIConnPropertyKey(95);
const DSI::DSIConnPropertyKey PARAM_ARRAY_SELECTS = DSI::DSIConnPropertyKey(149);
const std::uint32_t FOR_WHOLE_ARRAY = 2;
// Whether every execution tree built is written to the tree log.
const DSIExtDataEnginePropertyKey LOG_EXECUTION_TREES = DSIExtDataEnginePropertyKey(8);

// The columns of a prepared query before anything ran: a result set without rows.
class MetadataOnlyResultSet : public DSI::IResult
{
public:
    explicit MetadataOnlyResultSet(Support::AutoPtr<DSI::IColumns>& columns) : m_columns(columns) {}

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }

    bool RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t) override
    {
        SE_THROW_INVALID_OPR("RetrieveData", SOURCE_PATH);
    }

    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return false; }
    std::uintptr_t GetRowCount() override { return std::numeric_limits<std::uintptr_t>::max(); }
    DSI::IColumns* GetSelectColumns() override { return m_columns.Get(); }
    void SetCursorType(DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    bool Move(DSI::DSIDirection, std::intptr_t) override { return false; }

private:
    Support::AutoPtr<DSI::IColumns> m_columns;
};

bool IsForWholeArray(DSIExtExecutorContext* context, DSI::DSIConnPropertyKey key)
{
    return FOR_WHOLE_ARRAY == context->GetDataEngineContext()->GetProperty(key)->GetUInt32Value();
}

} // namespace

Support::AutoPtr<ETResultFactory> ETResultFactory::Create(AEStatement* statement, DSIExtExecutorContext* context)
{
    if ((nullptr == statement) || (nullptr == context))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const bool summedRowCounts = IsForWholeArray(context, PARAM_ARRAY_ROW_COUNTS);
    const bool batchedSelects = IsForWholeArray(context, PARAM_ARRAY_SELECTS);
    ETResultFactoryHelper helper(context, summedRowCounts, batchedSelects);
    statement->AcceptVisitor(helper);
    Support::AutoPtr<ETResultFactory> factory = helper.TakeFactory();
    if (factory.IsNull())
    {
        throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    return factory;
}

Support::AutoPtr<DSI::IResult> ETResultFactory::CreateMetadataOnlyResultSet(Support::AutoPtr<DSI::IColumns> columns)
{
    if (columns.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return Support::AutoPtr<DSI::IResult>(new MetadataOnlyResultSet(columns));
}

ETResultFactory::ETResultFactory(DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : m_context(context), m_summedRowCounts(summedRowCounts)
{
    if (batchedSelects || (nullptr == context))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETResultFactory::ExecuteCurrentParameterSet(
    const std::vector<DSI::IParameterSource*>&, const std::vector<DSI::IParameterSource*>&, const PushedParameters*)
{
    SE_THROW_INVALID_OPR("ExecuteCurrentParameterSet", SOURCE_PATH);
}

void ETResultFactory::LogETree(ETNode* node) const
{
    const Support::orvex_wstring* setting =
        m_context->GetDataEngineContext()->GetProperty(LOG_EXECUTION_TREES)->GetWStringValue();
    if ((nullptr == setting) || !setting->IsEqual(Support::orvex_wstring("Y"), true))
    {
        return;
    }
    ETTreeLog log(Support::orvex_wstring("ETree.log"));
    const std::string header = "ETree " + std::string(58, '=');
    log.LogTrace("Orvex::SQLEngine", "ETResult", "LogETree", "%s", header.c_str());
    log.DumpToLog(node);
}

Support::orvex_wstring ETResultFactory::GetETreeLog()
{
    SE_THROW_INVALID_OPR("GetETreeLog", SOURCE_PATH);
}

Support::AutoPtr<DSI::IResults> ETResultFactory::GetResults()
{
    SE_THROW_INVALID_OPR("GetResults", SOURCE_PATH);
}

void ETResultFactory::Reset(std::size_t, bool)
{
    SE_THROW_INVALID_OPR("Reset", SOURCE_PATH);
}

void ETResultFactory::ThrowNullStatement()
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
