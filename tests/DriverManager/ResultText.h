#pragma once
// What a statement gave, as text for an expected file: its columns with their
// SQL types and its rows, or the diagnostics of the call that failed.

#include "OdbcCheck.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Orvex::ManagerTest {

// Every column as narrow text, " | " between them, NULL for a null value.
inline std::string ColumnsAndRows(SQLHSTMT in_statement)
{
    SQLSMALLINT count = 0;
    EXPECT_STMT_OK(in_statement, SQLNumResultCols(in_statement, &count));
    std::string out = "-- columns\n";
    for (SQLSMALLINT column = 1; column <= count; ++column)
    {
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        EXPECT_STMT_OK(in_statement,
            SQLDescribeCol(in_statement, column, name, sizeof(name), &length, &type, nullptr, nullptr, nullptr));
        out += std::string(1 == column ? "" : " | ") + reinterpret_cast<char*>(name) + " " + std::to_string(type);
    }
    out += "\n-- rows\n";
    SQLRETURN rc = SQL_SUCCESS;
    while (SQL_SUCCEEDED(rc = SQLFetch(in_statement)))
    {
        for (SQLSMALLINT column = 1; column <= count; ++column)
        {
            char value[1024] = {};
            SQLLEN length = 0;
            EXPECT_STMT_OK(in_statement, SQLGetData(in_statement, column, SQL_C_CHAR, value, sizeof(value), &length));
            out += std::string(1 == column ? "" : " | ") + (SQL_NULL_DATA == length ? "NULL" : value);
        }
        out += "\n";
    }
    if (SQL_NO_DATA != rc)
    {
        out += "-- fetch failed\n" + Diagnostics(SQL_HANDLE_STMT, in_statement);
    }
    return out;
}

// The columns and rows after a call that succeeded, else its diagnostics.
inline std::string Outcome(SQLRETURN in_rc, SQLHSTMT in_statement)
{
    return SQL_SUCCEEDED(in_rc) ? ColumnsAndRows(in_statement) : "-- error\n" + Diagnostics(SQL_HANDLE_STMT, in_statement);
}

// The text against the expected file, blanks exact. With ORVEX_UPDATE_GOLDEN set the
// file is written instead, for review.
inline testing::AssertionResult MatchesExpectedFile(const std::string& in_path, const std::string& in_actual)
{
    if (nullptr != std::getenv("ORVEX_UPDATE_GOLDEN"))
    {
        std::ofstream(in_path, std::ios::binary) << in_actual;
    }
    std::ifstream file(in_path, std::ios::binary);
    std::ostringstream expected;
    expected << file.rdbuf();
    if (expected.str() == in_actual)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << in_path << " expected:\n" << expected.str() << "actual:\n" << in_actual;
}

} // namespace Orvex::ManagerTest
