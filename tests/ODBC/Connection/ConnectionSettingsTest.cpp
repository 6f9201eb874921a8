/*
 * Checks how a connection string turns into settings, diagnostics and an output string. Most tests
 * go through Connect, which calls SQLDriverConnectW and leaves the answer in m_out and m_outLength
 * for Output to read, while First reads the diagnostics. The fake behind the connection is told
 * which keys or values to treat specially, and its connected map shows what finally reached it.
 * The last test works on a ConnectionSettings object without connecting at all.
 */
#include "ODBC/Connection/ConnectionSettings.h"
#include "ODBC/Fakes/HandleFixture.h"
#include "Support/OrvexSettingReader.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class ConnectionSettingsTest : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        SetODBC3();
        m_connection = AllocConnection();
    }

    // SQLDriverConnect with an output buffer of `capacity` characters.
    SQLRETURN Connect(const std::string& text, SQLUSMALLINT completion, SQLSMALLINT capacity = 256)
    {
        std::vector<SQLWCHAR> in = Wide(text);
        // The buffer holds 256 characters whatever capacity says, so a test may claim a smaller
        // one but never a larger one. Refilling it keeps text from an earlier call out of the
        // result.
        m_out.assign(256, 0);
        m_outLength = 0;
        return m_connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, m_out.data(), capacity, &m_outLength, completion);
    }

    // m_outLength is the full length of the string, which can exceed what was written: a
    // 28-character result with capacity 6 still reports 28. The clamp keeps the read inside m_out.
    std::string Output() const { return Narrow(m_out.data(), std::min<int>(m_outLength, 255)); }

    // Gives an empty Record when nothing was posted, so the caller's comparison fails instead of
    // front() running on an empty vector.
    Record First()
    {
        std::vector<Record> records = Records(m_connection->GetDiagManager());
        return records.empty() ? Record() : records.front();
    }

    Connection* m_connection = nullptr;
    std::vector<SQLWCHAR> m_out;
    SQLSMALLINT m_outLength = 0;
};

TEST_F(ConnectionSettingsTest, NoPromptNamesEveryMissingKey)
{
    EXPECT_EQ(SQL_ERROR, Connect("DRIVER={Fake};UID=u", SQL_DRIVER_NOPROMPT));
    const Record record = First();
    EXPECT_EQ("HY000", record.state);
    EXPECT_NE(std::string::npos, record.text.find(": {[HOST] [PORT]}.")) << record.text;
    EXPECT_EQ(0, Fake(m_connection).m_prompts);
}

TEST_F(ConnectionSettingsTest, PromptingEndsInNoDataWithoutADialog)
{
    for (SQLUSMALLINT completion : {SQL_DRIVER_COMPLETE, SQL_DRIVER_COMPLETE_REQUIRED})
    {
        EXPECT_EQ(SQL_NO_DATA, Connect("DRIVER={Fake};HOST=h", completion));
        EXPECT_TRUE(Records(m_connection->GetDiagManager()).empty());
    }
    // SQL_DRIVER_PROMPT shows the dialog before anything else, complete or not.
    EXPECT_EQ(SQL_NO_DATA, Connect("DRIVER={Fake};HOST=h;PORT=1", SQL_DRIVER_PROMPT));
    // Two passes of the loop and the SQL_DRIVER_PROMPT call make three.
    EXPECT_EQ(3, Fake(m_connection).m_prompts);
    EXPECT_FALSE(m_connection->IsConnected());
}

TEST_F(ConnectionSettingsTest, OnlyOptionalKeysMissingConnectsInEveryMode)
{
    Fake(m_connection).optional = {"AUTHMECH"};
    EXPECT_EQ(SQL_SUCCESS, Connect("DRIVER={Fake};HOST=h;PORT=1", SQL_DRIVER_COMPLETE_REQUIRED));
    EXPECT_EQ(0, Fake(m_connection).m_prompts);
    EXPECT_EQ("DRIVER={Fake};HOST=h;PORT=1;", Output());
}

TEST_F(ConnectionSettingsTest, UnknownCompletionMattersOnlyWhenKeysAreMissing)
{
    // 7 is none of the SQL_DRIVER_ completion values. It is an error only while PORT is missing;
    // the second connect has both keys and succeeds on the connection that the first one left
    // unconnected.
    EXPECT_EQ(SQL_ERROR, Connect("DRIVER={Fake};HOST=h", 7));
    EXPECT_NE(std::string::npos, First().text.find("Invalid driver completion")) << First().text;
    EXPECT_EQ(SQL_SUCCESS, Connect("DRIVER={Fake};HOST=h;PORT=1", 7));
}

