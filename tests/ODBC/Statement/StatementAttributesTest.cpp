/*
 * Sets and reads statement attributes and checks where each value ends up: in the statement, in
 * the data source's statement or in one of the descriptors. The Set helpers turn an exception or a
 * posted warning into a SQLSTATE string, so one table can cover accepted, replaced and refused
 * values alike. Further tests cover values that are put back later, explicit descriptors shared
 * between statements, and settings made on the connection. The last ones check that descriptor
 * handles stop resolving once their statement is freed, and which cursor names are accepted.
 */
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Fakes/FakeDSIStatement.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class StatementFixture : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        // ODBC wants the version declared on the environment before a connection is allocated, so
        // this precedes the two allocations.
        SetODBC3();
        m_connection = AllocConnectedConnection();
        m_statement = AllocStatement(m_connection);
    }

    // "" on success, else the SQLSTATE of the error; warnings stay posted.
    std::string Set(Statement& statement, long attribute, std::uintptr_t value)
    {
        // Without the clear, FirstState could report a record left by an earlier call.
        statement.GetDiagManager().Clear();
        try
        {
            statement.GetAttributes()->SetAttribute(attribute, AsPointer(value), 0);
        }
        catch (Orvex::Support::ErrorException& error)
        {
            statement.GetDiagManager().PostError(error);
        }
        // A substitution such as 01S02 does not throw. Its warning is already in the diagnostics
        // here, so both outcomes are read in the same way.
        return FirstState(statement.GetDiagManager());
    }

    std::string Set(long attribute, std::uintptr_t value) { return Set(*m_statement, attribute, value); }

    static SQLULEN Read(Statement& statement, long attribute)
    {
        // Starts at zero, so an attribute that is never written reads as 0 and not as stack
        // contents.
        SQLULEN value = 0;
        statement.GetAttributes()->GetAttribute(attribute, &value, 0, nullptr);
        return value;
    }

    SQLULEN Read(long attribute) { return Read(*m_statement, attribute); }

    // The cast is unchecked and holds only while the fixture's data source hands out
    // FakeDSIStatement objects.
    FakeDSIStatement& DSI() { return *static_cast<FakeDSIStatement*>(m_statement->GetDSIStatement()); }

    Connection* m_connection = nullptr;
    FakeStatement* m_statement = nullptr;
};

// One row of the attribute table. An empty state means plain success, and stored is compared only
// for success or 01S02, so the 0 in the refused rows is a filler and not an expected value.
struct AttributeCase
{
    const char* name;
    long attribute;
    std::uintptr_t value;
    std::string state;
    SQLULEN stored;
};

class StatementAttributeTable : public StatementFixture, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(StatementAttributeTable, SetAndReadBack)
{
    const AttributeCase& c = GetParam();
    EXPECT_EQ(c.state, Set(c.attribute, c.value));
    // With 01S02 the call succeeded with another value, so the read must give the substitute:
    // asking for a static cursor reads back as forward-only.
    if (c.state.empty() || ("01S02" == c.state))
    {
        EXPECT_EQ(c.stored, Read(c.attribute));
    }
}

