#pragma once

#include "ImpalaODBC/DSIDriverFactory.h"
#include "integration/ChildServer.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex::IntegrationTest
{

// The driver in this process reads its configuration once, at the first
// export: SQLWCHAR is UTF-16 here and the messages come from the source tree.
inline void ConfigureProcessDriver()
{
    // The layers are linked statically: naming the factory links it in, so the
    // driver's weak reference finds it.
    static volatile auto factory = &DSI::DSIDriverFactory;
    (void)factory;
    static const std::string path = []
    {
        const std::string file = std::string(ORVEX_BINARY_DIR) + "/orvex-statement-it.ini";
        if (FILE* out = std::fopen(file.c_str(), "w"))
        {
            std::fprintf(out, "[Driver]\nDriverManagerEncoding=UTF-16\nErrorMessagesPath=%s/\n",
                         ORVEX_MESSAGES_DIR);
            std::fclose(out);
        }
        setenv("ORVEXINI", file.c_str(), 1);
        return file;
    }();
    (void)path;
}

// The SQLSTATE and text of every record on the handle, for failure messages.
inline std::string Diagnostics(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    std::string all;
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(
                SQLGetDiagRec(in_type, in_handle, record, state, &native, text, sizeof(text), &length)))
        {
            return all;
        }
        all += std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text) + "\n";
    }
}

// The first record's SQLSTATE, "" without one.
inline std::string FirstState(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &native, nullptr, 0, &length)))
    {
        return "";
    }
    return reinterpret_cast<char*>(state);
}

// Succeeds for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO; otherwise says what the driver posted.
inline testing::AssertionResult Succeeded(SQLRETURN in_code, SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    if (SQL_SUCCEEDED(in_code))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "returned " << in_code << "\n" << Diagnostics(in_type, in_handle);
}

// An ODBC 3 environment and connection of the driver in this process to a
// child hs2server on the native path, with one statement.
class OdbcSession
{
public:
    // in_keys are further connection keys, each ending in ';'.
    explicit OdbcSession(const std::vector<std::string>& in_serverOptions = {},
                         const std::string& in_keys = "")
        : m_server(in_serverOptions)
    {
        ConfigureProcessDriver();
        EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment));
        EXPECT_TRUE(
            Succeeded(SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0),
                      SQL_HANDLE_ENV, m_environment));
        EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection));
        std::string text = "DRIVER={Orvex};" + in_keys +
                           "Host=127.0.0.1;Port=" + std::to_string(m_server.Port()) + ";UseNativeQuery=1";
        EXPECT_TRUE(Succeeded(SQLDriverConnect(m_connection, nullptr, Text(text), SQL_NTS, nullptr, 0,
                                               nullptr, SQL_DRIVER_NOPROMPT),
                              SQL_HANDLE_DBC, m_connection));
        EXPECT_TRUE(Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement), SQL_HANDLE_DBC,
                              m_connection));
    }

    ~OdbcSession()
    {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    SQLHSTMT Statement() const { return m_statement; }
    ChildServer& Server() { return m_server; }

    testing::AssertionResult Ok(SQLRETURN in_code) const
    {
        return Succeeded(in_code, SQL_HANDLE_STMT, m_statement);
    }

    std::string State() const { return FirstState(SQL_HANDLE_STMT, m_statement); }

    std::string Messages() const { return Diagnostics(SQL_HANDLE_STMT, m_statement); }

    SQLRETURN ExecDirect(const std::string& in_sql)
    {
        return SQLExecDirect(m_statement, Text(in_sql), SQL_NTS);
    }

    static SQLCHAR* Text(const std::string& in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str()));
    }

private:
    ChildServer m_server;
    SQLHENV m_environment = SQL_NULL_HANDLE;
    SQLHDBC m_connection = SQL_NULL_HANDLE;
    SQLHSTMT m_statement = SQL_NULL_HANDLE;
};

} // namespace Orvex::IntegrationTest
