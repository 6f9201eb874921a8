/*
 * Stands in for a DSI executor in tests of parameter passing and execution. Pushed pieces are
 * copied into a list, calls are counted, and optional hooks let a test act in the middle of a push
 * or an execution. The results belong to the executor and are handed out by pointer, so they last
 * only as long as it does.
 */
#pragma once

#include "DSI/DSIResults.h"
#include "DSI/IParameterSource.h"
#include "DSI/IQueryExecutor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
// A DSI executor that keeps what is pushed and answers with a scripted result.
class ScriptedQueryExecutor : public DSI::IQueryExecutor
{
public:
    // A null value and an empty one both have empty bytes; only isNull tells them apart.
    struct Push
    {
        unsigned int set;
        bool isNull;
        std::string bytes;
    };

    ~ScriptedQueryExecutor() override
    {
        // The counter belongs to the test and must outlive the executor, whose deletion it
        // records.
        if (nullptr != m_deleted)
        {
            ++*m_deleted;
        }
    }

    void CancelExecute() override { ++m_cancels; }
    void ClearCancel() override { ++m_clears; }
    void PopulateParameters(DSI::IParameterManager*) override {}

    void PushParamData(unsigned int parameterSet, DSI::IParameterSource* source) override
    {
        // The hook runs before the source is read, so the current piece is not yet in m_pushes
        // when it is called.
        if (m_duringPush)
        {
            m_duringPush();
        }
        std::uint32_t length = 0;
        const void* data = source->GetInputData(length);
        m_pushes.push_back(
            Push{parameterSet, nullptr == data,
                 (nullptr == data) ? std::string() : std::string(static_cast<const char*>(data), length)});
    }

    void FinalizePushedParamData() override { ++m_finalizations; }

    void Execute(Support::IWarningListener*, DSI::IParameterSetIter*, DSI::IParameterSetIter*,
                 DSI::IParameterSetStatusSet* statuses) override
    {
        ++m_executions;
        // Each execution produces the scripted results afresh.
        m_results.Reset();
        // The count and the reset come first, so results the hook adds belong to this execution
        // and are kept.
        if (m_duringExecute)
        {
            m_duringExecute(statuses);
        }
    }

    DSI::IResults* GetResults() override { return &m_results; }
    std::uint16_t GetNumParams() override { return m_parameters; }

    // The pushed bytes of every piece, in order.
    std::vector<std::string> Bytes() const
    {
        // A null piece appears here as an empty string.
        std::vector<std::string> all;
        for (const Push& push : m_pushes)
        {
            all.push_back(push.bytes);
        }
        return all;
    }

    std::uint16_t m_parameters = 1;
    std::vector<Push> m_pushes;
    DSI::DSIResults m_results;
    std::function<void(DSI::IParameterSetStatusSet*)> m_duringExecute;
    std::function<void()> m_duringPush;
    int m_cancels = 0;
    int m_clears = 0;
    int m_executions = 0;
    int m_finalizations = 0;
    // Counts the deletion when set.
    int* m_deleted = nullptr;
};

} // namespace Orvex::ODBC::Test
