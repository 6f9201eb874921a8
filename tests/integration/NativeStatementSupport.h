/*
 * Drives the driver's statement layer directly, taking the part that the ODBC layer plays in
 * production. A NativeSession connects and creates one statement, Prepare turns SQL into an
 * executor, Execute runs it with parameterless sets, and CurrentResult with ReadAll or
 * FirstInteger reads the rows. The server's call log can then be searched for the executions and
 * fetches that this caused.
 */
#pragma once

#include "DSI/DSIResultEnums.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IDataEngine.h"
#include "DSI/IParameterSet.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "DSI/IStatement.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "integration/DriverTestSupport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvex::IntegrationTest {

// In_count parameter sets without parameters, as the ODBC layer walks them.
class ParameterSets : public DSI::IParameterSetIter, public DSI::IParameterSet
{
public:
    explicit ParameterSets(std::uint32_t in_count) : m_count(in_count) {}

    // Set numbers start at 1, and Next has to be called before the first set is used. With a count
    // of 2 it gives true at index 1, true at index 2 and then false, with the index staying at 2.
    bool Next() override
    {
        if (m_index >= m_count)
        {
            return false;
        }
        ++m_index;
        return true;
    }
    // Iterator and set are the same object, so a set obtained earlier follows the iterator when
    // Next moves on.
    DSI::IParameterSet* GetParameterSet() override { return this; }
    void GetParamSources(std::vector<DSI::IParameterSource*>& out) override { out.clear(); }
    std::uint16_t GetTotalNumParams() override { return 0; }
    std::uint32_t GetParameterSetIndex() override { return m_index; }
    std::uint32_t GetParameterSetCount() override { return m_count; }
    bool IsEmpty() override { return true; }

private:
    std::uint32_t m_count;
    std::uint32_t m_index = 0;
};

// The statuses an execution set, by set number.
class StatusRecorder : public DSI::IParameterSetStatusSet
{
public:
    // Throws std::out_of_range for a set that was never given a status, so a missing status cannot
    // pass for a default one.
    DSI::DSIParamSetStatus GetStatus(std::uint32_t in_set) override { return m_statuses.at(in_set); }
    void SetStatus(std::uint32_t in_set, DSI::DSIParamSetStatus in_status) override { m_statuses[in_set] = in_status; }
    std::uint32_t GetStatusSetCount() override { return static_cast<std::uint32_t>(m_statuses.size()); }
    bool IsEmpty() override { return m_statuses.empty(); }

    std::map<std::uint32_t, DSI::DSIParamSetStatus> m_statuses;
};

// A connected driver session with one Impala statement; statements go to the server as
// they are written unless the keys say otherwise.
class NativeSession
{
public:
    explicit NativeSession(
        const std::vector<std::string>& in_serverOptions = {},
        Entries in_keys = { { L"UseNativeQuery", L"1" } }) :
        m_session(in_serverOptions)
    {
        // The connection has to be open before the statement is created from it.
        m_session.Connect(in_keys);
        m_statement.reset(m_session.Connection().CreateStatement());
    }

    // Prepares as the ODBC statement does: a fresh engine for the call.
    std::unique_ptr<DSI::IQueryExecutor> Prepare(const std::string& in_sql)
    {
        // The engine is destroyed when this returns, while the executor lives on with the caller.
        std::unique_ptr<DSI::IDataEngine> engine(m_statement->CreateDataEngine());
        // Each byte is widened on its own, so the SQL has to be ASCII.
        return std::unique_ptr<DSI::IQueryExecutor>(
            engine->Prepare(Support::orvex_wstring(std::wstring(in_sql.begin(), in_sql.end()))));
    }

    DriverSession& Session() { return m_session; }
    ChildServer& Server() { return m_session.Server(); }
    DSI::IStatement& Statement() { return *m_statement; }

    // The calls from the statement's first execution on.
    std::vector<std::string> CallsFrom(const std::string& in_sql)
    {
        return From(m_session.Server().Calls(), Executed(in_sql));
    }

    std::size_t TimesExecuted(const std::string& in_sql) { return Count(m_session.Server().Calls(), Executed(in_sql)); }

    // The call-log line of the statement's execution.
    static std::string Executed(const std::string& in_sql)
    {
        std::string line = "ExecuteStatement\t";
        for (const char c : in_sql)
        {
            // Newlines and backslashes are escaped so that a statement stays on one line: a line
            // break becomes the two characters \n, and a single backslash becomes two.
            line += ('\n' == c) ? "\\n" : ('\\' == c) ? "\\\\" : std::string(1, c);
        }
        return line;
    }

private:
    // Declared before the statement, so the statement is destroyed while its connection still
    // exists.
    DriverSession m_session;
    std::unique_ptr<DSI::IStatement> m_statement;
};

// The fetches among the calls, whatever their block size.
inline std::size_t Fetches(const std::vector<std::string>& in_calls)
{
    std::size_t count = 0;
    for (const std::string& call : in_calls)
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        count += (0 == call.rfind("FetchResults\t", 0)) ? 1 : 0;
    }
    return count;
}

// Runs the executor with in_sets empty parameter sets and returns the recorded statuses by value.
// The two iterators exist only during the call.
inline StatusRecorder Execute(DSI::IQueryExecutor& io_executor, std::uint32_t in_sets = 1)
{
    ParameterSets inputs(in_sets);
    ParameterSets outputs(in_sets);
    StatusRecorder statuses;
    io_executor.Execute(nullptr, &inputs, &outputs, &statuses);
    return statuses;
}

inline DSI::IResult& CurrentResult(DSI::IQueryExecutor& in_executor)
{
    DSI::IResult* result = in_executor.GetResults()->GetCurrentResult();
    // Throws instead of returning a null, so that callers can use the reference without a check.
    if (nullptr == result)
    {
        throw std::runtime_error("no current result");
    }
    return *result;
}

// The integer in the first column of the current row.
inline std::int64_t FirstInteger(DSI::IResult& in_result)
{
    Support::SqlTypeMetadata* metadata = in_result.GetSelectColumns()->GetColumn(0)->GetMetadata();
    // The value object is made to fit the column's type. The factory singleton must exist by now;
    // constructing a DriverSession sees to that.
    std::unique_ptr<Support::SqlData> value(
        Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata));
    in_result.RetrieveData(0, value.get(), 0, -1);
    if (value->IsNull())
    {
        throw std::runtime_error("NULL in the first column");
    }
    // The buffer is as wide as the column's type, so a 32-bit value is read as such and then
    // widened; reading it as 64 bits would take in bytes beyond it.
    switch (metadata->GetTDWType())
    {
    case Support::TDW_SQL_SBIGINT:
        return *static_cast<std::int64_t*>(value->GetBuffer());
    case Support::TDW_SQL_SINTEGER:
        return *static_cast<std::int32_t*>(value->GetBuffer());
    default:
        throw std::runtime_error("the first column is no integer");
    }
}

// Moves to the end and gives the first column of every row.
inline std::vector<std::int64_t> ReadAll(DSI::IResult& in_result)
{
    std::vector<std::int64_t> values;
    // Moves before each read, so rows already passed are left out and a result without further
    // rows gives an empty vector.
    while (in_result.Move(DSI::DIR_NEXT, 0))
    {
        values.push_back(FirstInteger(in_result));
    }
    return values;
}

} // namespace Orvex::IntegrationTest
