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

TEST_F(HandleTypeExportTest, EndTranWithAnotherKindIsInvalidAndEndsNothing)
{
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
}
}
