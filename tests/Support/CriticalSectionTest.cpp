/*
 * Checks that a critical section lets its owner enter repeatedly, keeps other threads out until
 * the last leave, and is released when an exception unwinds the lock object. Threads are joined
 * before their final results are read.
 */
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Orvex::Support;

TEST(CriticalSectionTest, OwnerEntersAgainOthersWaitForTheLastLeave)
{
    CriticalSection section;
    std::atomic<bool> otherGotIt(false);
    section.Enter();
    {
        // The depth goes from 1 to 3 and back to 1, so the section is still held after the block.
        CriticalSectionLock again(section);
        CriticalSectionLock andAgain(section);
    }
    std::thread other([&] {
        CriticalSectionLock lock(section);
        otherGotIt = true;
    });
    // The owner still holds one entry, so the other thread cannot have it.
    for (int i = 0; i < 1000; ++i)
    {
        std::this_thread::yield();
    }
    EXPECT_FALSE(otherGotIt);
    section.Leave();
    other.join();
    EXPECT_TRUE(otherGotIt);
}

TEST(CriticalSectionTest, LockIsLeftWhenAnExceptionPasses)
{
    CriticalSection section;
    try
    {
        CriticalSectionLock lock(section);
        throw 1;
    }
    catch (int)
    {
    }
    bool acquired = false;
    // Another thread has to try, since the owner could enter again even if its lock had leaked.
    std::thread other([&] {
        CriticalSectionLock lock(section);
        acquired = true;
    });
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(CriticalSectionTest, CountersStayExactUnderContention)
{
    CriticalSection section;
    long counter = 0;
    std::thread threads[8];
    for (std::thread& t : threads)
    {
        t = std::thread([&] {
            for (int i = 0; i < 10000; ++i)
            {
                CriticalSectionLock lock(section);
                CriticalSectionLock nested(section);
                // The counter is a plain long, so losing mutual exclusion would lose increments: 8
                // threads times 10000 must give 80000.
                ++counter;
            }
        });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    EXPECT_EQ(counter, 80000);
}
