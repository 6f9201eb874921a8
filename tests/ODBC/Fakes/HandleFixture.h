/*
 * Gives each test an ODBC environment on the process-wide driver, plus helpers that allocate
 * connections and statements below it. The helpers go through the ODBC handle calls and then map
 * the returned handle back to its object through the driver, so both sides of the handle are
 * exercised. SetUp does not choose an ODBC version; a fixture calls SetODBC3 for that, before it
 * allocates a connection.
 */
#pragma once

#include "ODBC/Connection/Connection.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Fakes/FakeDSI.h"
#include "ODBC/Fakes/FakeStatement.h"
#include "ODBC/Fakes/ODBCTestSupport.h"

#include <gtest/gtest.h>
#include <sqlext.h>

namespace Orvex::ODBC::Test
{
// An environment of the process driver, ODBC 3 unless told otherwise, freed
// with everything on it when the test ends.
class HandleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any statement is allocated, because AllocStatement casts to
        // FakeStatement without a check.
        FakeStatement::Install();
        m_driver = Driver::GetDriver();
        ASSERT_TRUE(m_driver->IsInitialized());
        ASSERT_EQ(SQL_SUCCESS, m_driver->CreateEnvironment(&m_environmentHandle));
        m_environment = m_driver->GetEnvironment(m_environmentHandle);
    }

    void TearDown() override { m_driver->FreeEnvironment(m_environmentHandle); }

    void SetODBC3() { ASSERT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC3), 0)); }

    Connection* AllocConnection(void** handle = nullptr)
    {
        void* local = nullptr;
        // The handle is needed for the lookup below even when the caller does not ask for it, so a
        // local takes its place.
        void** out = (nullptr != handle) ? handle : &local;
        EXPECT_EQ(SQL_SUCCESS, m_environment->SQLAllocHandle(SQL_HANDLE_DBC, m_environmentHandle, out));
        return m_driver->GetConnection(*out);
    }

    // A connection of this environment, connected to the fake data source.
    Connection* AllocConnectedConnection()
    {
        Connection* connection = AllocConnection();
        EXPECT_EQ(SQL_SUCCESS, DriverConnect(connection, "DRIVER={Fake};HOST=h;PORT=1"));
        return connection;
    }

    static FakeDSIConnection& Fake(Connection* connection)
    {
        // The connection must already be connected to the fake data source: for any other DSI
        // connection the cast gives null, which is dereferenced here.
        return *dynamic_cast<FakeDSIConnection*>(connection->GetDSIConnection());
    }

    static SQLRETURN DriverConnect(Connection* connection, const std::string& text, SQLUSMALLINT completion = SQL_DRIVER_NOPROMPT)
    {
        std::vector<SQLWCHAR> in = Wide(text);
        return connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, completion);
    }

    static FakeStatement* AllocStatement(Connection* connection, void** handle = nullptr)
    {
        void* local = nullptr;
        void** out = (nullptr != handle) ? handle : &local;
        EXPECT_EQ(SQL_SUCCESS, connection->SQLAllocHandle(SQL_HANDLE_STMT, connection->GetHandle(), out));
        // The unchecked cast holds only while the creator installed by SetUp is still in place.
        return static_cast<FakeStatement*>(Driver::GetDriver()->GetStatement(*out));
    }

    Driver* m_driver = nullptr;
    void* m_environmentHandle = nullptr;
    Environment* m_environment = nullptr;
};
}
