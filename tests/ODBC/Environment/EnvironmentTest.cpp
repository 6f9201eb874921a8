/*
 * Tests which calls an environment accepts at each stage of its life and which diagnostic record a
 * refusal leaves. The stages are: no version declared, version declared, connections allocated,
 * and connections freed again. Most checks read the first record right after the call that posted
 * it, so inserting another environment call between the two can change the outcome. The last test
 * follows the count of active transactions, which the environment keeps across its connections.
 */
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "Support/AttributeData.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class EnvironmentTest : public HandleFixture
{
protected:
    // Checks the return code against the expected one and hands back the value. It starts at -1,
    // so a get that reports success without writing anything doesn't pass for a real setting.
    // Callers that expect an error ignore the result.
    SQLINTEGER GetInteger(SQLINTEGER attribute, SQLRETURN expected = SQL_SUCCESS)
    {
        SQLINTEGER value = -1;
        SQLINTEGER length = 0;
        EXPECT_EQ(expected, m_environment->SQLGetEnvAttr(attribute, &value, sizeof(value), &length));
        return value;
    }
};

TEST_F(EnvironmentTest, VersionComesFirst)
{
    // The version reads as SQL_OV_ODBC3 even before one is set, so this value does not tell
    // whether the application has declared it.
    EXPECT_EQ(SQL_OV_ODBC3, GetInteger(SQL_ATTR_ODBC_VERSION));
    EXPECT_EQ(SQL_ERROR, m_environment->SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, AsPointer(SQL_CP_ONE_PER_DRIVER), 0));
    // Until the application declares a version its records are in 2.x form.
    EXPECT_EQ("S1010", FirstState(m_environment->GetDiagManager()));
    GetInteger(SQL_ATTR_CP_MATCH, SQL_ERROR);
    EXPECT_EQ("S1010", FirstState(m_environment->GetDiagManager()));

    SetODBC3();
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_CP_MATCH, AsPointer(SQL_CP_RELAXED_MATCH), 0));
    EXPECT_EQ(SQL_CP_RELAXED_MATCH, GetInteger(SQL_ATTR_CP_MATCH));
    // This attribute can be read but not set, even to 1, the value it already reports in
    // UnicodeTypeAndMissingValues.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLSetEnvAttr(1065, AsPointer(1), 0));
    EXPECT_EQ("HY000", FirstState(m_environment->GetDiagManager()));
}

TEST_F(EnvironmentTest, VersionTwoSwitchesTheStatesBackAndForth)
{
    ASSERT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC2), 0));
    EXPECT_EQ(SQL_OV_ODBC2, GetInteger(SQL_ATTR_ODBC_VERSION));
    // Completion type 2 is invalid, but without connections it leaves no record.
    // StatesFollowTheConnections shows the same call giving HY012 once connections exist.
    m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, 2);
    EXPECT_TRUE(FirstState(m_environment->GetDiagManager()).empty());
    // An environment can't allocate statements, which makes this an easy way to raise a general
    // error: S1000 under version 2, HY000 after the switch to version 3.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLAllocHandle(SQL_HANDLE_STMT, m_environmentHandle, nullptr));
    EXPECT_EQ("S1000", FirstState(m_environment->GetDiagManager()));
    SetODBC3();
    EXPECT_EQ(SQL_ERROR, m_environment->SQLAllocHandle(SQL_HANDLE_STMT, m_environmentHandle, nullptr));
    EXPECT_EQ("HY000", FirstState(m_environment->GetDiagManager()));
}

TEST_F(EnvironmentTest, UnicodeTypeAndMissingValues)
{
    SetODBC3();
    SQLUINTEGER type = 0;
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLGetEnvAttr(1065, &type, sizeof(type), &length));
    EXPECT_EQ(1u, type);
    // The length is in bytes, the size of an SQLUINTEGER.
    EXPECT_EQ(4, length);
    // No value: SQL_NO_DATA and no record.
    EXPECT_EQ(SQL_NO_DATA, m_environment->SQLGetEnvAttr(999, &type, sizeof(type), &length));
    EXPECT_TRUE(Records(m_environment->GetDiagManager()).empty());
}

