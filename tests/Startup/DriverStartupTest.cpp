// The driver's start-up through its exports, in a process where nothing has
// started it yet: CTest runs each of these tests in a process of its own.
#include "ScriptedDriverFactory.h"

#include "Support/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Orvex::StartupTest {
namespace {

// Eight threads make their first environment allocation at about the same time. One start-up must
// serve them, and each must still get a handle of its own.
TEST(DriverStartupTest, RacingFirstAllocationsStartTheDriverOnce)
{
    // A slow start-up keeps the racers waiting on it rather than finishing one by one.
    Script().before = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
    constexpr int RACERS = 8;
    // Racers count themselves in and then spin on go, so none allocates before the last thread is
    // running.
    std::atomic<int> ready{ 0 };
    std::atomic<bool> go{ false };
    std::vector<SQLHENV> environments(RACERS, SQL_NULL_HENV);
    // Starting from SQL_ERROR means a slot no racer wrote fails the comparison below.
    std::vector<SQLRETURN> results(RACERS, SQL_ERROR);
    std::vector<std::thread> racers;
    for (int i = 0; i < RACERS; ++i)
    {
        // The index is copied because the loop changes i. Each racer writes only its own elements
        // of vectors that are already full size, so no lock is needed.
        racers.emplace_back([&, i] {
            ++ready;
            while (!go.load())
            {
                std::this_thread::yield();
            }
            results[i] = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environments[i]);
        });
    }
    while (ready.load() < RACERS)
    {
        std::this_thread::yield();
    }
    go = true;
    for (std::thread& racer : racers)
    {
        racer.join();
    }
    EXPECT_EQ(1, Script().calls.load());
    EXPECT_EQ(std::vector<SQLRETURN>(RACERS, SQL_SUCCESS), results);
    // A set drops duplicates, so a handle given to two racers would leave fewer than 8.
    EXPECT_EQ(static_cast<std::size_t>(RACERS), std::set<SQLHENV>(environments.begin(), environments.end()).size());
    for (SQLHENV environment : environments)
    {
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, environment));
    }
}

TEST(DriverStartupTest, AThrowingFactoryFailsTheCallAndTheNextCallStartsAgain)
{
    int attempt = 0;
    Script().before = [&attempt] {
        // The first attempt throws the driver's own error, the second a standard exception, and
        // the third lets start-up go on.
        switch (++attempt)
        {
        case 1:
            throw Support::ErrorException(Support::DIAG_HY000, 1, "GenErr");
        case 2:
            throw std::runtime_error("not an error of the driver's own");
        default:
            break;
        }
    };
    testing::internal::CaptureStderr();
    SQLHENV environment = SQL_NULL_HENV;
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment));
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, printed.find("[ODBC] Driver initialization error: GenErr")) << printed;
    EXPECT_EQ(2, Script().calls.load());

    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment));
    SQLHDBC connection = SQL_NULL_HDBC;
    // ODBC requires the version to be set before a connection is allocated on the environment.
    EXPECT_EQ(SQL_SUCCESS, SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection));
    // Still 3: allocating the connection did not start the driver again.
    EXPECT_EQ(3, Script().calls.load());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, environment));
}

} // namespace
} // namespace Orvex::StartupTest
