/*
 * Calls the narrow-character ODBC exports through real handles on a fake driver and checks what
 * reaches the caller: return codes, byte counts, truncated text, guard values around outputs and
 * SQLSTATEs. Many tests first store NAME as the cursor name of the fixture's statement, which
 * gives later calls a known text of 8 bytes to return or cut. After a call, a test reads the
 * diagnostics of the object behind the handle, and it must do so before the next call on that
 * object replaces them. Further tests cover which functions are reported as supported and how
 * unknown info types and attributes are refused.
 */
#include "ODBC/CInterface/SupportedFunctionTables.h"
#include "ODBC/Descriptor/Descriptor.h"
#include "ODBC/Fakes/HandleFixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace Orvex::ODBC::Test
{
namespace
{
// Five characters, eight bytes in UTF-8: the last one takes three.
const std::string NAME = "Cur\xC3\xA9\xE2\x82\xAC";

// The exports take input text as a non-const SQLCHAR pointer, so the caller must pass a string it
// can modify and keep it alive during the call. The data is null-terminated, which lets the same
// pointer go with SQL_NTS.
SQLCHAR* Text(std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(text.data());
}

class NarrowExportTest : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        SetODBC3();
        m_connection = AllocConnectedConnection();
        // The statement comes from the export, so m_statement is an opaque handle. Tests that need
        // the object behind it go through m_driver, as StatementDiagnostics does.
        ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection->GetHandle(), &m_statement));
    }

    DiagManager& StatementDiagnostics() { return m_driver->GetStatement(m_statement)->GetDiagManager(); }

    Connection* m_connection = nullptr;
    void* m_statement = nullptr;
};

// One buffer size with its expected outcome. The text is compared when the call does not fail and
// the buffer length is not zero; an empty state means that no record is expected.
struct OutputCase
{
    // Becomes the suffix of the test name, so it must be unique among the cases and made of
    // characters GoogleTest allows in a name.
    const char* label;
    SQLSMALLINT bufferLength;
    std::string text;
    SQLRETURN rc;
    std::string state;
};

class CursorNameOutputTest : public NarrowExportTest, public ::testing::WithParamInterface<OutputCase>
{
};
}

TEST_P(CursorNameOutputTest, NarrowOutputInCharacters)
{
    std::string name = NAME;
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    const OutputCase& c = GetParam();
    char buffer[80];
    // The fill value makes untouched bytes recognizable: a zero length must leave the first byte
    // as it is, and so must the bytes past the given length.
    std::memset(buffer, 0x7E, sizeof(buffer));
    SQLSMALLINT length = -99;
    EXPECT_EQ(c.rc, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), c.bufferLength, &length));
    EXPECT_EQ(c.state, FirstState(StatementDiagnostics()));
    // A refused call promises nothing about the length or the buffer, so the checks below apply to
    // full and truncated answers.
    if (SQL_ERROR == c.rc)
    {
        return;
    }
    // Truncation does not shrink the reported length. It stays 8 without the terminator, so an
    // application can see that it needs 9 bytes.
    EXPECT_EQ(8, length) << "the full length in bytes";
    if (0 == c.bufferLength)
    {
        EXPECT_EQ(0x7E, buffer[0]) << "nothing written";
    }
    else
    {
        EXPECT_EQ(c.text, std::string(buffer));
    }
    // Nothing beyond BufferLength is ever written.
    for (int i = std::max<int>(c.bufferLength, 0); i < static_cast<int>(sizeof(buffer)); ++i)
    {
        ASSERT_EQ(0x7E, buffer[i]) << "byte " << i;
    }
}

// NAME needs 8 bytes plus a terminator, so 9 is the smallest size that fits. With 8 there is room
// for 7 bytes of text: "Cur" and the two-byte character take 5, and the three-byte one would reach
// 8, so it is dropped whole instead of being split.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CursorNameOutputTest,
    ::testing::Values(
        OutputCase{"Fits", 64, NAME, SQL_SUCCESS, ""},
        OutputCase{"ExactlyFits", 9, NAME, SQL_SUCCESS, ""},
        OutputCase{"OneByteShortCutsWholeCharacters", 8, "Cur\xC3\xA9", SQL_SUCCESS_WITH_INFO, "01004"},
        OutputCase{"ZeroLength", 0, "", SQL_SUCCESS_WITH_INFO, "01004"},
        OutputCase{"NegativeLength", -1, "", SQL_ERROR, "HY090"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.label); });

