#pragma once

#include "TestServer/CallLog.h"
#include "TestServer/ResultSet.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/SqlCatalog.h"
#include "TestServer/SqlSession.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <string>

namespace Orvex
{
namespace TestServer
{

// The state every connection of the server shares: configuration, databases,
// open sessions and operations, the call log and the fault counters.
class HS2Service
{
public:
    struct Session
    {
        std::mutex mutex;
        std::unique_ptr<SqlSession> sql;
        std::string secret;
    };

    struct Operation
    {
        std::string sessionId;
        std::string secret;
        std::shared_ptr<const ResultSet> result;
        std::int64_t modifiedRows = -1;
        HS2::TOperationState::type state = HS2::TOperationState::FINISHED_STATE;
        std::string errorMessage;
        bool faulty = false;
        int pollsLeft = 0;
        int reportedState = -1;
        std::chrono::steady_clock::time_point runningUntil;
        std::size_t nextRow = 0;
        int fetchCalls = 0;
    };

    // Loads the configured data files; throws StatementError on a bad script.
    explicit HS2Service(const ServerConfig& config);

    const ServerConfig& Config() const { return m_config; }
    SqlCatalog& Catalog() { return m_catalog; }
    CallLog& Log() { return m_log; }

    std::mutex& Mutex() { return m_mutex; }
    // Both need Mutex() held.
    std::map<std::string, std::shared_ptr<Session>>& Sessions() { return m_sessions; }
    std::map<std::string, Operation>& Operations() { return m_operations; }

    // Needs Mutex() held.
    std::string NewId();
    bool MatchesFaults(const std::string& statement) const;
    // True exactly once, or every time with dropEveryTime: whether the connection drop
    // fault fires.
    bool TakeDrop() { return !m_dropped.exchange(true) || m_config.dropEveryTime; }

private:
    ServerConfig m_config;
    SqlCatalog m_catalog;
    CallLog m_log;
    std::regex m_faultPattern;
    std::mutex m_mutex;
    std::mt19937_64 m_random;
    std::map<std::string, std::shared_ptr<Session>> m_sessions;
    std::map<std::string, Operation> m_operations;
    std::atomic<bool> m_dropped{false};
};

} // namespace TestServer
} // namespace Orvex
