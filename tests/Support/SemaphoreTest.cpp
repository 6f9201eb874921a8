/*
 * Checks the counting, limits, timeouts and wake-ups of Semaphore, its behaviour when a signal
 * interrupts a wait, and the counting of SimulatedSemaphore. The threaded tests join their waiters
 * before reading the final result, so a lost wake-up shows as a hang or a timed-out wait.
 */
#include "Support/ErrorException.h"
#include "Support/Semaphore.h"
#include "Support/SimulatedSemaphore.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <pthread.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Orvex::Support;

TEST(SemaphoreTest, InitialCountLimits)
{
    // This is 2^31 - 1, the largest count accepted; the value below is one more.
    EXPECT_NO_THROW(Semaphore(2147483647u));
    try
    {
        Semaphore tooMany(2147483648u);
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ErrSemaphoreMaxValue"));
        EXPECT_EQ(e.GetComponentId(), 3);
        EXPECT_EQ(e.GetStateKey(), DIAG_HY000);
    }
}

TEST(SemaphoreTest, CountsDownAndUp)
{
    // The count goes 2, 1, 0; the next three attempts fail without changing it, and Up then allows
    // exactly one more Down.
    Semaphore semaphore(2);
    EXPECT_TRUE(semaphore.TryDown());
    EXPECT_TRUE(semaphore.Down(0));
    EXPECT_FALSE(semaphore.TryDown());
    EXPECT_FALSE(semaphore.Down(0));
    EXPECT_FALSE(semaphore.Down(5));
    semaphore.Up();
    EXPECT_TRUE(semaphore.Down());
    Semaphore full(Semaphore::SEMAPHORE_MAX_VALUE);
    // The count is already at its maximum, so one more Up must throw.
    EXPECT_THROW(full.Up(), ErrorException);
}

TEST(SemaphoreTest, UpWakesAWaiter)
{
    Semaphore semaphore;
    std::atomic<bool> woke(false);
    std::thread waiter([&] {
        semaphore.Down();
        woke = true;
    });
    semaphore.Up();
    waiter.join();
    EXPECT_TRUE(woke);
}

namespace {

void NoOpHandler(int)
{
}

} // namespace

// A signal that interrupts a wait restarts the wait instead of counting as
// an acquisition.
TEST(SemaphoreTest, InterruptedWaitIsResumed)
{
    struct sigaction action = {};
    action.sa_handler = &NoOpHandler;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    sigaction(SIGUSR2, &action, &previous);

    Semaphore semaphore;
    Semaphore ready;
    std::atomic<int> result(-1);
    std::thread waiter([&] {
        ready.Up();
        // The timeout is far longer than the signalling takes, so a result of 0 would not come
        // from normal expiry.
        result = semaphore.Down(60000) ? 1 : 0;
    });
    ready.Down();
    for (int i = 0; i < 20; ++i)
    {
        pthread_kill(waiter.native_handle(), SIGUSR2);
        std::this_thread::yield();
    }
    // Twenty signals later the waiter must still be waiting, with neither success nor failure
    // stored.
    EXPECT_EQ(result, -1);
    semaphore.Up();
    waiter.join();
    EXPECT_EQ(result, 1);
    sigaction(SIGUSR2, &previous, nullptr);
}

TEST(SimulatedSemaphoreTest, CountsEveryUpWithOrWithoutWaiters)
{
    SimulatedSemaphore semaphore;
    semaphore.Up();
    semaphore.Up();
    EXPECT_TRUE(semaphore.Down());
    EXPECT_TRUE(semaphore.Down());

    std::vector<std::thread> waiters;
    std::atomic<int> done(0);
    for (int i = 0; i < 4; ++i)
    {
        waiters.emplace_back([&] {
            semaphore.Down();
            ++done;
        });
    }
    for (int i = 0; i < 4; ++i)
    {
        semaphore.Up();
    }
    for (std::thread& t : waiters)
    {
        t.join();
    }
    EXPECT_EQ(done, 4);
}
