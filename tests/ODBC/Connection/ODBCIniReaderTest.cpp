/*
 * Checks how ODBCIniReader turns one DSN section into a map of connection settings. The
 * ODBCIniReaderTest cases write real ini files once per suite, select the installer library before
 * each test and read through GetKeyValuePairs. The ODBCIniReaderLengthTest cases use neither files
 * nor library: they hand GetKeyValuePairsT a function that answers from s_entries or fills
 * whatever buffer it gets. That function shares s_entries and s_bufferSizes with its tests, so a
 * test fills s_entries before it calls ReadScripted.
 */
#include "ODBC/Connection/ODBCIniReader.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Fakes/ODBCTestSupport.h"

#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIConnSettingRequestMap;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;
using Orvex::Support::OrvexSettingReader;

namespace
{
std::string Narrow(const orvex_wstring& text)
{
    return text.GetAsAnsiString(Orvex::Support::ENC_UTF_8);
}

// A key missing from the map gives "<absent>", which a test can tell from a key stored with an
// empty value.
std::string ValueOf(const DSIConnSettingRequestMap& map, const char* key)
{
    DSIConnSettingRequestMap::const_iterator found = map.find(orvex_wstring(key));
    return (map.end() == found) ? std::string("<absent>") : Narrow(found->second.GetWStringValue());
}

// Gives the message key or text of the ErrorException the call throws, or an empty string if it
// throws nothing. Exceptions of other types pass through to gtest.
std::string Catch(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ErrorException& e)
    {
        return Narrow(e.GetMessageKeyOrText());
    }
    return "";
}


// unixODBC's installer reads the DSN files named by ODBCINI and ODBCSYSINI;
// the suite points both at a scratch directory and the reader at the library
// through the ODBCInstLib setting.
class ODBCIniReaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array, not
        // a string literal.
        char pattern[] = "/tmp/odbcinireaderXXXXXX";
        s_directory = mkdtemp(pattern);
        std::ofstream user(s_directory + "/odbc.ini");
        user << "[Plain]\nHost=example.test\nPort = 21050\nDatabase=\n";
        user << "[Blanks]\nTrailing   =kept\n";
        user << "[Twice]\nHost=first\nHost=second\n";
        user << "[Empty]\n";
        user << "[Many]\n";
        for (int i = 0; i < 2000; ++i)
        {
            user << "Key" << i << "=" << i << "\n";
        }
        user.close();
        std::ofstream(s_directory + "/odbcinst.ini").close();
        // The final 1 replaces a value already in the environment; without it the tests could read
        // the user's own DSN files.
        setenv("ODBCINI", (s_directory + "/odbc.ini").c_str(), 1);
        setenv("ODBCSYSINI", s_directory.c_str(), 1);
        // The process driver's start-up makes the settings the reader consults.
        Orvex::ODBC::Driver::GetDriver();
        Orvex::ODBC::Test::KeepInstallerLibraryMapped();
    }

    static void TearDownTestSuite()
    {
        OrvexSettingReader::SetODBCInstLib("");
        // rmdir removes only an empty directory, so both files go first.
        unlink((s_directory + "/odbc.ini").c_str());
        unlink((s_directory + "/odbcinst.ini").c_str());
        rmdir(s_directory.c_str());
    }

    // Runs before each test, so the library path one test sets does not reach the next.
    void SetUp() override { OrvexSettingReader::SetODBCInstLib(ORVEX_ODBCINST_LIBRARY); }

    // Static, so that the captureless lambdas passed to Catch can call it.
    static DSIConnSettingRequestMap Read(const char* section)
    {
        DSIConnSettingRequestMap map;
        ODBCIniReader::GetKeyValuePairs(true, orvex_wstring(section), map);
        return map;
    }

    static std::string s_directory;
};

std::string ODBCIniReaderTest::s_directory;

TEST_F(ODBCIniReaderTest, ReadsEveryKeyOfTheSection)
{
    DSIConnSettingRequestMap map = Read("Plain");
    EXPECT_EQ(3u, map.size());
    // The file spells this key Host and the next one Port; finding them as HOST and port shows
    // that the map ignores case.
    EXPECT_EQ("example.test", ValueOf(map, "HOST"));
    EXPECT_EQ("21050", ValueOf(map, "port"));
    EXPECT_EQ("", ValueOf(map, "Database"));
}

TEST_F(ODBCIniReaderTest, KeysLoseTrailingBlanksAndDuplicatesGiveOneEntry)
{
    DSIConnSettingRequestMap blanks = Read("Blanks");
    ASSERT_EQ(1u, blanks.size());
    // Three blanks precede the equals sign in the file. Looking at the stored key shows they were
    // dropped, not just skipped by the lookup.
    EXPECT_EQ("Trailing", Narrow(blanks.begin()->first));
    EXPECT_EQ("kept", ValueOf(blanks, "Trailing"));

    DSIConnSettingRequestMap twice = Read("Twice");
    ASSERT_EQ(1u, twice.size());
    const std::string host = ValueOf(twice, "Host");
    EXPECT_TRUE(("first" == host) || ("second" == host)) << host;
}

// The installer's key list of a section this size needs more than one
// buffer size; every key is still read.
TEST_F(ODBCIniReaderTest, ManyKeysAreAllRead)
{
    DSIConnSettingRequestMap map = Read("Many");
    EXPECT_EQ(2000u, map.size());
    EXPECT_EQ("1999", ValueOf(map, "KEY1999"));
}

