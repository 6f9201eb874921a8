/*
 * Owns ODBC handles: constructors allocate them and destructors free them. Each connection has an
 * environment of its own, and a statement is allocated from a connection's handle. A statement
 * must go before its connection, which declaring it later in the same scope ensures. Connect and
 * execute calls hand back their SQLRETURN for the caller to check against the handle.
 */
#pragma once
// Environment, connection and statement handles of the driver manager, freed
// however a test ends.

#include "OdbcCheck.h"

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace Orvex::ManagerTest {

class OdbcConnection
{
public:
    explicit OdbcConnection(SQLINTEGER in_odbcVersion = SQL_OV_ODBC3)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
        // The version has to be set before a connection can be allocated from the environment. The
        // attribute is an integer, passed in the pointer argument itself.
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(in_odbcVersion)), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection);
    }

    ~OdbcConnection()
    {
        // A connection handle cannot be freed while connected, nor an environment while it has
        // connections, hence disconnect, connection, environment.
        if (m_connected)
        {
            SQLDisconnect(m_connection);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    // A copy would free the same handles twice.
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    SQLHDBC Handle() const { return m_connection; }

    // SQLDriverConnect without prompting; the completed connection string in io_completed.
    SQLRETURN DriverConnect(const std::string& in_text, std::string* out_completed = nullptr)
    {
        SQLCHAR completed[2048] = {};
        SQLSMALLINT length = 0;
        // A copy because the ODBC function takes a non-const pointer.
        std::string text = in_text;
        const SQLRETURN rc = SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
            SQL_NTS, completed, sizeof(completed), &length, SQL_DRIVER_NOPROMPT);
        Track(rc);
        if (nullptr != out_completed)
        {
            *out_completed = reinterpret_cast<char*>(completed);
        }
        return rc;
    }

    SQLRETURN Connect(const std::string& in_dataSource)
    {
        std::string name = in_dataSource;
        // No user or password is passed, so any the driver needs must come from the data source.
        const SQLRETURN rc =
            SQLConnect(m_connection, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS, nullptr, 0, nullptr, 0);
        Track(rc);
        return rc;
    }

    // After a connect made by the caller through Handle().
    void Track(SQLRETURN in_rc) { m_connected = m_connected || SQL_SUCCEEDED(in_rc); }

private:
    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    // Once true it stays true: a later failed connect must not make the destructor skip
    // SQLDisconnect.
    bool m_connected = false;
};

class OdbcStatement
{
public:
    // The connection must already be connected, or the driver manager allocates no statement.
    explicit OdbcStatement(const OdbcConnection& in_connection)
    {
        SQLAllocHandle(SQL_HANDLE_STMT, in_connection.Handle(), &m_statement);
    }

    ~OdbcStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_statement); }

    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLHSTMT Handle() const { return m_statement; }

    // For SQL without embedded null characters, as SQL_NTS ends the text at the first one.
    SQLRETURN ExecDirect(const std::string& in_sql)
    {
        std::string sql = in_sql;
        return SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    }

private:
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

} // namespace Orvex::ManagerTest
