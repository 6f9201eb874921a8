/*
 * Drives Thread through start, stop, join, restart and a throwing body. Semaphores replace sleeps:
 * the body posts m_started and then waits at m_release, and the listener posts m_done once it is
 * notified, so a test knows where the thread stands before it checks anything. Posts are counted,
 * so one made early isn't lost, and one left over must be consumed later.
 */
#include "Support/ErrorException.h"
#include "Support/Semaphore.h"
#include "Support/Thread.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Orvex::Support;

namespace {

class CountingListener : public INotifiable
{
public:
    void Notify() override
    {
        // Counted before the post, so a test that wakes from m_done sees the new count.
        ++m_notified;
        m_done.Up();
    }
    std::atomic<int> m_notified{0};
    Semaphore m_done;
};

// A body that waits until released, so tests control when it ends.
class GatedThread : public Thread
{
public:
    explicit GatedThread(INotifiable* listener, bool throws = false) : Thread(listener), m_throws(throws) {}
    // Stopping and joining must happen in this destructor: the body uses this class's semaphores,
    // and after it DoStop would no longer reach the override. Stop opens the gate, so Join can't
    // hang when a test ends early.
    ~GatedThread() override
    {
        Stop();
        Join();
    }

    Semaphore m_started;
    Semaphore m_release;
    std::atomic<int> m_runs{0};
    std::atomic<int> m_stops{0};

protected:
    void DoExecute() override
    {
        ++m_runs;
        m_started.Up();
        m_release.Down();
        if (m_throws)
        {
            throw ErrorException(DIAG_HY000, 3, "Boom");
        }
    }
    void DoStop() override
    {
        ++m_stops;
        m_release.Up();
    }

private:
    bool m_throws;
};

} // namespace

TEST(ThreadTest, RunsNotifiesAndJoins)
{
    CountingListener listener;
    GatedThread thread(&listener);
    // Joining a thread that was never started must return at once.
    thread.Join();
    thread.Start();
    // From here on the body is known to be inside DoExecute, held at the gate, so the running
    // state can't change under the checks.
    thread.m_started.Down();
    EXPECT_TRUE(thread.IsRunning());
    try
    {
        thread.Start();
        FAIL() << "a running thread started again";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ThreadAlreadyStarted"));
    }
    thread.m_release.Up();
    listener.m_done.Down();
    thread.Join();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.m_runs, 1);
    EXPECT_EQ(listener.m_notified, 1);
    // The body ended by itself, so DoStop was never needed.
    EXPECT_EQ(thread.m_stops, 0);
}

TEST(ThreadTest, StopOnlyCallsDoStopWhileRunning)
{
    GatedThread thread(nullptr);
    thread.Stop();
    EXPECT_EQ(thread.m_stops, 0);
    thread.Start();
    thread.m_started.Down();
    thread.Stop();
    EXPECT_EQ(thread.m_stops, 1);
    // Checked before Join: the running state must already be off when Stop returns.
    EXPECT_FALSE(thread.IsRunning());
    thread.Join();
    thread.Stop();
    EXPECT_EQ(thread.m_stops, 1);
}

TEST(ThreadTest, ThrowingBodyStillEndsAndNotifies)
{
    CountingListener listener;
    GatedThread thread(&listener, true);
    thread.Start();
    // The body may not have reached the gate yet; the semaphore keeps the post for it.
    thread.m_release.Up();
    listener.m_done.Down();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(listener.m_notified, 1);
}

TEST(ThreadTest, StartsAgainAfterTheBodyEndedWithoutJoin)
{
    CountingListener listener;
    GatedThread thread(&listener);
    thread.Start();
    thread.m_release.Up();
    listener.m_done.Down();
    // Notify ran after the running flag was cleared, so a new run may begin.
    thread.Start();
    // The first run's post to m_started was never consumed. Two waits are needed to be sure that
    // the second run has begun.
    thread.m_started.Down();
    thread.m_started.Down();
    thread.m_release.Up();
    listener.m_done.Down();
    thread.Join();
    EXPECT_EQ(thread.m_runs, 2);
}

TEST(ThreadTest, ThreadIdsDiffer)
{
    std::atomic<std::uint64_t> other{0};
    class IdThread : public Thread
    {
    public:
        explicit IdThread(std::atomic<std::uint64_t>& id) : m_id(id) {}
        // Joins here because the body writes through m_id, a member of this class.
        ~IdThread() override { Join(); }

    protected:
        void DoExecute() override { m_id = GetThreadId(); }

    private:
        std::atomic<std::uint64_t>& m_id;
    } thread(other);
    thread.Start();
    thread.Join();
    // Join has returned, so the other thread's write is complete.
    EXPECT_NE(other.load(), 0u);
    EXPECT_NE(other.load(), Thread::GetThreadId());
    EXPECT_EQ(Thread::GetThreadId(), Thread::GetThreadId());
}
