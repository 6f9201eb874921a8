/*
 * Checks how a connection keeps, forwards or refuses ODBC attributes and how it answers
 * information queries, over the fake data source of HandleFixture. The fixture's tests call the
 * connection's own entry points and then look at the return code, the SQLSTATE of the first
 * diagnostic record and, for statement attributes set on the connection, the changes a registered
 * listener received. One test needs no handles: it converts pointer-sized values to typed
 * attribute data and back.
 */
#include "ODBC/Attributes/Attributes.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "Support/AttributeData.h"

#include <memory>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::AttributeData;

namespace
{
// Records what reaches a listener of the connection's attributes, as a
// statement's attributes would see it.
class RecordingListener : public IAttributeChangedListener
{
public:
    // The pointer is kept as a number and not followed, because integer attributes travel in the
    // pointer itself. The length is ignored.
    void AttributeChanged(long attribute, void* value, long) override
    {
        m_changes.emplace_back(attribute, reinterpret_cast<std::uintptr_t>(value));
    }
    std::vector<std::pair<long, std::uintptr_t>> m_changes;
};

class ConnectionAttributesTest : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        // ODBC wants the version set on the environment before a connection is allocated from it,
        // so these steps keep their order.
        SetODBC3();
        m_connection = AllocConnection();
    }

    // Looks at the first record only; tests that care about the number of records use Records
    // instead.
    std::string Sqlstate() { return FirstState(m_connection->GetDiagManager()); }

    // For integer attributes the value is passed in place of the pointer, and the length of 0
    // plays no part.
    SQLRETURN Set(SQLINTEGER attribute, std::uintptr_t value) { return m_connection->SQLSetConnectAttr(attribute, AsPointer(value), 0); }

    Connection* m_connection = nullptr;
};

TEST_F(ConnectionAttributesTest, DefaultsAndAsyncEnable)
{
    // Starts at 9, which is no expected answer, so the 0 below has to have been written by the
    // call.
    SQLULEN async = 9;
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetConnectAttr(SQL_ATTR_ASYNC_ENABLE, &async, sizeof(async), &length));
    EXPECT_EQ(0u, async);
    // The two attributes differ in width: the async one is as wide as SQLULEN, eight bytes on a
    // 64-bit target, while SQL_ATTR_METADATA_ID below has four.
    EXPECT_EQ(static_cast<SQLINTEGER>(sizeof(SQLULEN)), length);
    SQLUINTEGER metadataId = 9;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetConnectAttr(SQL_ATTR_METADATA_ID, &metadataId, sizeof(metadataId), &length));
    EXPECT_EQ(0u, metadataId);
    EXPECT_EQ(4, length);
    EXPECT_EQ(SQL_SUCCESS, Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF));
    // Switching async off is accepted because it is the state already in force; switching it on is
    // an optional feature that is not implemented, hence HYC00.
    EXPECT_EQ(SQL_ERROR, Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    EXPECT_EQ("HYC00", Sqlstate());
}

TEST_F(ConnectionAttributesTest, ReadOnlyAnsiAppAndUnknownIds)
{
    // Attributes that can only be read are refused with HY092, the state also used for unknown
    // ids. SQL_ATTR_AUTO_IPD can still be read below.
    EXPECT_EQ(SQL_ERROR, Set(SQL_ATTR_AUTO_IPD, 1));
    EXPECT_EQ("HY092", Sqlstate());
    EXPECT_EQ(SQL_ERROR, Set(SQL_ATTR_CONNECTION_DEAD, 1));
    EXPECT_EQ("HY092", Sqlstate());
    SQLUINTEGER value = 9;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetConnectAttr(SQL_ATTR_AUTO_IPD, &value, sizeof(value), nullptr));

    // SQL_ATTR_ANSI_APP is handed to the data source but never read back.
    EXPECT_EQ(SQL_SUCCESS, Set(SQL_ATTR_ANSI_APP, SQL_AA_TRUE));
    // The value arrives at the DSI connection under property key 17; SQL_AA_TRUE is 1.
    EXPECT_EQ(1, m_connection->GetDSIConnection()->GetProperty(static_cast<Orvex::DSI::DSIConnPropertyKey>(17))->GetInt32Value());
    EXPECT_EQ(SQL_ERROR, m_connection->SQLGetConnectAttr(SQL_ATTR_ANSI_APP, &value, sizeof(value), nullptr));
    std::vector<Record> records = Records(m_connection->GetDiagManager());
    // Exactly one record, so those of the failed calls above are gone: each call starts with empty
    // diagnostics.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY092", records[0].state);
    // 115 is the number of SQL_ATTR_ANSI_APP; the message names the refused attribute by its id,
    // as it does for 4321 below.
    EXPECT_NE(std::string::npos, records[0].text.find("115")) << records[0].text;

    EXPECT_EQ(SQL_ERROR, Set(4321, 1));
    records = Records(m_connection->GetDiagManager());
    ASSERT_EQ(1u, records.size());
    EXPECT_NE(std::string::npos, records[0].text.find("4321")) << records[0].text;
}