TEST_F(NarrowExportTest, NarrowInputLengths)
{
    struct InputCase
    {
        SQLSMALLINT length;
        SQLRETURN rc;
        std::string stored;
    };
    // SQL_NTS is -3 and reads up to the terminator; the other negative lengths are refused. A
    // length of 8 ends just before "tail", and 5 ends after the two-byte character, because input
    // lengths count bytes.
    const InputCase cases[] = {
        {SQL_NTS, SQL_SUCCESS, NAME + "tail"},
        {8, SQL_SUCCESS, NAME},
        {5, SQL_SUCCESS, "Cur\xC3\xA9"},
        {-5, SQL_ERROR, ""},
        {-1, SQL_ERROR, ""},
    };
    for (const InputCase& c : cases)
    {
        // The text is longer than the explicit lengths, so a call that ignored the count and read
        // to the terminator would store too much and fail the comparison.
        std::string name = NAME + "tail";
        EXPECT_EQ(c.rc, SQLSetCursorName(m_statement, Text(name), c.length)) << c.length;
        if (SQL_SUCCESS == c.rc)
        {
            char buffer[64] = {};
            SQLSMALLINT length = 0;
            ASSERT_EQ(SQL_SUCCESS, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), sizeof(buffer), &length));
            EXPECT_EQ(c.stored, std::string(buffer)) << c.length;
        }
        else
        {
            EXPECT_EQ("HY090", FirstState(StatementDiagnostics())) << c.length;
        }
    }
}

// A negative length only matters where there is a text buffer to fill: with
// a null buffer the call goes on to the object, which tells the length.
TEST_F(NarrowExportTest, NegativeLengthWithoutATextBufferReachesTheObject)
{
    // Left unconnected on purpose, since SQLDriverConnect and SQLBrowseConnect work on a
    // connection that is not yet open.
    void* fresh = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environmentHandle, &fresh));
    void* rowDescriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, SQL_ATTR_APP_ROW_DESC, &rowDescriptor, 0, nullptr));
    std::string name = NAME;
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    // Each call leaves its records on a different kind of object, so a case carries its own way to
    // find them. The lookup runs after the call.
    struct Case
    {
        const char* label;
        std::function<SQLRETURN(SQLSMALLINT*)> call;
        std::function<DiagManager&()> diagnostics;
    };
    // The return type has to be spelled out: a lambda without it would deduce a DiagManager by
    // value instead of a reference to the statement's own.
    auto statement = [this]() -> DiagManager& { return StatementDiagnostics(); };
    const Case cases[] = {
        {"SQLGetCursorName", [&](SQLSMALLINT* length) { return SQLGetCursorName(m_statement, nullptr, -1, length); }, statement},
        {"SQLDescribeCol",
         [&](SQLSMALLINT* length) { return SQLDescribeCol(m_statement, 1, nullptr, -1, length, nullptr, nullptr, nullptr, nullptr); },
         statement},
        {"SQLGetDescRec",
         [&](SQLSMALLINT* length) {
             return SQLGetDescRec(rowDescriptor, 1, nullptr, -1, length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         },
         [&]() -> DiagManager& { return m_driver->GetDescriptor(rowDescriptor)->GetDiagManager(); }},
        {"SQLDriverConnect",
         [&](SQLSMALLINT* length) { return SQLDriverConnect(fresh, nullptr, nullptr, 0, nullptr, -1, length, SQL_DRIVER_NOPROMPT); },
         [&]() -> DiagManager& { return m_driver->GetConnection(fresh)->GetDiagManager(); }},
        {"SQLBrowseConnect",
         [&](SQLSMALLINT* length) {
             std::string in = "DRIVER={Fake};HOST=h";
             return SQLBrowseConnect(fresh, Text(in), SQL_NTS, nullptr, -1, length);
         },
         [&]() -> DiagManager& { return m_driver->GetConnection(fresh)->GetDiagManager(); }},
    };
    // The return code is not fixed, since a call may fail for reasons of its own. What is ruled
    // out is HY090, and a call that succeeds must have overwritten the -99.
    for (const Case& c : cases)
    {
        SQLSMALLINT length = -99;
        const SQLRETURN rc = c.call(&length);
        for (const Record& record : Records(c.diagnostics()))
        {
            EXPECT_NE("HY090", record.state) << c.label;
        }
        if (SQL_SUCCEEDED(rc))
        {
            EXPECT_NE(-99, length) << c.label;
        }
    }
    // The cursor name is read for its length alone.
    SQLSMALLINT length = 0;
    // Plain success, not a truncation warning: without a buffer nothing was cut, even though the
    // length passed is -1.
    EXPECT_EQ(SQL_SUCCESS, SQLGetCursorName(m_statement, nullptr, -1, &length));
    EXPECT_EQ(static_cast<SQLSMALLINT>(NAME.size()), length);
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, fresh));
}