TEST_F(ConnectionSettingsTest, SettledValuesAreFormattedInTheOutput)
{
    Fake(m_connection).processed = {{"DATABASE", "a;b"}};
    // The blank before h is dropped and the one after it is kept. The braces around 1 come back in
    // the output, but the data source receives the bare 1.
    EXPECT_EQ(SQL_SUCCESS, Connect("Driver={Fake};host= h ;PORT={1}", SQL_DRIVER_NOPROMPT));
    // Keys upper-cased, raw values as written, the settled one braced.
    EXPECT_EQ("DRIVER={Fake};DATABASE={a;b};HOST=h ;PORT={1};", Output());
    EXPECT_EQ("a;b", Fake(m_connection).connected[Orvex::Support::orvex_wstring(L"DATABASE")].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("1", Fake(m_connection).connected[Orvex::Support::orvex_wstring(L"PORT")].GetWStringValue().GetAsUTF8());
}

TEST_F(ConnectionSettingsTest, TruncatedOutputStillConnects)
{
    // Room for 6 characters holds "DRIVE" and the terminator. The full length of 28 is 14 for
    // DRIVER={Fake}; plus 7 each for HOST=h; and PORT=1;.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Connect("DRIVER={Fake};HOST=h;PORT=1", SQL_DRIVER_NOPROMPT, 6));
    EXPECT_EQ("01004", First().state);
    EXPECT_EQ(28, m_outLength);
    EXPECT_EQ("DRIVE", Narrow(m_out.data(), 5));
    EXPECT_TRUE(m_connection->IsConnected());
}

TEST_F(ConnectionSettingsTest, RejectedValue)
{
    Fake(m_connection).rejected = {"bad"};
    EXPECT_EQ(SQL_ERROR, Connect("DRIVER={Fake};HOST=bad;PORT=1", SQL_DRIVER_COMPLETE));
    EXPECT_NE(std::string::npos, First().text.find("did not accept")) << First().text;
    ConnectionSettings settings(Orvex::Support::orvex_wstring(L"DRIVER={Fake};HOST=bad;PORT=1"));
    try
    {
        // The same rejection seen below the ODBC call: UpdateSettings throws, and the message
        // parameter names the key HOST, not the value.
        settings.UpdateSettings(m_connection);
        FAIL() << "accepted";
    }
    catch (const Orvex::Support::ErrorException& error)
    {
        EXPECT_EQ(Orvex::Support::DIAG_08001, error.GetStateKey());
        ASSERT_EQ(1u, error.GetMessageParams().size());
        EXPECT_EQ("{[HOST]}", error.GetMessageParams()[0].GetAsUTF8());
    }
}

// The data-source entry is read through unixODBC's installer; what the
// application gives wins over it.
TEST_F(ConnectionSettingsTest, DataSourceEntryFillsWhatTheApplicationLeftOut)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/odbcsettingsXXXXXX";
    const std::string directory = mkdtemp(pattern);
    std::ofstream(directory + "/odbc.ini") << "[FakeDSN]\nHost=from-dsn\nPort=21050\nUID=dsn-user\nPWD=dsn-secret\n";
    std::ofstream(directory + "/odbcinst.ini").close();
    setenv("ODBCINI", (directory + "/odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", directory.c_str(), 1);
    Orvex::Support::OrvexSettingReader::SetODBCInstLib(ORVEX_ODBCINST_LIBRARY);
    KeepInstallerLibraryMapped();

    EXPECT_EQ(SQL_SUCCESS, Connect("DSN=FakeDSN;HOST=given", SQL_DRIVER_NOPROMPT));
    // The reference is used again after the disconnect and the second connect, so it relies on the
    // connection keeping the same fake.
    FakeDSIConnection& fake = Fake(m_connection);
    EXPECT_EQ("given", fake.connected[Orvex::Support::orvex_wstring(L"HOST")].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("21050", fake.connected[Orvex::Support::orvex_wstring(L"PORT")].GetWStringValue().GetAsUTF8());
    // Only what the application wrote goes back, DSN first.
    EXPECT_EQ("DSN=FakeDSN;HOST=given;", Output());
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect(m_connection->GetHandle()));

    std::vector<SQLWCHAR> dsn = Wide("FakeDSN");
    std::vector<SQLWCHAR> uid = Wide("app-user");
    // No password is passed, so PWD falls back to the entry, while the given user replaces
    // dsn-user. HOST is from-dsn this time, so the value given to the earlier connect must not
    // linger.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLConnectW(dsn.data(), SQL_NTS, uid.data(), SQL_NTS, nullptr, 0));
    EXPECT_EQ("app-user", fake.connected[Orvex::Support::orvex_wstring(L"UID")].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("dsn-secret", fake.connected[Orvex::Support::orvex_wstring(L"PWD")].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("from-dsn", fake.connected[Orvex::Support::orvex_wstring(L"HOST")].GetWStringValue().GetAsUTF8());
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect(m_connection->GetHandle()));

    // DRIVER before DSN: the entry is not read.
    EXPECT_EQ(SQL_ERROR, Connect("DRIVER={Fake};DSN=FakeDSN", SQL_DRIVER_NOPROMPT));
    // The entry holds both Host and Port, so finding both named as missing shows that it was not
    // consulted.
    EXPECT_NE(std::string::npos, First().text.find("{[HOST] [PORT]}")) << First().text;

    Orvex::Support::OrvexSettingReader::SetODBCInstLib("");
    EXPECT_EQ(SQL_ERROR, Connect("DSN=FakeDSN", SQL_DRIVER_NOPROMPT));
    EXPECT_NE(std::string::npos, First().text.find("SQLGetPrivateProfileString")) << First().text;
    // rmdir removes only an empty directory, so the files go first.
    unlink((directory + "/odbc.ini").c_str());
    unlink((directory + "/odbcinst.ini").c_str());
    rmdir(directory.c_str());
}

TEST_F(ConnectionSettingsTest, NeitherDsnNorDriverIsInvalid)
{
    // HOST and PORT are both present, yet the string fails because nothing in it names a data
    // source or a driver.
    EXPECT_EQ(SQL_ERROR, Connect("HOST=h;PORT=1", SQL_DRIVER_NOPROMPT));
    EXPECT_NE(std::string::npos, First().text.find("Invalid connection string")) << First().text;
}

TEST_F(ConnectionSettingsTest, BrowseValuesOutsideTheAllowedListAreRefusedQuietly)
{
    ConnectionSettings settings(Orvex::Support::orvex_wstring(L"DRIVER={Fake}"));
    Orvex::DSI::DSIConnSettingResponseMap response;
    Orvex::Support::ConnectionSetting* mech = new Orvex::Support::ConnectionSetting(Orvex::Support::SETTING_REQUIRED);
    mech->InsertValue(Orvex::Support::Variant(Orvex::Support::orvex_wstring(L"0")));
    mech->InsertValue(Orvex::Support::Variant(Orvex::Support::orvex_wstring(L"1")));
    response[Orvex::Support::orvex_wstring(L"AUTHMECH")] = mech;
    // The entry moves into settings and leaves the map empty, so mech is not deleted here.
    settings.MergeMapContents(response);
    EXPECT_TRUE(response.empty());
    EXPECT_EQ("{[AUTHMECH]}", settings.GetMissingRequiredSettingsAsString().GetAsUTF8());
    // 2 is not among the allowed 0 and 1. The refusal is a plain false with no record, and the key
    // matches AUTHMECH in spite of its different case.
    EXPECT_FALSE(settings.AddAdditionalSettings(m_connection, Orvex::Support::orvex_wstring(L"AuthMech=2")));
    EXPECT_TRUE(Records(m_connection->GetDiagManager()).empty());
    EXPECT_TRUE(settings.AddAdditionalSettings(m_connection, Orvex::Support::orvex_wstring(L"AuthMech=1")));
    SQLWCHAR out[64];
    SQLSMALLINT length = 0;
    bool truncated = false;
    EXPECT_FALSE(settings.GetResultConnectionString(truncated, out, 64, &length));
    // Accepting AuthMech=1 does not by itself settle the key: the result still asks for it and
    // lists the allowed values.
    EXPECT_EQ("AUTHMECH={0,1};", Narrow(out, length));
}
}
