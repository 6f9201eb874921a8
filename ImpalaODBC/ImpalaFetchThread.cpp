#include "ImpalaODBC/ImpalaFetchThread.h"

#include "ImpalaODBC/ImpalaClient.h"
#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaFetchThread";

// Raises the semaphore however the scope is left.
class RaiseOnExit
{
public:
    explicit RaiseOnExit(const Support::Semaphore& in_semaphore) : m_semaphore(in_semaphore) {}
    ~RaiseOnExit() { m_semaphore.Up(); }

    RaiseOnExit(const RaiseOnExit&) = delete;
    RaiseOnExit& operator=(const RaiseOnExit&) = delete;

private:
    const Support::Semaphore& m_semaphore;
};

} // namespace

ImpalaFetchThread::ImpalaFetchThread(
    ImpalaExecutionContext& in_context,
    ImpalaClient& in_client,
    Support::ILogger* in_log) :
    m_context(in_context),
    m_client(in_client),
    m_log(in_log),
    m_readerIndex(0),
    m_writerIndex(0)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaFetchThread");
    m_freeSlot.Up();
}

ImpalaFetchThread::~ImpalaFetchThread()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "~ImpalaFetchThread");
    // The semaphores and buffers go before the base would join: the thread must be
    // over first, and a thread waiting for a slot must be woken for that.
    try
    {
        Stop();
        Join();
    }
    catch (...)
    {
        // A destructor cannot report the failed wait.
    }
}

bool ImpalaFetchThread::GetNextBuffer(ThriftRowSetBuffer*& out_buffer)
{
    // A thread that ended wrote all it will write; waiting would never end.
    if (IsRunning())
    {
        m_bufferReady.Down();
    }
    ThriftRowSetBuffer& buffer = m_buffers[m_readerIndex];
    out_buffer = &buffer;
    // A failed block may still carry the counts of an earlier one: it must not pass
    // for rows, nor for the end of the data.
    try
    {
        ImpalaClient::CheckFetchErrors(buffer);
    }
    catch (...)
    {
        buffer.m_response.results.rows.clear();
        buffer.m_rowCount = 0;
        buffer.m_hasRows = false;
        throw;
    }
    if (!buffer.m_hasRows)
    {
        return false;
    }
    m_readerIndex = static_cast<std::uint8_t>(1 - m_readerIndex);
    if (m_readerIndex == m_writerIndex)
    {
        m_freeSlot.Up();
    }
    return true;
}

void ImpalaFetchThread::DoExecute()
{
    for (;;)
    {
        if (!IsRunning())
        {
            return;
        }
        m_freeSlot.Down();
        if (!IsRunning())
        {
            return;
        }
        RaiseOnExit ready(m_bufferReady);
        ThriftRowSetBuffer& buffer = m_buffers[m_writerIndex];
        m_client.FetchNRows(m_context, buffer);
        // Only a block without rows ends the data; the more-rows flag is not trusted.
        // After a failed block the reader gives no slot back: nothing is left to do.
        if (buffer.m_hasRows && buffer.m_response.status.statusCode <= HS2::TStatusCode::SUCCESS_WITH_INFO_STATUS)
        {
            m_writerIndex = static_cast<std::uint8_t>(1 - m_writerIndex);
        }
        else
        {
            Stop();
        }
    }
}

void ImpalaFetchThread::DoStop()
{
    m_freeSlot.Up();
}

} // namespace ImpalaODBC
} // namespace Orvex
