/*
 * Checks the maps from ODBC handles to objects, and the generator that numbers the handles for all
 * of them. Because the generator is shared, a value names at most one living object across all
 * kinds, and a freed value may come back as a handle of another kind. The tests cover the order of
 * reuse, lookups with foreign or removed handles, running out of numbers, and use from many
 * threads.
 */
#include "ODBC/Handles/AppDescriptorHandleMap.h"
#include "ODBC/Handles/ConnectionHandleMap.h"
#include "ODBC/Handles/EnvironmentHandleMap.h"
#include "ODBC/Handles/HandleGenerator.h"
#include "ODBC/Handles/ImplDescriptorHandleMap.h"
#include "ODBC/Handles/StatementHandleMap.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

namespace
{
void* AsHandle(std::uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// The maps never look into their objects, so the tests give them distinct
// addresses of objects that do not exist.
template <typename T>
T* Object(std::uintptr_t id)
{
    // Spaced 64 bytes apart and never null, even for id 0: id 1 gives 0x10040. The pointers must
    // not be dereferenced.
    return reinterpret_cast<T*>(0x10000 + 64 * id);
}

// The five maps of a driver, drawing on one generator.
struct DriverMaps
{
    explicit DriverMaps(std::uintptr_t firstValue = 1) :
        m_generator(firstValue),
        m_environments(&m_generator),
        m_connections(&m_generator),
        m_statements(&m_generator),
        m_implDescriptors(&m_generator),
        m_appDescriptors(&m_generator)
    {
    }

    // Declared before the maps so that it is constructed before they receive its address and
    // destroyed after them.
    HandleGenerator m_generator;
    EnvironmentHandleMap m_environments;
    ConnectionHandleMap m_connections;
    StatementHandleMap m_statements;
    ImplDescriptorHandleMap m_implDescriptors;
    AppDescriptorHandleMap m_appDescriptors;
};

void ExpectTooManyHandles(HandleGenerator& generator)
{
    try
    {
        generator.GenerateHandle();
        // FAIL returns from this helper only; the calling test carries on with its next line.
        FAIL() << "a handle was generated after the counter wrapped";
    }
    catch (ErrorException& e)
    {
        EXPECT_EQ(DIAG_HY014, e.GetStateKey());
        EXPECT_EQ(ODBC_COMPONENT_ID, e.GetComponentId());
        EXPECT_EQ(orvex_wstring("TooManyHandles"), e.GetMessageKeyOrText());
        // The error concerns no particular row or column, which -1 expresses.
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
}
}

TEST(HandleMapTest, HandlesAreSharedAcrossKindsAndFreedOnesAreReusedFirst)
{
    DriverMaps maps;
    Environment* environment = Object<Environment>(1);
    Connection* connection = Object<Connection>(2);
    Statement* statement = Object<Statement>(3);
    Descriptor* descriptor = Object<Descriptor>(4);

    void* environmentHandle = maps.m_environments.AddEnvironment(environment);
    void* connectionHandle = maps.m_connections.AddConnection(connection);
    // Statements and descriptors get their handle first and are added in a second step, whereas
    // adding an environment or a connection does both at once.
    void* statementHandle = maps.m_statements.GenerateStatementHandle();
    maps.m_statements.AddStatement(statementHandle, statement);
    EXPECT_EQ(AsHandle(1), environmentHandle);
    EXPECT_EQ(AsHandle(2), connectionHandle);
    EXPECT_EQ(AsHandle(3), statementHandle);

    // Frees handle 2, which the descriptor map must receive next in place of the unused 4.
    maps.m_connections.RemoveConnection(connectionHandle);
    EXPECT_EQ(nullptr, maps.m_connections.MapConnectionHandle(connectionHandle));

    void* descriptorHandle = maps.m_implDescriptors.GenerateDescriptorHandle();
    EXPECT_EQ(AsHandle(2), descriptorHandle);
    maps.m_implDescriptors.AddDescriptor(descriptorHandle, descriptor);
    EXPECT_EQ(descriptor, maps.m_implDescriptors.MapDescriptorHandle(descriptorHandle));
    EXPECT_EQ(environment, maps.m_environments.MapEnvironmentHandle(environmentHandle));
    EXPECT_EQ(statement, maps.m_statements.MapStatementHandle(statementHandle));
}

TEST(HandleMapTest, FreedHandlesAreReusedInTheOrderTheyWereFreed)
{
    DriverMaps maps;
    for (std::uintptr_t id = 1; id <= 6; ++id)
    {
        maps.m_connections.AddConnection(Object<Connection>(id));
    }
    // Handles 1 to 6 are in use here. Freeing 5 before 3 tells the orders apart: reuse of the
    // latest freed or of the lowest value would give 3 first.
    maps.m_connections.RemoveConnection(AsHandle(5));
    maps.m_connections.RemoveConnection(AsHandle(3));

    Connection* first = Object<Connection>(10);
    Connection* second = Object<Connection>(11);
    EXPECT_EQ(AsHandle(5), maps.m_connections.AddConnection(first));
    EXPECT_EQ(AsHandle(3), maps.m_connections.AddConnection(second));
    // Both freed handles are taken again, so the counter goes on after 6.
    EXPECT_EQ(AsHandle(7), maps.m_generator.GenerateHandle());
    EXPECT_EQ(first, maps.m_connections.MapConnectionHandle(AsHandle(5)));
    EXPECT_EQ(second, maps.m_connections.MapConnectionHandle(AsHandle(3)));
}

TEST(HandleMapTest, HandleOfAnotherKindIsNotFound)
{
    DriverMaps maps;
    Connection* connection = Object<Connection>(2);
    AppDescriptor* appDescriptor = Object<AppDescriptor>(5);
    // The connection gets 1 and the descriptor 2 from the same generator, so each value is valid
    // in one map and must be unknown to the others.
    void* connectionHandle = maps.m_connections.AddConnection(connection);
    void* appHandle = maps.m_appDescriptors.GenerateDescriptorHandle();
    maps.m_appDescriptors.AddDescriptor(appHandle, appDescriptor);

    EXPECT_EQ(nullptr, maps.m_statements.MapStatementHandle(connectionHandle));
    EXPECT_EQ(nullptr, maps.m_environments.MapEnvironmentHandle(connectionHandle));
    EXPECT_EQ(nullptr, maps.m_implDescriptors.MapDescriptorHandle(appHandle));
    EXPECT_EQ(nullptr, maps.m_connections.MapConnectionHandle(appHandle));
    EXPECT_EQ(nullptr, maps.m_connections.MapConnectionHandle(nullptr));
    // 99 was never given out; it must be answered like null, without an exception.
    EXPECT_EQ(nullptr, maps.m_connections.MapConnectionHandle(AsHandle(99)));
    EXPECT_EQ(appDescriptor, maps.m_appDescriptors.MapDescriptorHandle(appHandle));
}

TEST(HandleMapTest, RemovedHandleIsNotFoundEvenRightAfterItWasCached)
{
    DriverMaps maps;
    Statement* statement = Object<Statement>(3);
    Statement* other = Object<Statement>(6);
    void* handle = maps.m_statements.GenerateStatementHandle();
    maps.m_statements.AddStatement(handle, statement);
    void* otherHandle = maps.m_statements.GenerateStatementHandle();
    maps.m_statements.AddStatement(otherHandle, other);

    // This lookup makes the handle the latest one found. If removal cleared the map but not a
    // remembered lookup, the next call would still return the statement.
    ASSERT_EQ(statement, maps.m_statements.MapStatementHandle(handle));
    maps.m_statements.RemoveStatement(handle);
    EXPECT_EQ(nullptr, maps.m_statements.MapStatementHandle(handle));
    EXPECT_EQ(other, maps.m_statements.MapStatementHandle(otherHandle));
}

TEST(HandleMapTest, RemovingAHandleTwiceGivesItBackOnlyOnce)
{
    DriverMaps maps;
    Connection* connection = Object<Connection>(2);
    void* handle = maps.m_connections.AddConnection(connection);
    maps.m_connections.RemoveConnection(handle);
    maps.m_connections.RemoveConnection(handle);

    // If the second removal had queued the handle again, both calls would return 1; the second one
    // must move on to a new value.
    EXPECT_EQ(handle, maps.m_generator.GenerateHandle());
    EXPECT_NE(handle, maps.m_generator.GenerateHandle());
}

TEST(HandleMapTest, AddingAPresentHandleKeepsItsObject)
{
    DriverMaps maps;
    Statement* statement = Object<Statement>(3);
    Statement* intruder = Object<Statement>(7);
    void* handle = maps.m_statements.GenerateStatementHandle();
    maps.m_statements.AddStatement(handle, statement);
    // The second add is ignored without an error, so the first object stays reachable.
    maps.m_statements.AddStatement(handle, intruder);
    EXPECT_EQ(statement, maps.m_statements.MapStatementHandle(handle));
}

TEST(HandleGeneratorTest, WrapsOnceAtItsLargestValueAndRecoversWhenAHandleIsFreed)
{
    const std::uintptr_t largest = std::numeric_limits<std::uintptr_t>::max();
    // Starting one below the largest value leaves exactly two handles, so the end is reached
    // without counting through the whole range.
    DriverMaps maps(largest - 1);
    Environment* environment = Object<Environment>(1);
    Connection* connection = Object<Connection>(2);

    EXPECT_EQ(AsHandle(largest - 1), maps.m_environments.AddEnvironment(environment));
    void* connectionHandle = maps.m_connections.AddConnection(connection);
    EXPECT_EQ(AsHandle(largest), connectionHandle);

    ExpectTooManyHandles(maps.m_generator);
    Connection* refused = Object<Connection>(8);
    // The refused add must leave the map as it was, which the lookup after it confirms.
    EXPECT_THROW(maps.m_connections.AddConnection(refused), ErrorException);
    EXPECT_EQ(connection, maps.m_connections.MapConnectionHandle(connectionHandle));

    maps.m_connections.RemoveConnection(connectionHandle);
    // The freed value is given out although the counter is used up, and to a different kind than
    // the one that freed it.
    EXPECT_EQ(connectionHandle, maps.m_statements.GenerateStatementHandle());
    // With that value taken again there is nothing left, and the generator must refuse once more
    // instead of starting over at low numbers.
    ExpectTooManyHandles(maps.m_generator);
}

// Many threads add, look up and remove handles of two kinds at once; run
// under ThreadSanitizer to check the locking.
TEST(HandleMapTest, ConcurrentLookupsFindOnlyTheirOwnObjects)
{
    DriverMaps maps;
    const int threadCount = 8;
    const int rounds = 2000;
    std::vector<Connection*> shared;
    std::vector<void*> sharedHandles;
    // These 16 connections take handles 1 to 16 and stay in place throughout, so every thread
    // knows what a lookup must find.
    for (std::uintptr_t id = 0; id < 16; ++id)
    {
        shared.push_back(Object<Connection>(id));
        sharedHandles.push_back(maps.m_connections.AddConnection(shared.back()));
    }

    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back(
            [&, t]()
            {
                Statement* own = Object<Statement>(100 + t);
                for (int round = 0; round < rounds; ++round)
                {
                    void* handle = maps.m_statements.GenerateStatementHandle();
                    maps.m_statements.AddStatement(handle, own);
                    // Threads start at different connections and go round all 16: thread 3 in
                    // round 15 picks (15 + 3) % 16 = 2.
                    const std::size_t pick = static_cast<std::size_t>((round + t) % shared.size());
                    // Freed statement handles pass from thread to thread, so the own handle must
                    // lead to this thread's object and not to an earlier holder's. It must also be
                    // unknown among the connections, whose handles are never freed here.
                    if ((maps.m_statements.MapStatementHandle(handle) != own) ||
                        (maps.m_connections.MapConnectionHandle(sharedHandles[pick]) != shared[pick]) ||
                        (nullptr != maps.m_connections.MapConnectionHandle(handle)))
                    {
                        // Counted atomically and asserted once after the join, so a broken map
                        // gives one failure and not thousands.
                        ++failures;
                    }
                    maps.m_statements.RemoveStatement(handle);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
    for (std::size_t i = 0; i < shared.size(); ++i)
    {
        // The heavy traffic in the statement map must not have disturbed any connection.
        EXPECT_EQ(shared[i], maps.m_connections.MapConnectionHandle(sharedHandles[i]));
    }
}