TEST_F(NarrowExportTest, InvalidLengthReplacesThePreviousRecords)
{
    std::string name = NAME;
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    char buffer[4];
    // Four bytes hold "Cur" and the terminator, so this call leaves a truncation warning for the
    // next one to replace.
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), sizeof(buffer), nullptr));
    ASSERT_EQ(SQL_ERROR, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), -2, nullptr));
    const std::vector<Record> records = Records(StatementDiagnostics());
    // Exactly one record shows that the refusal cleared the old warning before posting its own,
    // instead of adding to it.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY090", records[0].state);
}

TEST_F(NarrowExportTest, LargeInfoBufferIsNeitherWrappedNorOverrun)
{
    // The last 16 bytes lie beyond the length told to the export and act as a guard zone.
    std::vector<char> buffer(10000 + 16, 0x7E);
    SQLSMALLINT length = -1;
    // 10000 fits in an SQLSMALLINT, whose maximum is 32767, but the same size scaled by four bytes
    // per character would be 40000 and no longer fit. A wrapped size would show up as an error or
    // as a wrong length.
    ASSERT_EQ(SQL_SUCCESS, SQLGetInfo(m_connection->GetHandle(), SQL_DBMS_NAME, buffer.data(), 10000, &length));
    const std::string name(buffer.data());
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(static_cast<SQLSMALLINT>(name.size()), length);
    for (std::size_t i = 10000; i < buffer.size(); ++i)
    {
        ASSERT_EQ(0x7E, buffer[i]);
    }
    // Asked for the length only, the answer counts the same bytes.
    SQLSMALLINT lengthOnly = -1;
    ASSERT_EQ(SQL_SUCCESS, SQLGetInfo(m_connection->GetHandle(), SQL_DBMS_NAME, nullptr, 0, &lengthOnly));
    EXPECT_EQ(length, lengthOnly);
}

TEST_F(NarrowExportTest, IntegerOutputsKeepTheirWidth)
{
    // Three integers of the same width lie next to each other without padding, so a write of eight
    // bytes into value would spill into after.
    struct Guarded
    {
        SQLINTEGER before;
        SQLINTEGER value;
        SQLINTEGER after;
    };
    const SQLINTEGER sentinel = 0x5A5A5A5A;
    Guarded native{sentinel, sentinel, sentinel};
    // An SQLSTATE has five characters, and the sixth byte is for the terminator.
    char state[6];
    std::string name = NAME;
    char buffer[4];
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    // Provokes a truncation warning so that SQLGetDiagRec has a first record to read. No other
    // call on the statement may come between the two.
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), sizeof(buffer), nullptr));
    ASSERT_EQ(SQL_SUCCESS,
        SQLGetDiagRec(SQL_HANDLE_STMT, m_statement, 1, reinterpret_cast<SQLCHAR*>(state), &native.value, nullptr, 0, nullptr));
    EXPECT_EQ("01004", std::string(state));
    EXPECT_EQ(sentinel, native.before);
    EXPECT_EQ(sentinel, native.after);
    // The neighbours alone would also pass if nothing had been written, so the value itself must
    // have changed.
    EXPECT_NE(sentinel, native.value);

    Guarded textLength{sentinel, sentinel, sentinel};
    std::string sql = "SELECT 1";
    char out[64];
    ASSERT_EQ(SQL_SUCCESS, SQLNativeSql(m_connection->GetHandle(), Text(sql), SQL_NTS, reinterpret_cast<SQLCHAR*>(out), sizeof(out), &textLength.value));
    // "SELECT 1" has 8 characters of one byte each, and the terminator is not counted.
    EXPECT_EQ(8, textLength.value);
    EXPECT_EQ(sentinel, textLength.before);
    EXPECT_EQ(sentinel, textLength.after);
}