// The steps depend on the number of connections, which goes from 0 to 2, then 1, then 0, so their
// order matters.
TEST_F(EnvironmentTest, StatesFollowTheConnections)
{
    SetODBC3();
    EXPECT_EQ(SQL_ERROR, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, AsPointer(12345)));
    EXPECT_EQ("HY000", FirstState(m_environment->GetDiagManager()));
    // Without connections this fails but posts nothing, and the HY000 record of the call before is
    // gone too.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_COMMIT));
    EXPECT_TRUE(Records(m_environment->GetDiagManager()).empty());

    void* first = nullptr;
    void* second = nullptr;
    AllocConnection(&first);
    AllocConnection(&second);
    EXPECT_EQ(2u, m_environment->NumAssociatedConnections());
    // Even setting the version it already has is refused while connections exist.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC3), 0));
    EXPECT_EQ("HY010", FirstState(m_environment->GetDiagManager()));
    // 2 is neither SQL_COMMIT nor SQL_ROLLBACK, hence HY012; the valid SQL_COMMIT succeeds next.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, 2));
    EXPECT_EQ("HY012", FirstState(m_environment->GetDiagManager()));
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLEndTran(SQL_HANDLE_ENV, m_environmentHandle, SQL_COMMIT));
    // An unknown handle must not disturb the real connections, so the count stays at 2.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, AsPointer(12345)));
    EXPECT_EQ(2u, m_environment->NumAssociatedConnections());
    // Null value and length pointers are accepted, and the call still succeeds.
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLGetEnvAttr(SQL_ATTR_ODBC_VERSION, nullptr, 0, nullptr));

    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, first));
    EXPECT_EQ(nullptr, m_driver->GetConnection(first));
    // One remaining connection is enough to block the attribute; it can be set again once the
    // second is freed.
    EXPECT_EQ(SQL_ERROR, m_environment->SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, AsPointer(0), 0));
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, second));
    EXPECT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, AsPointer(0), 0));
    EXPECT_EQ(SQL_ERROR, m_environment->SQLFreeHandle(SQL_HANDLE_DBC, second));
}

TEST_F(EnvironmentTest, TransactionCount)
{
    SetODBC3();
    Connection* first = AllocConnection();
    Connection* second = AllocConnection();
    for (Connection* connection : {first, second})
    {
        // Needed before BeginTransaction, which throws for a connection without transaction
        // support, as the last check shows.
        Fake(connection).SetTransactionsSupported(true);
    }
    // Finishing with nothing active leaves the count at 0 instead of taking it below.
    m_environment->FinishTransaction();
    EXPECT_EQ(0, m_environment->GetTransactionCount());
    m_environment->BeginTransaction(first);
    m_environment->BeginTransaction(second);
    EXPECT_EQ(2, m_environment->GetTransactionCount());
    // SQL_MULTIPLE_ACTIVE_TXN "N": a second active transaction is refused.
    Fake(second).SetPropertyValue(87, Orvex::Support::AttributeData::MakeNewWStringAttributeData(Orvex::Support::orvex_wstring(L"N")));
    EXPECT_THROW(m_environment->BeginTransaction(second), Orvex::Support::ErrorException);
    // Three finishes against two counted transactions: the count goes 2, 1, 0 and then stays at 0.
    m_environment->FinishTransaction();
    m_environment->FinishTransaction();
    m_environment->FinishTransaction();
    EXPECT_EQ(0, m_environment->GetTransactionCount());
    // No transaction is active now and the "N" was set on the other connection, so the missing
    // support alone causes this refusal.
    Fake(first).SetTransactionsSupported(false);
    EXPECT_THROW(m_environment->BeginTransaction(first), Orvex::Support::ErrorException);
}
}
