#pragma once

#include "TCLIService_types.h"

#include <atomic>

namespace Orvex {
namespace ImpalaODBC {

// One server operation, reused by its owner for every execution.
struct ImpalaExecutionContext
{
    // The request of every fetch; its handle is also what cancel and close send.
    HS2::TFetchResultsReq m_fetchReq;

    // The last execution's answer; polling, the log and the result metadata use its handle.
    HS2::TExecuteStatementResp m_executeResp;

    // A handle is held that has not been closed.
    bool m_hasOpenOperation = false;

    // Set by another thread to cancel; read by the polling loop after every status poll.
    std::atomic<bool> m_isCanceled{ false };
};

} // namespace ImpalaODBC
} // namespace Orvex