TEST_F(NarrowExportTest, NativeSqlRefusesANullTextWithANegativeLength)
{
    char out[16];
    SQLINTEGER length = 0;
    // SQL_NTS asks the export to look for a terminator, which a null text cannot have, so the
    // answer is HY090 and not an empty statement.
    EXPECT_EQ(SQL_ERROR, SQLNativeSql(m_connection->GetHandle(), nullptr, SQL_NTS, reinterpret_cast<SQLCHAR*>(out), sizeof(out), &length));
    EXPECT_EQ("HY090", FirstState(m_connection->GetDiagManager()));
    std::string sql = "SELECT 1";
    // Now the input is valid, so the negative output length is the one reason left for the
    // refusal.
    EXPECT_EQ(SQL_ERROR, SQLNativeSql(m_connection->GetHandle(), Text(sql), SQL_NTS, reinterpret_cast<SQLCHAR*>(out), -1, &length));
    EXPECT_EQ("HY090", FirstState(m_connection->GetDiagManager()));
}

TEST_F(NarrowExportTest, SupportedFunctionsIntoAFilledArray)
{
    void* connection = m_connection->GetHandle();
    // Starting from all ones, a word that the export forgot to clear shows up as functions that do
    // not exist.
    std::vector<SQLUSMALLINT> bitmap(SQL_API_ODBC3_ALL_FUNCTIONS_SIZE, 0xFFFF);
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, SQL_API_ODBC3_ALL_FUNCTIONS, bitmap.data()));
    // Each word covers 16 ids, so word 64 starts at id 1024. From there on no function may be
    // reported.
    for (int word = 64; word < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++word)
    {
        ASSERT_EQ(0, bitmap[word]) << word;
    }
    int present = 0;
    // SQL_FUNC_EXISTS picks the word by id / 16 and the bit by id % 16; id 1001, for example, is
    // bit 9 of word 62. Comparing for equality finds a missing function as well as an extra one.
    for (int id = 0; id < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE * 16; ++id)
    {
        const bool exists = SQL_FUNC_EXISTS(bitmap.data(), id);
        const bool listed = std::find(SUPPORTED_FUNCTIONS.begin(), SUPPORTED_FUNCTIONS.end(), id) != SUPPORTED_FUNCTIONS.end();
        EXPECT_EQ(listed, exists) << id;
        present += exists ? 1 : 0;
    }
    // The loop above would still pass if the table and the bitmap changed together. The fixed
    // count makes a change of the supported set visible, so it must be updated along with the
    // table.
    EXPECT_EQ(59, present);

    // The ODBC 2 form has one element per id instead of one bit, for the ids 0 to 99.
    std::vector<SQLUSMALLINT> array(100, 0xFFFF);
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, SQL_API_ALL_FUNCTIONS, array.data()));
    for (int id = 0; id < 100; ++id)
    {
        // The ranges hold 23 and 28 ids, and with 70, 71 and 72 that makes 54 functions reported
        // as present.
        const bool expected = ((id >= 1) && (id <= 23)) || ((id >= 40) && (id <= 67)) || (70 == id) || (71 == id) || (72 == id);
        EXPECT_EQ(expected ? SQL_TRUE : SQL_FALSE, array[id]) << id;
    }

    SQLUSMALLINT one = 0xFFFF;
    // SQLAllocConnect has id 1, which the array above lists as present. Asked for alone by an ODBC
    // 3 application, it is answered with false.
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, SQL_API_SQLALLOCCONNECT, &one));
    EXPECT_EQ(SQL_FALSE, one) << "an ODBC 3 application";
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, SQL_API_SQLCOLATTRIBUTE, &one));
    EXPECT_EQ(SQL_TRUE, one);
    // An id that belongs to no supported function is a valid question with the answer false, not
    // an error.
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, 500, &one));
    EXPECT_EQ(SQL_FALSE, one);
}

TEST_F(NarrowExportTest, SupportedFunctionsRefuseANullOutput)
{
    // These are the three forms of the question, for the bitmap, the array and a single function.
    // Each must check the output pointer itself before writing.
    for (SQLUSMALLINT id : {SQLUSMALLINT(SQL_API_ODBC3_ALL_FUNCTIONS), SQLUSMALLINT(SQL_API_ALL_FUNCTIONS), SQLUSMALLINT(SQL_API_SQLFETCH)})
    {
        EXPECT_EQ(SQL_ERROR, SQLGetFunctions(m_connection->GetHandle(), id, nullptr)) << id;
        EXPECT_EQ("HY009", FirstState(m_connection->GetDiagManager())) << id;
    }
}

