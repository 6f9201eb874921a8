#pragma once

#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "Support/Semaphore.h"
#include "Support/Thread.h"

#include <cstdint>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ImpalaODBC {

class ImpalaClient;
struct ImpalaExecutionContext;

// Fetches the rows of one operation a block ahead of the reader, into two buffers
// handed over by two semaphores: the thread fills a buffer only after the reader
// has moved on to the other one.
class ImpalaFetchThread : public Support::Thread
{
public:
    ImpalaFetchThread(ImpalaExecutionContext& in_context, ImpalaClient& in_client, Support::ILogger* in_log);

    ~ImpalaFetchThread() override;

    // On the reader's thread: points out_buffer at the next block; false at the end of
    // the data. A failed block throws "ImpalaFetchFailed" and is left without rows.
    bool GetNextBuffer(ThriftRowSetBuffer*& out_buffer);

protected:
    void DoExecute() override;

    // Wakes a thread that waits for a free slot, so that it sees it no longer runs.
    void DoStop() override;

private:
    // Raised by the reader when the thread may fill the next buffer.
    Support::Semaphore m_freeSlot;

    // Raised by the thread when a buffer is complete.
    Support::Semaphore m_bufferReady;

    ThriftRowSetBuffer m_buffers[2];
    ImpalaExecutionContext& m_context;
    ImpalaClient& m_client;
    Support::ILogger* m_log;

    // Written by the reader only.
    std::uint8_t m_readerIndex;

    // Written by the thread only.
    std::uint8_t m_writerIndex;
};

} // namespace ImpalaODBC
} // namespace Orvex
