/*
 * Hands SQLEndTran, SQLAllocHandle and SQLFreeHandle a handle kind they do not accept and checks
 * the return code, the output handle and the diagnostic records. SetUp plants one warning on a
 * connected connection, so a count of 1 after the refused calls means that nothing was added and
 * nothing cleared. The refusal must be the same whether the handle beside the bad kind is null, a
 * connection or an environment.
 */
#include "ODBC/Fakes/HandleFixture.h"

#include <string>

namespace Orvex::ODBC::Test
{
namespace
{
// The exports that take the handle kind as an argument, given a kind that is
// not one of the four.
class HandleTypeExportTest : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        SetODBC3();
        m_connection = AllocConnectedConnection();
        m_connectionHandle = m_connection->GetHandle();
        // An older record that a refused call must leave alone.
        m_connection->GetDiagManager().PostWarning(
            Support::DIAG_01004, Support::ODBC_COMPONENT_ID, Support::orvex_wstring("StrRightTruncWarn"), -1, -1);
    }

    SQLSMALLINT Records() const { return m_connection->GetDiagManager().GetNumberOfRecords(); }

    Connection* m_connection = nullptr;
    void* m_connectionHandle = nullptr;
};

const SQLSMALLINT UNKNOWN_KINDS[] = {0, 5, -1, 99};

TEST_F(HandleTypeExportTest, EndTranWithAnotherKindIsInvalidAndEndsNothing)
{
    // Statement and descriptor are real kinds, but a transaction ends on an environment or a
    // connection, so here they are as invalid as 0 and 5.
    for (SQLSMALLINT kind : {SQLSMALLINT(0), SQLSMALLINT(SQL_HANDLE_STMT), SQLSMALLINT(SQL_HANDLE_DESC), SQLSMALLINT(5)})
    {
        for (void* handle : {static_cast<void*>(nullptr), m_connectionHandle, m_environmentHandle})
        {
            EXPECT_EQ(SQL_INVALID_HANDLE, SQLEndTran(kind, handle, SQL_COMMIT)) << "kind " << kind;
        }
    }
    EXPECT_EQ(1, Records());
    EXPECT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_DBC, m_connectionHandle, SQL_COMMIT));
}

TEST_F(HandleTypeExportTest, AllocAndFreeWithAnUnknownKindFailWithoutARecord)
{
    const SQLSMALLINT environmentRecords = m_environment->GetDiagManager().GetNumberOfRecords();
    for (SQLSMALLINT kind : UNKNOWN_KINDS)
    {
        for (void* handle : {static_cast<void*>(nullptr), m_connectionHandle, m_environmentHandle})
        {
            // A made-up address that is compared and not dereferenced. It must survive the call,
            // because an unknown kind leaves the output alone.
            void* output = reinterpret_cast<void*>(0x1234);
            EXPECT_EQ(SQL_ERROR, SQLAllocHandle(kind, handle, &output)) << "kind " << kind;
            EXPECT_EQ(reinterpret_cast<void*>(0x1234), output) << "kind " << kind;
            EXPECT_EQ(SQL_ERROR, SQLFreeHandle(kind, handle)) << "kind " << kind;
        }
    }
    EXPECT_EQ(1, Records());
    EXPECT_EQ(environmentRecords, m_environment->GetDiagManager().GetNumberOfRecords());
}

// A refused allocation leaves no stale value where the handle would go.
TEST_F(HandleTypeExportTest, ARefusedAllocationNullsTheOutputHandle)
{
    struct Case
    {
        const char* label;
        SQLSMALLINT kind;
        void* input;
    };
    // Allocated but not connected, so the refusals below come from the state of the connection and
    // not from the kind. Here the output becomes null instead of staying untouched.
    void* fresh = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environmentHandle, &fresh));
    const Case cases[] = {
        {"statement on an unconnected connection", SQL_HANDLE_STMT, fresh},
        {"descriptor on an unconnected connection", SQL_HANDLE_DESC, fresh},
    };
    for (const Case& c : cases)
    {
        void* output = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(SQL_ERROR, SQLAllocHandle(c.kind, c.input, &output)) << c.label;
        EXPECT_EQ(nullptr, output) << c.label;
    }
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, fresh));
}
}
}
