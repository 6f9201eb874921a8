#include "ODBC/Driver/Driver.h"
#include "ODBC/Fakes/FakeDSI.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Orvex::ODBC::Test
{
namespace
{
// The process driver starts on the first export only once per process, so
// each case runs in a fresh copy of this program (the death-test child
// starts from main and reaches the exports before anything else).
class ExportStartupTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Exits 0 when every step answered as expected, else with the failing step.
void FailedStartThenRetry()
{
    if (Driver::s_driver.IsInitialized())
    {
        std::exit(10);
    }
    GetFactoryScript().fail = [] { throw Support::ErrorException(Support::DIAG_HY000, 1, "GenErr"); };
    SQLHANDLE environment = reinterpret_cast<SQLHANDLE>(0x1234);
    if (SQL_ERROR != SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment))
    {
        std::exit(11);
    }
    if (reinterpret_cast<SQLHANDLE>(0x1234) != environment)
    {
        std::exit(12);
    }
    GetFactoryScript().fail = nullptr;
    if ((SQL_SUCCESS != SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment)) || !Driver::s_driver.IsInitialized())
    {
        std::exit(13);
    }
    std::exit((SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, environment)) ? 0 : 14);
}

void RacingFirstAllocations()
{
    const int before = GetFactoryScript().calls.load();
    SQLHANDLE first = nullptr;
    SQLHANDLE second = nullptr;
    SQLRETURN firstResult = SQL_ERROR;
    SQLRETURN secondResult = SQL_ERROR;
    std::thread one([&] { firstResult = SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &first); });
    std::thread two([&] { secondResult = SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &second); });
    one.join();
    two.join();
    if ((SQL_SUCCESS != firstResult) || (SQL_SUCCESS != secondResult) || (first == second))
    {
        std::exit(20);
    }
    if (before + 1 != GetFactoryScript().calls.load())
    {
        std::exit(21);
    }
    std::exit(((SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, first)) && (SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, second))) ? 0 : 22);
}
}

TEST_F(ExportStartupTest, AFailedStartIsReportedByTheFirstAllocationAndRetried)
{
    EXPECT_EXIT(FailedStartThenRetry(), ::testing::ExitedWithCode(0), "\\[ODBC\\] Failed to initialize Driver\\.");
}

TEST_F(ExportStartupTest, RacingFirstAllocationsStartTheDriverOnce)
{
    EXPECT_EXIT(RacingFirstAllocations(), ::testing::ExitedWithCode(0), "");
}
}