// Two kinds of disagreement stand side by side here. An unsupported cursor type is replaced with a
// warning, while an unsupported concurrency, scrollability or bookmark setting is refused with
// HY024 and changes nothing that the table checks. The name of each row becomes part of the test
// name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Attributes,
    StatementAttributeTable,
    ::testing::Values(
        AttributeCase{"SensitivityUnspecifiedRefused", SQL_ATTR_CURSOR_SENSITIVITY, SQL_UNSPECIFIED, "HY024", 0},
        AttributeCase{"SensitivityInsensitive", SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE, "", SQL_INSENSITIVE},
        AttributeCase{"ScrollableRefused", SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE, "HY024", 0},
        AttributeCase{"StaticCursorReplaced", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, "01S02", SQL_CURSOR_FORWARD_ONLY},
        AttributeCase{"ForwardOnlyCursor", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY, "", SQL_CURSOR_FORWARD_ONLY},
        AttributeCase{"LockConcurrencyRefused", SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, "HY024", 0},
        AttributeCase{"BookmarksRefused", SQL_ATTR_USE_BOOKMARKS, SQL_UB_VARIABLE, "HY024", 0},
        AttributeCase{"AsyncOffStillUnsupported", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF, "HYC00", 0},
        AttributeCase{"RowNumberReadOnly", SQL_ATTR_ROW_NUMBER, 1, "HY092", 0},
        AttributeCase{"ImplRowDescriptorReadOnly", SQL_ATTR_IMP_ROW_DESC, 0, "HY017", 0},
        AttributeCase{"ImplParamDescriptorReadOnly", SQL_ATTR_IMP_PARAM_DESC, 0, "HY017", 0},
        AttributeCase{"KeysetSizeUnknown", SQL_ATTR_KEYSET_SIZE, 5, "HY092", 0},
        AttributeCase{"NoScan", SQL_ATTR_NOSCAN, SQL_NOSCAN_ON, "", SQL_NOSCAN_ON},
        AttributeCase{"RowsetSize", SQL_ROWSET_SIZE, 5, "", 5},
        AttributeCase{"MetadataId", SQL_ATTR_METADATA_ID, SQL_TRUE, "", SQL_TRUE},
        AttributeCase{"QueryTimeoutToTheDataSource", SQL_ATTR_QUERY_TIMEOUT, 30, "", 30},
        AttributeCase{"MaxRowsToTheDataSource", SQL_ATTR_MAX_ROWS, 100, "", 100},
        AttributeCase{"RowArraySizeInTheRowDescriptor", SQL_ATTR_ROW_ARRAY_SIZE, 10, "", 10},
        AttributeCase{"ParamsetSizeInTheParamDescriptor", SQL_ATTR_PARAMSET_SIZE, 4, "", 4},
        AttributeCase{"RowBindType", SQL_ATTR_ROW_BIND_TYPE, 64, "", 64}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

class StatementAttributesTest : public StatementFixture
{
};

TEST_F(StatementAttributesTest, DefaultsOfANewStatement)
{
    // Unspecified is what a new statement reports, even though an application that sets the same
    // value gets HY024.
    EXPECT_EQ(SQLULEN(SQL_UNSPECIFIED), Read(SQL_ATTR_CURSOR_SENSITIVITY));
    EXPECT_EQ(SQLULEN(SQL_CONCUR_READ_ONLY), Read(SQL_ATTR_CONCURRENCY));
    EXPECT_EQ(SQLULEN(1), Read(SQL_ATTR_ROW_ARRAY_SIZE));
    SQLHDESC handle = nullptr;
    m_statement->GetAttributes()->GetAttribute(SQL_ATTR_IMP_ROW_DESC, &handle, 0, nullptr);
    // The handle read from the attribute must be one that the driver can resolve back to a
    // descriptor.
    EXPECT_NE(nullptr, m_driver->GetDescriptor(handle));
}

TEST_F(StatementAttributesTest, RefusedDataSourceValueIsSubstitutedUntilTheCursorCloses)
{
    // The data source accepts at most 10 here, so requests for 30 and for 40 are both cut to 10
    // with a warning.
    DSI().m_maxQueryTimeout = 10;
    EXPECT_EQ("01S02", Set(SQL_ATTR_QUERY_TIMEOUT, 30));
    EXPECT_EQ(SQLULEN(10), Read(SQL_ATTR_QUERY_TIMEOUT));
    EXPECT_EQ("01S02", Set(SQL_ATTR_QUERY_TIMEOUT, 40));
    // Only the value from before the first substitution is kept. The second one must not save the
    // substituted 10 over it, so the revert gives 0.
    m_statement->GetAttributes()->RevertToSavedSettings();
    EXPECT_EQ(SQLULEN(0), Read(SQL_ATTR_QUERY_TIMEOUT)) << "the value from before the first substitution";
}

TEST_F(StatementAttributesTest, CustomPropertiesOfTheDataSource)
{
    // Once the data source declares this attribute as its own, the statement accepts it; without
    // the declaration the same attribute gives HY092, as in the table.
    DSI().m_custom[SQL_ATTR_KEYSET_SIZE] = Orvex::Support::ATTR_UINT_NATIVE;
    EXPECT_EQ("", Set(SQL_ATTR_KEYSET_SIZE, 7));
    EXPECT_EQ(SQLULEN(7), Read(SQL_ATTR_KEYSET_SIZE));
    EXPECT_TRUE(m_statement->GetAttributes()->IsCustomAttribute(SQL_ATTR_KEYSET_SIZE));
    // An attribute that the data source did not declare has no custom type, and asking for one
    // throws instead of returning a default.
    EXPECT_THROW(m_statement->GetAttributes()->GetCustomAttributeType(SQL_ATTR_SIMULATE_CURSOR), Orvex::Support::ErrorException);
}

TEST_F(StatementAttributesTest, DescriptorHandles)
{
    void* explicitHandle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_connection->GetHandle(), &explicitHandle));
    AppDescriptor* explicitARD = m_driver->GetAppDescriptor(explicitHandle);
    SQLULEN arraySize = 25;
    explicitARD->SetHeaderField(SQL_DESC_ARRAY_SIZE, &arraySize);

    EXPECT_EQ("", Set(SQL_ATTR_APP_ROW_DESC, reinterpret_cast<std::uintptr_t>(explicitHandle)));
    EXPECT_EQ(explicitARD, m_statement->GetCurrentARD());
    // The array size is held by the row descriptor, so changing the descriptor changes what the
    // statement attribute reads: 25 comes from the explicit ARD, although nobody set it on the
    // statement.
    EXPECT_EQ(SQLULEN(25), Read(SQL_ATTR_ROW_ARRAY_SIZE));
    // A null handle is no error here: it gives the role back to the statement's own implicit
    // descriptor.
    EXPECT_EQ("", Set(SQL_ATTR_APP_ROW_DESC, 0));
    EXPECT_TRUE(m_statement->IsOriginalImplicitARD(m_statement->GetCurrentARD()));

    // The statement's own ARD is no APD, and a row descriptor handle no application descriptor.
    EXPECT_EQ("HY017", Set(SQL_ATTR_APP_PARAM_DESC, reinterpret_cast<std::uintptr_t>(m_statement->GetImplicitARD()->GetHandle())));
    SQLHDESC ird = nullptr;
    m_statement->GetAttributes()->GetAttribute(SQL_ATTR_IMP_ROW_DESC, &ird, 0, nullptr);
    EXPECT_EQ("HY024", Set(SQL_ATTR_APP_ROW_DESC, reinterpret_cast<std::uintptr_t>(ird)));
    // A number that belongs to no descriptor is refused through the handle lookup in the same way
    // as a handle of the wrong kind.
    EXPECT_EQ("HY024", Set(SQL_ATTR_APP_ROW_DESC, 0x7fff1234));
    // The refused calls have left the current ARD alone.
    EXPECT_TRUE(m_statement->IsOriginalImplicitARD(m_statement->GetCurrentARD()));

    // Another connection's explicit descriptor.
    Connection* other = AllocConnectedConnection();
    void* foreign = nullptr;
    ASSERT_EQ(SQL_SUCCESS, other->SQLAllocHandle(SQL_HANDLE_DESC, other->GetHandle(), &foreign));
    EXPECT_EQ("HY024", Set(SQL_ATTR_APP_PARAM_DESC, reinterpret_cast<std::uintptr_t>(foreign)));
    // Descriptors can be shared between statements of one connection only, so the APD is still the
    // implicit one.
    EXPECT_TRUE(m_statement->IsOriginalImplicitAPD(m_statement->GetCurrentAPD()));
}