TEST_F(ConnectionAttributesTest, CustomProperty)
{
    ConnectionAttributes* attributes = m_connection->GetAttributes();
    EXPECT_TRUE(attributes->IsCustomAttribute(5000));
    EXPECT_EQ(Orvex::Support::ATTR_UINT32, attributes->GetCustomAttributeType(5000));
    // An id the data source does not declare throws instead of giving some default type, so
    // IsCustomAttribute is the question to ask first.
    EXPECT_THROW(attributes->GetCustomAttributeType(5001), Orvex::Support::ErrorException);
    EXPECT_EQ(SQL_SUCCESS, Set(5000, 77));
    SQLUINTEGER value = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetConnectAttr(5000, &value, sizeof(value), nullptr));
    EXPECT_EQ(77u, value);
}

TEST_F(ConnectionAttributesTest, StatementAttributesAtConnectionLevel)
{
    RecordingListener listener;
    ConnectionAttributes* attributes = m_connection->GetAttributes();
    attributes->RegisterListener(&listener);
    // Registering the same listener again has no effect; otherwise each change would appear twice
    // in the list compared below.
    attributes->RegisterListener(&listener);

    // An unsupported cursor type is a warning and changes nothing.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC));
    EXPECT_EQ("01S02", Sqlstate());
    // Null means that nothing was stored: the replaced value is not kept in the ODBC layer either.
    EXPECT_EQ(nullptr, attributes->GetODBCAttribute(SQL_ATTR_CURSOR_TYPE));
    // Any other unsupported value is an error.
    EXPECT_EQ(SQL_ERROR, Set(SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK));
    EXPECT_EQ("HY024", Sqlstate());
    // Neither the warning nor the error reached the listener; only accepted values are passed on.
    EXPECT_TRUE(listener.m_changes.empty());

    EXPECT_EQ(SQL_SUCCESS, Set(SQL_ATTR_MAX_ROWS, 10));
    EXPECT_EQ(SQL_SUCCESS, Set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY));
    SQLULEN maxRows = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetConnectAttr(SQL_ATTR_MAX_ROWS, &maxRows, sizeof(maxRows), nullptr));
    EXPECT_EQ(10u, maxRows);
    // The DSI statement keeps SQL_ATTR_MAX_ROWS, the ODBC layer the cursor type.
    EXPECT_EQ(nullptr, attributes->GetODBCAttribute(SQL_ATTR_MAX_ROWS));
    EXPECT_NE(nullptr, attributes->GetODBCAttribute(SQL_ATTR_CURSOR_TYPE));
    EXPECT_EQ(SQL_ERROR, Set(SQL_ATTR_ROW_NUMBER, 1));
    EXPECT_EQ("HY092", Sqlstate());

    const std::vector<std::pair<long, std::uintptr_t>> expected = {
        {SQL_ATTR_MAX_ROWS, 10}, {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY}};
    // One entry for each accepted change, in the order of the calls.
    EXPECT_EQ(expected, listener.m_changes);
    attributes->UnregisterListener(&listener);
    // Removing a listener that is no longer registered is allowed and does nothing.
    attributes->UnregisterListener(&listener);
    EXPECT_EQ(SQL_SUCCESS, Set(SQL_ATTR_MAX_ROWS, 11));
    // Still the two earlier entries, although the new value was accepted: the change to 11 was not
    // reported.
    EXPECT_EQ(2u, listener.m_changes.size());
}