TEST_F(ODBCIniReaderTest, MissingSectionAddsNothingAndKeepsExistingEntries)
{
    DSIConnSettingRequestMap map;
    map[orvex_wstring("Host")] = orvex_wstring("given");
    ODBCIniReader::GetKeyValuePairs(true, orvex_wstring("NoSuchDSN"), map);
    ODBCIniReader::GetKeyValuePairs(true, orvex_wstring("Empty"), map);
    EXPECT_EQ(1u, map.size());
    EXPECT_EQ("given", ValueOf(map, "Host"));
}

TEST_F(ODBCIniReaderTest, NoInstallerFunctionIsAnError)
{
    OrvexSettingReader::SetODBCInstLib("");
    EXPECT_EQ("NoSQLGetPrivateProfileString", Catch([] { Read("Plain"); }));
    // This library exports only SQLWritePrivateProfileString, and the path below names no file;
    // both must end in the same message key.
    OrvexSettingReader::SetODBCInstLib(ORVEX_FAKE_ODBCINST);
    EXPECT_EQ("NoSQLGetPrivateProfileString", Catch([] { Read("Plain"); }));
    OrvexSettingReader::SetODBCInstLib("/nonexistent/libodbcinst.so");
    EXPECT_EQ("NoSQLGetPrivateProfileString", Catch([] { Read("Plain"); }));
}

// unixODBC's own files hold lines of about 1000 bytes only, so long entries
// are served by a scripted installer that behaves as the installer API says:
// it writes what fits, NUL-terminated, and returns the length written.
std::vector<std::pair<std::string, std::string>> s_entries;
// Buffer sizes of the Scripted calls since ReadScripted last cleared the list, in call order.
std::vector<int> s_bufferSizes;

// Copies at most size - 1 characters and adds a NUL, so size must be at least 1. Ten characters
// into a buffer of 4 give 3, and a result of size - 1 therefore means the text may have been cut.
int Write(const std::string& text, char* buffer, int size)
{
    const int length = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = 0;
    return length;
}

int Scripted(const char*, const char* entry, const char*, char* buffer, int size, const char*)
{
    s_bufferSizes.push_back(size);
    // A null entry asks for the section's key names instead of one value.
    if (nullptr == entry)
    {
        std::string list;
        for (const auto& e : s_entries)
        {
            list += e.first;
            list += '\0';
        }
        // An empty name ends the list. Keys A and B make A NUL B NUL NUL; substr takes off the
        // last NUL and Write puts it back, so the returned length is 4.
        list += '\0';
        // The list's last NUL belongs to the terminator the installer adds.
        return Write(list.substr(0, list.size() - 1), buffer, size);
    }
    for (const auto& e : s_entries)
    {
        if (e.first == entry)
        {
            return Write(e.second, buffer, size);
        }
    }
    return Write("", buffer, size);
}

// Always full: a value that never fits is refused at the limit, never cut.
int AlwaysFull(const char*, const char* entry, const char*, char* buffer, int size, const char*)
{
    std::memset(buffer, (nullptr == entry) ? 'k' : 'v', static_cast<std::size_t>(size - 1));
    buffer[size - 1] = 0;
    // A key list ends in two NULs. With size 8 the buffer holds six k's and two NULs, and the
    // returned 7 still says full.
    if ((nullptr == entry) && (size > 2))
    {
        buffer[size - 2] = 0;
    }
    return size - 1;
}

DSIConnSettingRequestMap ReadScripted()
{
    DSIConnSettingRequestMap map;
    s_bufferSizes.clear();
    ODBCIniReader::GetKeyValuePairsT(&Scripted, std::string("Section"), std::string("odbc.ini"), map);
    return map;
}

TEST(ODBCIniReaderLengthTest, LongValuesAreReadWhole)
{
    // These lengths lie at or next to 4096, 8192 and 16384, where a buffer of that size stops
    // being enough, plus one far beyond them.
    const int lengths[] = {4095, 4096, 8190, 8191, 8192, 16382, 16383, 16384, 40000};
    s_entries.clear();
    for (int length : lengths)
    {
        std::string value(static_cast<std::size_t>(length), 'v');
        // A distinct last character proves that the tail arrived, which the length alone would
        // not.
        value.back() = 'Z';
        s_entries.emplace_back("V" + std::to_string(length), value);
    }
    DSIConnSettingRequestMap map = ReadScripted();
    ASSERT_EQ(s_entries.size(), map.size());
    for (const auto& e : s_entries)
    {
        const std::string read = ValueOf(map, e.first.c_str());
        EXPECT_EQ(e.second.size(), read.size()) << e.first;
        EXPECT_EQ('Z', read.empty() ? 0 : read.back()) << e.first;
    }
    // The value buffer grows once per doubling and keeps its size: 4095 needs
    // 8192, 8191 needs 16384, 40000 needs 65536 bytes.
    EXPECT_EQ(65536, s_bufferSizes.back());
}

TEST(ODBCIniReaderLengthTest, LongKeyListIsReadWhole)
{
    s_entries.clear();
    for (int i = 0; i < 3000; ++i)
    {
        s_entries.emplace_back("Key" + std::to_string(i), std::to_string(i));
    }
    DSIConnSettingRequestMap map = ReadScripted();
    EXPECT_EQ(3000u, map.size());
    EXPECT_EQ("2999", ValueOf(map, "KEY2999"));
}

TEST(ODBCIniReaderLengthTest, EntryBeyondTheLimitIsRefused)
{
    // Declared outside the lambda so that it can be checked after the throw: a refused read leaves
    // no entry behind.
    DSIConnSettingRequestMap map;
    EXPECT_EQ("DSNEntryTooLong", Catch([&] {
        ODBCIniReader::GetKeyValuePairsT(&AlwaysFull, std::string("Section"), std::string("odbc.ini"), map);
    }));
    EXPECT_TRUE(map.empty());
}
}
