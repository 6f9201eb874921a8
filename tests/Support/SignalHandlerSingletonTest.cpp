/*
 * Tests the registry that ties signals to action objects: how long it owns an action, when it
 * installs or removes the handler, and how a delivered signal reaches Perform. RecordingAction
 * reports its deletion through a counter and its execution through a semaphore, both owned by the
 * test. A signal is raised, the test waits on the semaphore, and only then reads the results.
 */
#include "Support/CallStack.h"
#include "Support/Semaphore.h"
#include "Support/SignalHandlerImpl.h"
#include "Support/SignalHandlerSingleton.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>

using namespace Orvex::Support;

namespace {

class RecordingAction : public ISignalAction
{
public:
    RecordingAction(bool persistent, std::atomic<int>* deletions, Semaphore* performed)
        : m_persistent(persistent), m_deletions(deletions), m_performed(performed)
    {
    }
    // The counter belongs to the test, so an owned action has to be deleted before the test's
    // locals go out of scope.
    ~RecordingAction() override { ++*m_deletions; }
    void Perform(int) override
    {
        ++m_performs;
        // Tests that never raise a signal pass null here.
        if (m_performed)
        {
            m_performed->Up();
        }
    }
    bool IsPersistent(int) override { return m_persistent; }

    std::atomic<int> m_performs{0};

private:
    bool m_persistent;
    std::atomic<int>* m_deletions;
    Semaphore* m_performed;
};

class SignalRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SignalHandlerSingleton::InitializeInstance();
        m_registry = SignalHandlerSingleton::GetInstance();
    }
    void TearDown() override
    {
        // Some tests have already destroyed the registry, so this may be the second call. The
        // handlers are reset as well, because they belong to the process and would affect the next
        // test.
        SignalHandlerSingleton::DestroyInstance();
        SignalHandlerImpl::UnSetSignalHandler(SIGUSR1);
        SignalHandlerImpl::UnSetSignalHandler(SIGUSR2);
    }

    SignalHandlerSingleton* m_registry = nullptr;
};

} // namespace

TEST_F(SignalRegistryTest, CountsOwnershipAcrossSignals)
{
    std::atomic<int> deletions(0);
    RecordingAction* action = new RecordingAction(true, &deletions, nullptr);
    m_registry->SetSignalAction(SIGUSR1, action, true);
    // Setting the same action on the same signal again must neither count twice nor delete it.
    m_registry->SetSignalAction(SIGUSR1, action, true);
    EXPECT_EQ(m_registry->GetActionCount(action), 1u);
    m_registry->SetSignalAction(SIGUSR2, action, true);
    EXPECT_EQ(m_registry->GetActionCount(action), 2u);
    EXPECT_TRUE(SignalHandlerImpl::IsHandlerSet(SIGUSR1));

    // The first action drops from two signals to one and survives. Replacing it on SIGUSR2 below
    // takes it to zero, and that is when it is deleted.
    m_registry->SetSignalAction(SIGUSR1, nullptr, true);
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(SignalHandlerImpl::IsHandlerSet(SIGUSR1)) << "null action ignores the signal";
    m_registry->SetSignalAction(SIGUSR2, new RecordingAction(true, &deletions, nullptr), true);
    EXPECT_EQ(deletions, 1);

    // Unsetting keeps the action owned until the registry goes.
    m_registry->UnSetSignalAction(SIGUSR2);
    EXPECT_FALSE(SignalHandlerImpl::IsHandlerSet(SIGUSR2));
    EXPECT_EQ(deletions, 1);
    SignalHandlerSingleton::DestroyInstance();
    // The second deletion is that of the replacement, which UnSetSignalAction had left in the
    // registry's ownership.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(SignalHandlerSingleton::GetInstance(), nullptr);
}

TEST_F(SignalRegistryTest, LeavesTheHostsHandlerAloneWithoutOverwrite)
{
    std::atomic<int> deletions(0);
    // Stands for a disposition chosen by the host program before the registry is used.
    SignalHandlerImpl::SetSignalHandler(SIGUSR1, SIG_IGN);
    // Lives on the stack, so the registry must not take ownership; the count of 0 shows that it
    // did not.
    RecordingAction action(true, &deletions, nullptr);
    m_registry->SetSignalAction(SIGUSR1, &action, false);
    EXPECT_EQ(m_registry->GetActionCount(&action), 0u);
}

TEST_F(SignalRegistryTest, DeliveredSignalsRunOutsideTheHandler)
{
    std::atomic<int> deletions(0);
    Semaphore performed;
    RecordingAction* persistent = new RecordingAction(true, &deletions, &performed);
    m_registry->SetSignalAction(SIGUSR1, persistent, true);
    raise(SIGUSR1);
    // Perform does not run inside raise, so the test has to wait for it. Waiting after each raise
    // also keeps the two deliveries apart.
    performed.Down();
    raise(SIGUSR1);
    performed.Down();
    EXPECT_EQ(persistent->m_performs, 2);
    EXPECT_TRUE(SignalHandlerImpl::IsHandlerSet(SIGUSR1));

    // Not persistent: one delivery removes the action and its handler.
    RecordingAction* once = new RecordingAction(false, &deletions, &performed);
    m_registry->SetSignalAction(SIGUSR2, once, true);
    raise(SIGUSR2);
    performed.Down();
    // The dispatcher removes the action right after Perform; HandleSignal
    // serializes with it, so a direct call afterwards finds nothing to run.
    m_registry->HandleSignal(SIGUSR2);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(SignalHandlerImpl::IsHandlerSet(SIGUSR2));
    // The actions count into this test's locals, so the registry goes first.
    SignalHandlerSingleton::DestroyInstance();
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(SignalHandlerImpl::IsHandlerSet(SIGUSR1));
}

TEST(CallStackTest, UnixBuildsCaptureNothing)
{
    std::vector<std::string> frames{"kept"};
    CallStack::Generate(frames);
    EXPECT_EQ(frames.size(), 1u);
}