TEST_F(NarrowExportTest, SupportedFunctionsNeedAConnection)
{
    // Allocated without being connected. The export must report a sequence error, HY010, instead
    // of answering from its fixed tables.
    void* connection = nullptr;
    AllocConnection(&connection);
    SQLUSMALLINT one = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetFunctions(connection, SQL_API_SQLFETCH, &one));
    EXPECT_EQ("HY010", FirstState(m_driver->GetConnection(connection)->GetDiagManager()));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}
}

namespace Orvex::ODBC::Test
{
TEST_F(NarrowExportTest, LengthOnlyCallTellsBytes)
{
    std::string name = NAME;
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    SQLSMALLINT length = 0;
    // A null buffer with length 0 is a plain length query and succeeds. The ZeroLength case above
    // passes a real buffer with the same length and gets the 01004 warning.
    ASSERT_EQ(SQL_SUCCESS, SQLGetCursorName(m_statement, nullptr, 0, &length));
    EXPECT_EQ(8, length);
}
}

namespace Orvex::ODBC::Test
{
// Rows beyond 16 bits are refused rather than wrapped onto row 0 (the whole rowset) or row 1.
TEST_F(NarrowExportTest, SetPosRefusesRowsBeyondSixteenBits)
{
    // The type of the row argument depends on the target. Where it has 16 bits, the values below
    // could not be passed unchanged, so there is nothing to test.
    if (sizeof(SQLSETPOSIROW) <= sizeof(SQLUSMALLINT))
    {
        GTEST_SKIP() << "this target's SQLSETPOSIROW holds no row beyond 16 bits";
    }
    // Cut to 16 bits, 65536 would become 0 and 65537 would become 1. No query has run on this
    // statement, yet the answer is HY107, so the range check does not wait for an open cursor.
    for (SQLSETPOSIROW row : {SQLSETPOSIROW(65536), SQLSETPOSIROW(65537)})
    {
        EXPECT_EQ(SQL_ERROR, SQLSetPos(m_statement, row, SQL_POSITION, SQL_LOCK_NO_CHANGE)) << row;
        EXPECT_EQ("HY107", FirstState(StatementDiagnostics())) << row;
    }
}
}

#include "ODBC/CInterface/CInterfaceUtilities.h"

namespace Orvex::ODBC::Test
{
// Checks one or two info types for each value type in the lookup. An id without an entry must
// throw instead of falling back to a default, because the type decides how the answer is written
// to the caller's buffer.
TEST(GetInfoSqlTypeTest, ValueTypesAndUnknownTypes)
{
    EXPECT_EQ(Support::ATTR_WSTRING, CInterfaceUtilities::GetInfoSqlType(SQL_DBMS_NAME));
    EXPECT_EQ(Support::ATTR_WSTRING, CInterfaceUtilities::GetInfoSqlType(SQL_COLLATION_SEQ));
    EXPECT_EQ(Support::ATTR_UINT16, CInterfaceUtilities::GetInfoSqlType(SQL_MAX_DRIVER_CONNECTIONS));
    EXPECT_EQ(Support::ATTR_INT16, CInterfaceUtilities::GetInfoSqlType(SQL_ODBC_API_CONFORMANCE));
    EXPECT_EQ(Support::ATTR_INT32, CInterfaceUtilities::GetInfoSqlType(SQL_FETCH_DIRECTION));
    EXPECT_EQ(Support::ATTR_UINT32, CInterfaceUtilities::GetInfoSqlType(SQL_CONVERT_VARCHAR));
    EXPECT_EQ(Support::ATTR_UINT_NATIVE, CInterfaceUtilities::GetInfoSqlType(SQL_DRIVER_HDBC));
    for (SQLUSMALLINT unknown : {SQLUSMALLINT(174), SQLUSMALLINT(9999), SQLUSMALLINT(10006), SQLUSMALLINT(10023)})
    {
        EXPECT_THROW(CInterfaceUtilities::GetInfoSqlType(unknown), Support::ErrorException) << unknown;
    }
}

TEST_F(NarrowExportTest, UnknownInfoTypeIsAGeneralError)
{
    char buffer[16];
    // The same kind of failure seen through the export: the exception must not cross the C
    // interface and arrives as SQL_ERROR with HY000.
    EXPECT_EQ(SQL_ERROR, SQLGetInfo(m_connection->GetHandle(), 5000, buffer, sizeof(buffer), nullptr));
    EXPECT_EQ("HY000", FirstState(m_connection->GetDiagManager()));
}
}