TEST_F(StatementAttributesTest, SharedExplicitDescriptorFreedRestoresEveryImplicitOne)
{
    FakeStatement* second = AllocStatement(m_connection);
    void* handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_connection->GetHandle(), &handle));
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    // One descriptor now serves three roles: ARD and APD of the first statement, and ARD of the
    // second.
    EXPECT_EQ("", Set(*m_statement, SQL_ATTR_APP_ROW_DESC, value));
    EXPECT_EQ("", Set(*m_statement, SQL_ATTR_APP_PARAM_DESC, value));
    EXPECT_EQ("", Set(*second, SQL_ATTR_APP_ROW_DESC, value));
    // Giving up one role keeps the statement listening for the other.
    EXPECT_EQ("", Set(*m_statement, SQL_ATTR_APP_ROW_DESC, 0));

    // Freeing a descriptor that is in use succeeds, and each statement still using it falls back
    // to its implicit one. A statement left out of that notice would keep a dangling pointer.
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, handle));
    EXPECT_TRUE(m_statement->IsOriginalImplicitARD(m_statement->GetCurrentARD()));
    // This is the role that was still in use at the free. The ARD above had been given back before
    // it.
    EXPECT_TRUE(m_statement->IsOriginalImplicitAPD(m_statement->GetCurrentAPD()));
    EXPECT_TRUE(second->IsOriginalImplicitARD(second->GetCurrentARD()));
    // The read goes through the second statement's restored descriptor, whose array size is the
    // default 1.
    EXPECT_EQ(SQLULEN(1), Read(*second, SQL_ATTR_ROW_ARRAY_SIZE));
}