TEST_F(ConnectionAttributesTest, TextAttributeWithByteLengths)
{
    std::vector<SQLWCHAR> catalog = Wide("sales");
    // Lengths of text attributes count bytes: "sales" has five characters of two bytes each, so
    // 10.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG, catalog.data(), 10));
    // Six bytes hold two characters and the terminator. The text is therefore cut to "sa" with
    // warning 01004, while length still reports the full 10 bytes, from which a caller can size a
    // second attempt.
    SQLWCHAR out[3] = {0};
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_connection->SQLGetConnectAttr(SQL_ATTR_CURRENT_CATALOG, out, sizeof(out), &length));
    EXPECT_EQ("01004", Sqlstate());
    EXPECT_EQ(10, length);
    EXPECT_EQ("sa", Narrow(out, 2));
}

TEST(AttributesTest, ValuesFromThePointer)
{
    // Each row gives the pointer value going in, the value coming out and the bytes it occupies.
    // 0x12345 as a 16-bit attribute loses its upper part and leaves 0x2345. 0xFFFF as a signed one
    // comes out as 0xFFFF, without its sign spread over the wider result.
    const struct
    {
        Orvex::Support::AttributeType type;
        std::uintptr_t in;
        std::uintptr_t out;
        long length;
    } cases[] = {
        {Orvex::Support::ATTR_UINT16, 0x12345, 0x2345, 2},
        {Orvex::Support::ATTR_INT16, 0xFFFF, 0xFFFF, 2},
        // Every bit of the pointer set: a 32-bit attribute keeps the low 32,
        // a native one all of them, on 32-bit and 64-bit targets alike.
        {Orvex::Support::ATTR_UINT32, UINTPTR_MAX, 0xFFFFFFFF, 4},
        {Orvex::Support::ATTR_UINT_NATIVE, UINTPTR_MAX, UINTPTR_MAX, sizeof(void*)},
        {Orvex::Support::ATTR_POINTER, 0xABCDull, 0xABCDull, sizeof(void*)},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<AttributeData> data(Attributes::MakeNewAttrData(AsPointer(c.in), c.type, 0));
        // Zeroed because a narrow attribute need not fill all of it; old upper bytes would spoil
        // the comparison.
        std::uintptr_t out = 0;
        long length = 0;
        Attributes::ExtractAttrData(nullptr, data.get(), 0, &out, &length);
        EXPECT_EQ(c.out, out) << c.type;
        EXPECT_EQ(c.length, length) << c.type;
        // Without a buffer only the length is written.
        length = 0;
        Attributes::ExtractAttrData(nullptr, data.get(), 0, nullptr, &length);
        EXPECT_EQ(c.length, length) << c.type;
    }
    // A type that cannot be built from a pointer throws rather than yielding null, so the result
    // needs no check.
    EXPECT_THROW(Attributes::MakeNewAttrData(nullptr, static_cast<Orvex::Support::AttributeType>(1), 0), Orvex::Support::ErrorException);
}

TEST_F(ConnectionAttributesTest, GetInfoMergesOwnAnswersOverTheDataSource)
{
    SQLUINTEGER scroll = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_SCROLL_OPTIONS, &scroll, sizeof(scroll), nullptr));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_SO_FORWARD_ONLY), scroll);
    SQLWCHAR text[4] = {0};
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_NEED_LONG_DATA_LEN, text, sizeof(text), &length));
    EXPECT_EQ("N", Narrow(text, 1));
    SQLUINTEGER extensions = 0;
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &extensions, sizeof(extensions), nullptr));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_GD_BLOCK), extensions);
    // An information type that neither side knows is an error with HY096, not an empty answer.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLGetInfoW(9999, &extensions, sizeof(extensions), nullptr));
    EXPECT_EQ("HY096", Sqlstate());
}

TEST_F(ConnectionAttributesTest, AnyOrderExtensionsFollowTheDriver)
{
    FakeDSIDriver* driver = dynamic_cast<FakeDSIDriver*>(m_driver->GetDSIDriver());
    // The property is set before the new connection is allocated and put back right after. The
    // answer below is still the extended one, so a connection takes this setting when it is made
    // and keeps it. The connection from SetUp was made earlier and could not show this.
    driver->SetPropertyValue(12, AttributeData::MakeNewInt16AttributeData(1));
    Connection* connection = AllocConnection();
    driver->SetPropertyValue(12, AttributeData::MakeNewInt16AttributeData(0));
    SQLUINTEGER extensions = 0;
    EXPECT_EQ(SQL_SUCCESS, connection->SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &extensions, sizeof(extensions), nullptr));
    // 15 is 1 + 2 + 4 + 8: any column, any order, block and bound. Without the property only
    // SQL_GD_BLOCK, 4, is reported.
    EXPECT_EQ(15u, extensions);
}
}