namespace Orvex::ODBC::Test
{
TEST_F(NarrowExportTest, ConnectionAttributesByKind)
{
    void* connection = m_connection->GetHandle();
    // A string attribute round-trips through the narrow forms, in bytes.
    std::string catalog = "cat\xC3\xA9";
    // A data source may refuse to change the catalog, so the round trip is checked only after a
    // successful set. The unknown attributes further down are tested either way.
    const SQLRETURN set = SQLSetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, Text(catalog), SQL_NTS);
    if (SQL_SUCCEEDED(set))
    {
        char buffer[32] = {};
        SQLINTEGER length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, buffer, sizeof(buffer), &length)));
        EXPECT_EQ(catalog, std::string(buffer));
        // Three bytes for "cat" and two for the accented character.
        EXPECT_EQ(5, length) << "bytes, not the 4 characters";
        EXPECT_EQ(SQL_ERROR, SQLGetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, buffer, -1, &length));
        EXPECT_EQ("HY090", FirstState(m_connection->GetDiagManager()));
    }
    // An attribute nobody knows is refused before the connection sees it.
    SQLINTEGER value = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetConnectAttr(connection, 987654, &value, 0, nullptr));
    EXPECT_EQ("HY092", FirstState(m_connection->GetDiagManager()));
    EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(connection, 987654, AsPointer(1), 0));
    EXPECT_EQ("HY092", FirstState(m_connection->GetDiagManager()));
}
}

namespace Orvex::ODBC::Test
{
// With a text buffer given, a negative length is HY090 and replaces what the
// previous call left.
TEST_F(NarrowExportTest, NegativeLengthWithATextBufferIsRefusedAlone)
{
    void* fresh = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, m_environmentHandle, &fresh));
    Connection* connection = m_driver->GetConnection(fresh);
    std::string in = "DRIVER={Fake};HOST=h;PORT=1";
    SQLCHAR out[16];
    // An integer array stands in as the buffer to show that the negative length is refused
    // whatever the pointer points to.
    SQLINTEGER attribute[4];
    struct Case
    {
        const char* label;
        std::function<SQLRETURN()> call;
    };
    // Some cases have a second reason to fail, such as the null text of SQLNativeSql or the
    // connection not being open. A single HY090 is expected all the same.
    const Case cases[] = {
        {"SQLDriverConnect", [&] { return SQLDriverConnect(fresh, nullptr, Text(in), SQL_NTS, out, -1, nullptr, SQL_DRIVER_NOPROMPT); }},
        {"SQLDriverConnect without input", [&] { return SQLDriverConnect(fresh, nullptr, nullptr, 0, out, -1, nullptr, SQL_DRIVER_NOPROMPT); }},
        {"SQLBrowseConnect", [&] { return SQLBrowseConnect(fresh, Text(in), SQL_NTS, out, -1, nullptr); }},
        {"SQLGetConnectAttr", [&] { return SQLGetConnectAttr(fresh, SQL_ATTR_CURRENT_CATALOG, attribute, -1, nullptr); }},
        {"SQLNativeSql without input", [&] { return SQLNativeSql(fresh, nullptr, SQL_NTS, out, -1, nullptr); }},
    };
    for (const Case& c : cases)
    {
        // Posted again before every call, so the one record found afterwards proves that this call
        // removed the old warning.
        connection->GetDiagManager().PostWarning(
            Support::DIAG_01004, Support::ODBC_COMPONENT_ID, Support::orvex_wstring("StrRightTruncWarn"), -1, -1);
        EXPECT_EQ(SQL_ERROR, c.call()) << c.label;
        const std::vector<Record> records = Records(connection->GetDiagManager());
        ASSERT_EQ(1u, records.size()) << c.label;
        EXPECT_EQ("HY090", records[0].state) << c.label;
    }
    // The first case passes a complete connection string, so a connection that is still closed
    // shows that the refused call did not connect on the way.
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, fresh));
}
}

#include "ODBC/Fakes/FakeDSIStatement.h"