TEST_F(StatementAttributesTest, ConnectionLevelSettings)
{
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_NOSCAN, AsPointer(SQL_NOSCAN_ON), 0));
    EXPECT_EQ(SQLULEN(SQL_NOSCAN_ON), Read(SQL_ATTR_NOSCAN)) << "an existing statement follows";
    // Accepted on the connection, but the value lives in a descriptor and so does not reach a
    // statement that already exists.
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(9), 0));
    EXPECT_EQ(SQLULEN(1), Read(SQL_ATTR_ROW_ARRAY_SIZE)) << "descriptor fields stay the statement's";
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_QUERY_TIMEOUT, AsPointer(30), 0));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_METADATA_ID, AsPointer(SQL_TRUE), 0));

    // A statement allocated afterwards starts with the connection's settings, including the
    // timeout that is held by the data source.
    FakeStatement* later = AllocStatement(m_connection);
    EXPECT_EQ(SQLULEN(SQL_NOSCAN_ON), Read(*later, SQL_ATTR_NOSCAN));
    EXPECT_EQ(SQLULEN(30), Read(*later, SQL_ATTR_QUERY_TIMEOUT));
    EXPECT_EQ(SQLULEN(SQL_TRUE), Read(*later, SQL_ATTR_METADATA_ID));
    EXPECT_EQ(SQLULEN(30), Read(SQL_ATTR_QUERY_TIMEOUT));
}

TEST_F(StatementAttributesTest, DescriptorsAreRegisteredForTheStatementsLifetime)
{
    void* handle = nullptr;
    FakeStatement* statement = AllocStatement(m_connection, &handle);
    // The handle values are copied out because they are looked up again after the free, when the
    // statement pointer must no longer be used.
    SQLHDESC handles[4] = {};
    const long attributes[4] = {SQL_ATTR_APP_ROW_DESC, SQL_ATTR_APP_PARAM_DESC, SQL_ATTR_IMP_ROW_DESC, SQL_ATTR_IMP_PARAM_DESC};
    for (int i = 0; i < 4; ++i)
    {
        statement->GetAttributes()->GetAttribute(attributes[i], &handles[i], 0, nullptr);
        EXPECT_NE(nullptr, m_driver->GetDescriptor(handles[i])) << attributes[i];
    }
    EXPECT_EQ(statement->GetImplicitARD(), m_driver->GetAppDescriptor(handles[0]));
    EXPECT_EQ(statement->GetImplicitAPD(), m_driver->GetAppDescriptor(handles[1]));
    EXPECT_EQ(nullptr, m_driver->GetAppDescriptor(handles[2])) << "implementation descriptors are no application descriptors";

    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, handle));
    // Freeing the statement has to unregister all four descriptors, or a stale handle would still
    // resolve to a deleted object.
    for (SQLHDESC freed : handles)
    {
        EXPECT_EQ(nullptr, m_driver->GetDescriptor(freed));
    }
}

TEST_F(StatementAttributesTest, CursorNames)
{
    // The default name is the prefix followed by the handle's value in decimal, so a handle of
    // 4096 would give SQL_CUR4096. That keeps names of live statements apart without a counter.
    const Orvex::Support::orvex_wstring expected =
        Orvex::Support::orvex_wstring("SQL_CUR") +
        Orvex::Support::orvex_wstring(std::to_string(reinterpret_cast<std::uintptr_t>(m_statement->GetHandle())));
    EXPECT_EQ(expected, m_statement->GetCursorName());
    // The generated name is passed on to the data source too, without any call to SetCursorName by
    // the application.
    EXPECT_EQ(expected, DSI().m_cursorName);
    for (const char* reserved : {"SQL_CURx", "SQLCURx"})
    {
        // Both reserved prefixes, SQL_CUR and SQLCUR, are refused before anything is stored, so
        // the earlier name survives.
        EXPECT_THROW(m_statement->SetCursorName(Orvex::Support::orvex_wstring(reserved)), Orvex::Support::ErrorException);
        EXPECT_EQ(expected, m_statement->GetCursorName());
    }
    // The prefix check is case-sensitive, so the lower-case spelling passes as an ordinary name.
    m_statement->SetCursorName(Orvex::Support::orvex_wstring("sql_curx"));
    EXPECT_EQ(Orvex::Support::orvex_wstring("sql_curx"), DSI().m_cursorName);
}
}
