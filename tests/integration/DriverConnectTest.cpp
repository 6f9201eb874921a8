/*
 * Connects the driver to hs2server under different connection settings and server options, then
 * compares the state of the connection with the server's call log. A DriverSession is built with
 * the server's options first and given the connection entries in Connect; the client is examined
 * only after that. A table of Database settings drives the parameterized test, and the single
 * tests cover call order, delegation, protocol differences and failures. A failed connect surfaces
 * as an exception, which most of these tests reduce to its message key through ErrorKeyOf.
 */
#include "integration/DriverTestSupport.h"

#include "Support/AttributeData.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>

namespace Orvex::IntegrationTest {
namespace {

// One Database setting and the session state it must lead to.
struct DatabaseCase
{
    std::string name;
    // The connection settings to pass; a warned case needs exactly one, since the test takes the
    // expected warning text from it.
    Entries entries;
    std::string schema;      // GetDefaultSchema afterwards
    std::string use;         // the USE statement sent, empty for none
    bool warned;
};

// Default is accepted in any of the spellings tried, kept as written and needs no USE. Another
// name must match the server's spelling: "sales" is switched to, while "Sales" falls back to
// default with a warning. An empty value counts as an unknown name, unlike an absent one.
const std::vector<DatabaseCase> DATABASE_CASES = {
    { "Absent", {}, "default", "", false },
    { "DefaultInCapitals", { { L"Database", L"DEFAULT" } }, "DEFAULT", "", false },
    { "Exact", { { L"Database", L"sales" } }, "sales", "USE `sales`", false },
    { "WrongCase", { { L"Database", L"Sales" } }, "default", "", true },
    { "Unknown", { { L"Database", L"nowhere" } }, "default", "", true },
    { "Empty", { { L"Database", L"" } }, "default", "", true },
};

class DatabaseTest : public testing::TestWithParam<DatabaseCase>
{
};

TEST_P(DatabaseTest, SessionSchemaAndWarning)
{
    const DatabaseCase& c = GetParam();
    DriverSession session;
    session.Connect(c.entries);
    // Holds for the warned cases too: an unknown database does not fail the connect.
    EXPECT_TRUE(session.Connection().IsConnected());
    EXPECT_EQ(c.schema, session.Client().GetDefaultSchema());

    std::vector<std::string> uses;
    for (const std::string& line : session.Server().Calls())
    {
        if (0 == line.rfind("ExecuteStatement\tUSE", 0))
        {
            uses.push_back(line.substr(std::string("ExecuteStatement\t").size()));
        }
    }
    // An empty use stands for no statement at all, so it must become an empty list and not a list
    // holding one empty string.
    EXPECT_EQ(c.use.empty() ? std::vector<std::string>{} : std::vector<std::string>{ c.use }, uses);
    if (c.warned)
    {
        std::string database;
        for (const auto& entry : c.entries)
        {
            database = Support::orvex_wstring(entry.second).GetAsUTF8();
        }
        // Compares the complete list, so there must be exactly one warning, with its key followed
        // by the rejected name in UTF-8. In the "Empty" case that name is "".
        EXPECT_EQ((std::vector<std::vector<std::string>>{ { "ImpalaDatabaseNotFound", database } }),
            session.Warnings().m_warnings);
    }
    else
    {
        EXPECT_TRUE(session.Warnings().m_warnings.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Database, DatabaseTest, testing::ValuesIn(DATABASE_CASES),
    [](const testing::TestParamInfo<DatabaseCase>& info) { return info.param.name; });

// Checks a whole session from opening to closing. Only the first two calls and the last are pinned
// to a place, leaving those between them free to change.
TEST(DriverConnectTest, SessionCallsInOrder)
{
    DriverSession session({ "--server-version", "4.1.0-test" });
    session.Connect({ { L"UID", L"alice" }, { L"PWD", L"s3cret" } });
    const std::vector<std::string> calls = session.Server().Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ("OpenSession\tclient_protocol=4", calls[0]);
    EXPECT_EQ("ExecuteStatement\tSHOW DATABASES", calls[1]);
    EXPECT_EQ("GetInfo\tinfoType=18", calls.back());
    // The version given to the server as an option comes back through property 42, and the UID
    // setting through 139.
    EXPECT_EQ("4.1.0-test", session.Connection().GetProperty(DSI::DSIConnPropertyKey(42))->GetWStringValue()->GetAsUTF8());
    EXPECT_EQ("alice", session.Connection().GetProperty(DSI::DSIConnPropertyKey(139))->GetWStringValue()->GetAsUTF8());
    // The password must not appear in any logged call.
    for (const std::string& line : calls)
    {
        EXPECT_EQ(std::string::npos, line.find("s3cret")) << line;
    }

    // The schema list is sorted without regard to case.
    const std::vector<std::string>& schemas = session.Client().GetSchemas();
    // The comparison ignores case because plain string order would put capitals ahead of small
    // letters and could reject a correctly sorted list.
    EXPECT_TRUE(std::is_sorted(schemas.begin(), schemas.end(),
        [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }));
    EXPECT_NE(schemas.end(), std::find(schemas.begin(), schemas.end(), "sales"));

    session.Connection().Disconnect();
    EXPECT_EQ("CloseSession", session.Server().Calls().back());
    // Disconnecting drops the client, so after this point only the server's log can be examined.
    EXPECT_EQ(nullptr, session.Connection().GetClient());
}

TEST(DriverConnectTest, DelegationUidIsSentOnlyWhenGiven)
{
    DriverSession with;
    with.Connect({ { L"DelegationUID", L"bob" } });
    EXPECT_EQ("OpenSession\tclient_protocol=4 impala.doas.user=bob", with.Server().Calls().at(0));

    // An empty value is treated like an absent one: the request carries no impala.doas.user entry.
    DriverSession empty;
    empty.Connect({ { L"DelegationUID", L"" } });
    EXPECT_EQ("OpenSession\tclient_protocol=4", empty.Server().Calls().at(0));
}

// A server that drops the connection at every SHOW DATABASES: the connect fails after
// one reconnect, instead of reconnecting again from inside every reconnect until the
// stack or the descriptors run out.
TEST(DriverConnectTest, AConnectionLostWhileConnectingIsNotChasedWithoutEnd)
{
    DriverSession session({ "--drop-fetch-block", "1", "--drop-every-time", "--fault-pattern", "^SHOW DATABASES" });
    const std::vector<std::string> error = ErrorKeyOf([&] { session.Connect(); });
    // Stops the test when nothing was thrown, as front() on an empty list is undefined.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ("ImpalaFetchFailed", error.front());
    EXPECT_EQ(nullptr, session.Connection().GetClient());
    // Two sessions were opened: the first attempt and the single reconnect.
    EXPECT_EQ(2u, Count(session.Server().Calls(), "OpenSession\tclient_protocol=4"));
}

TEST(DriverConnectTest, DecimalSupportFollowsTheServersProtocol)
{
    // The option takes a number one lower than the variable's name: "2" for v3 and "3" for v4.
    // DECIMAL support begins at the latter.
    DriverSession v3({ "--protocol-version", "2" });
    v3.Connect();
    EXPECT_FALSE(v3.Client().IsSupportDecimal());

    DriverSession v4({ "--protocol-version", "3" });
    v4.Connect();
    EXPECT_TRUE(v4.Client().IsSupportDecimal());
}

TEST(DriverConnectTest, GetInfoErrorKeepsTheDefaultVersion)
{
    DriverSession session({ "--getinfo-error" });
    // Read before the connect, so it is the value the property has without any answer from a
    // server.
    const std::wstring before =
        session.Connection().GetProperty(DSI::DSIConnPropertyKey(42))->GetWStringValue()->GetAsPlatformWString();
    session.Connect();
    EXPECT_TRUE(session.Connection().IsConnected());
    // The failed GetInfo leaves the client's version empty, yet the connect succeeds and the
    // property keeps its earlier value.
    EXPECT_EQ("", session.Client().GetServerVersion());
    EXPECT_EQ(before, session.Connection().GetProperty(DSI::DSIConnPropertyKey(42))->GetWStringValue()->GetAsPlatformWString());
}

// A refused session fails the connect with the server's text; nothing else is sent.
TEST(DriverConnectTest, RefusedSessionFailsTheConnect)
{
    DriverSession session({ "--refuse-open-session" });
    try
    {
        session.Connect();
        // Reached only if no exception was thrown; without it a successful connect would pass
        // unnoticed.
        FAIL() << "the connect succeeded";
    }
    catch (const Support::ErrorException& e)
    {
        EXPECT_EQ("ImpalaOpenSessionFailed", e.GetMessageKeyOrText().GetAsUTF8());
        // Guards the access to element 0 below.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("Session refused by the server", e.GetMessageParams()[0].GetAsUTF8());
    }
    EXPECT_FALSE(session.Connection().IsConnected());
    // The log must hold the one refused request and nothing after it, neither a retry nor a
    // CloseSession.
    EXPECT_EQ(std::vector<std::string>{ "OpenSession\tclient_protocol=4" }, session.Server().Calls());
}

// Nothing listens on port 1 of the loopback address.
TEST(DriverConnectTest, NoServerIsAThriftError)
{
    // No server is wanted here, so the connection objects are made directly instead of through a
    // DriverSession.
    EnsureSingletons();
    ImpalaODBC::Test::ImpalaObjects objects;
    EXPECT_EQ("ImpalaThriftError",
        ErrorKeyOf([&] {
            objects.m_connection.Connect(ImpalaODBC::Test::Settings({ { L"Host", L"127.0.0.1" }, { L"Port", L"1" } }));
        }).at(0));
    EXPECT_FALSE(objects.m_connection.IsConnected());
}

} // namespace
} // namespace Orvex::IntegrationTest