namespace Orvex::ODBC::Test
{
// A statement attribute of the data source that holds text comes back in
// the application's encoding, counted in bytes; one nobody knows is HY092.
TEST_F(NarrowExportTest, StatementAttributesByKind)
{
    // An id made up for this test. It gets a meaning by being registered with the fake below, and
    // the export has to ask the data source for its type.
    const SQLINTEGER TEXT_ATTRIBUTE = 9001;
    // The cast holds because the fixture's driver creates FakeDSIStatement objects; with another
    // data source it would be undefined behaviour.
    FakeDSIStatement& dsi = *static_cast<FakeDSIStatement*>(m_driver->GetStatement(m_statement)->GetDSIStatement());
    // The type and the value are registered separately under the same id, and reset hands the new
    // value over to the fake.
    dsi.m_custom[TEXT_ATTRIBUTE] = Support::ATTR_WSTRING;
    dsi.m_customValues[TEXT_ATTRIBUTE].reset(Support::AttributeData::MakeNewWStringAttributeData(Support::orvex_wstring(NAME)));
    char buffer[32];
    std::memset(buffer, 0x7F, sizeof(buffer));
    SQLINTEGER length = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, TEXT_ATTRIBUTE, buffer, sizeof(buffer), &length));
    EXPECT_EQ(NAME, std::string(buffer));
    EXPECT_EQ(static_cast<SQLINTEGER>(NAME.size()), length);
    // Four bytes leave room for three characters and the terminator, so "Cur" fits and the rest is
    // cut.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetStmtAttr(m_statement, TEXT_ATTRIBUTE, buffer, 4, &length));
    EXPECT_EQ("Cur", std::string(buffer));
    EXPECT_EQ("01004", FirstState(StatementDiagnostics()));
    EXPECT_EQ(SQL_ERROR, SQLGetStmtAttr(m_statement, TEXT_ATTRIBUTE, buffer, -1, &length));
    EXPECT_EQ("HY090", FirstState(StatementDiagnostics()));

    std::string text = "set\xC3\xA9";
    // The registered type makes the export read the pointer as text. For an unknown attribute it
    // could not tell a text pointer from an integer.
    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_statement, TEXT_ATTRIBUTE, Text(text), SQL_NTS));
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, TEXT_ATTRIBUTE, buffer, sizeof(buffer), &length));
    EXPECT_EQ(text, std::string(buffer));

    struct Unknown
    {
        const char* label;
        std::function<SQLRETURN()> call;
    };
    SQLULEN value = 0;
    // Setting a null value is included to show that the unknown attribute is reported as HY092,
    // not the null pointer.
    const Unknown unknown[] = {
        {"get", [&] { return SQLGetStmtAttr(m_statement, 987654, &value, 0, nullptr); }},
        {"set", [&] { return SQLSetStmtAttr(m_statement, 987654, AsPointer(1), 0); }},
        {"set null", [&] { return SQLSetStmtAttr(m_statement, 987654, nullptr, 0); }},
    };
    for (const Unknown& c : unknown)
    {
        EXPECT_EQ(SQL_ERROR, c.call()) << c.label;
        const std::vector<Record> records = Records(StatementDiagnostics());
        ASSERT_EQ(1u, records.size()) << c.label;
        EXPECT_EQ("HY092", records[0].state) << c.label;
    }
    EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(m_connection->GetHandle(), 987654, nullptr, 0));
    EXPECT_EQ("HY092", FirstState(m_connection->GetDiagManager()));
}
}

