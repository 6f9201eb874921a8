#pragma once
// Checks of ODBC calls made through the driver manager: a failed call explains
// itself with the SQLSTATE and message of every record on its handle.

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <string>

namespace Orvex::ManagerTest {

// "SQLSTATE (native) message", one record a line.
inline std::string Diagnostics(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    std::string text;
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {};
        SQLCHAR message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRec(in_type, in_handle, record, state, &native, message, sizeof(message), &length);
        if (!SQL_SUCCEEDED(rc))
        {
            return text.empty() ? "no diagnostic record" : text;
        }
        text += std::string(reinterpret_cast<char*>(state)) + " (" + std::to_string(native) + ") " +
                reinterpret_cast<char*>(message) + "\n";
    }
}

// The SQLSTATE of the first record; empty when there is none.
inline std::string FirstState(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(in_type, in_handle, 1, state, &native, nullptr, 0, &length);
    return SQL_SUCCEEDED(rc) ? std::string(reinterpret_cast<char*>(state)) : std::string();
}

inline testing::AssertionResult Succeeded(SQLRETURN in_rc, SQLSMALLINT in_type, SQLHANDLE in_handle, const char* in_call)
{
    if (SQL_SUCCEEDED(in_rc))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << in_call << " returned " << in_rc << "\n" << Diagnostics(in_type, in_handle);
}

// A call that fails with the given SQLSTATE as its first record.
inline testing::AssertionResult FailedWith(const std::string& in_state, SQLRETURN in_rc, SQLSMALLINT in_type,
    SQLHANDLE in_handle, const char* in_call)
{
    if (SQL_ERROR != in_rc)
    {
        return testing::AssertionFailure() << in_call << " returned " << in_rc << ", not SQL_ERROR";
    }
    const std::string state = FirstState(in_type, in_handle);
    if (state != in_state)
    {
        return testing::AssertionFailure() << in_call << " failed with " << state << ", not " << in_state << "\n"
                                           << Diagnostics(in_type, in_handle);
    }
    return testing::AssertionSuccess();
}

} // namespace Orvex::ManagerTest

#define ODBC_CHECK(type, handle, call) ::Orvex::ManagerTest::Succeeded((call), (type), (handle), #call)
#define EXPECT_STMT_OK(statement, call) EXPECT_TRUE(ODBC_CHECK(SQL_HANDLE_STMT, (statement), call))
#define ASSERT_STMT_OK(statement, call) ASSERT_TRUE(ODBC_CHECK(SQL_HANDLE_STMT, (statement), call))
#define EXPECT_DBC_OK(connection, call) EXPECT_TRUE(ODBC_CHECK(SQL_HANDLE_DBC, (connection), call))
#define ASSERT_DBC_OK(connection, call) ASSERT_TRUE(ODBC_CHECK(SQL_HANDLE_DBC, (connection), call))
#define EXPECT_STMT_STATE(state, statement, call) \
    EXPECT_TRUE(::Orvex::ManagerTest::FailedWith((state), (call), SQL_HANDLE_STMT, (statement), #call))