namespace Orvex::ODBC::Test
{
// Every 32-bit output the exports write, narrow and wide, between sentinels.
TEST_F(NarrowExportTest, EveryIntegerOutputStaysInItsFourBytes)
{
    void* connection = m_connection->GetHandle();
    void* rowDescriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, SQL_ATTR_APP_ROW_DESC, &rowDescriptor, 0, nullptr));
    std::string name = NAME;
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_statement, Text(name), SQL_NTS));
    // Scratch space shared by the cases. Its content is not checked, since the test looks at the
    // integer outputs.
    char text[64];
    struct Case
    {
        const char* label;
        std::function<SQLRETURN(SQLINTEGER*)> call;
    };
    const Case cases[] = {
        {"SQLGetEnvAttr value", [&](SQLINTEGER* out) { return SQLGetEnvAttr(m_environmentHandle, SQL_ATTR_ODBC_VERSION, out, 0, nullptr); }},
        {"SQLGetConnectAttr value", [&](SQLINTEGER* out) { return SQLGetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, out, 0, nullptr); }},
        {"SQLGetConnectAttr length", [&](SQLINTEGER* out) { return SQLGetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, text, sizeof(text), out); }},
        {"SQLGetConnectAttrW length", [&](SQLINTEGER* out) { return SQLGetConnectAttrW(connection, SQL_ATTR_CURRENT_CATALOG, text, sizeof(text), out); }},
        {"SQLGetStmtAttr length", [&](SQLINTEGER* out) { return SQLGetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, text, 0, out); }},
        {"SQLGetDescField value", [&](SQLINTEGER* out) { return SQLGetDescField(rowDescriptor, 0, SQL_DESC_ALLOC_TYPE, out, 0, nullptr); }},
        {"SQLGetDescField length", [&](SQLINTEGER* out) { return SQLGetDescField(rowDescriptor, 0, SQL_DESC_COUNT, text, 0, out); }},
        {"SQLNativeSqlW length",
         [&](SQLINTEGER* out) {
             // Spelled out character by character because a wide literal has type wchar_t, whose
             // width need not match SQLWCHAR.
             SQLWCHAR sql[] = {'S', 'E', 'L', 'E', 'C', 'T', ' ', '1', 0};
             // The 16 counts characters, not bytes. Even with four bytes per character that is 64
             // bytes, the whole of text.
             return SQLNativeSqlW(connection, sql, SQL_NTS, reinterpret_cast<SQLWCHAR*>(text), 16, out);
         }},
        {"SQLGetDiagRecW native",
         [&](SQLINTEGER* out) {
             char buffer[4];
             // The warning has to be produced inside the case, since earlier cases use the same
             // statement and would have replaced it. The next case does the same for
             // SQLGetDiagField.
             EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), sizeof(buffer), nullptr));
             return SQLGetDiagRecW(SQL_HANDLE_STMT, m_statement, 1, nullptr, out, nullptr, 0, nullptr);
         }},
        {"SQLGetDiagField native",
         [&](SQLINTEGER* out) {
             char buffer[4];
             EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), sizeof(buffer), nullptr));
             return SQLGetDiagField(SQL_HANDLE_STMT, m_statement, 1, SQL_DIAG_NATIVE, out, 0, nullptr);
         }},
    };
    const SQLINTEGER sentinel = 0x5A5A5A5A;
    for (const Case& c : cases)
    {
        // The export gets the middle element, so an eight-byte write would change the third one.
        SQLINTEGER guarded[3] = {sentinel, sentinel, sentinel};
        const SQLRETURN rc = c.call(&guarded[1]);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << c.label << " answered " << rc;
        EXPECT_EQ(sentinel, guarded[0]) << c.label;
        EXPECT_EQ(sentinel, guarded[2]) << c.label;
        EXPECT_NE(sentinel, guarded[1]) << c.label;
    }
}
}

namespace Orvex::ODBC::Test
{
// The ODBC 2 functions answer one at a time only to an ODBC 2 application;
// the ODBC 2 array lists them for everyone.
TEST_F(NarrowExportTest, OneFunctionAtATimeFollowsTheApplicationsVersion)
{
    // The ODBC version belongs to the environment, and the fixture's own is already set to ODBC 3,
    // so an ODBC 2 application needs a second environment.
    void* handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_driver->CreateEnvironment(&handle));
    Environment* environment = m_driver->GetEnvironment(handle);
    // Must come before the connection is allocated, because an environment without a version does
    // not hand out connections.
    ASSERT_EQ(SQL_SUCCESS, environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC2), 0));
    void* connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, handle, &connection));
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(m_driver->GetConnection(connection), "DRIVER={Fake};HOST=h;PORT=1"));
    for (SQLUSMALLINT id : ODBC2X_ONLY_SUPPORTED_FUNCTIONS)
    {
        SQLUSMALLINT two = 0xFFFF;
        SQLUSMALLINT three = 0xFFFF;
        ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, id, &two));
        ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(m_connection->GetHandle(), id, &three));
        EXPECT_EQ(SQL_TRUE, two) << id;
        // SQLColAttribute shares its id with the ODBC 2 function SQLColAttributes, so it is the
        // one id in this list that an ODBC 3 application also finds.
        EXPECT_EQ((SQL_API_SQLCOLATTRIBUTE == id) ? SQL_TRUE : SQL_FALSE, three) << id;
    }
    // This agrees with the ODBC 2 array, where ids 24 and 68, bulk operations and SQLSetPos, lie
    // just outside the two ranges.
    for (SQLUSMALLINT id : {SQLUSMALLINT(SQL_API_SQLSETPOS), SQLUSMALLINT(SQL_API_SQLBULKOPERATIONS), SQLUSMALLINT(500)})
    {
        SQLUSMALLINT two = 0xFFFF;
        ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(connection, id, &two));
        EXPECT_EQ(SQL_FALSE, two) << id;
    }
    m_driver->FreeEnvironment(handle);
}
}
