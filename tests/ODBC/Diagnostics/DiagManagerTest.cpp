/*
 * Exercises DiagManager as the store of diagnostic records behind SQLGetDiagRecW and
 * SQLGetDiagFieldW. Errors and warnings are posted from states, exceptions or ready-made text, and
 * reads see them ordered by row and then by rank. FakeMessageSource makes each loaded text and
 * native code predictable and counts loads, which shows when a text is reused. The fixture works
 * in 3.x mode with the en-US locale; tests that need the 2.x mapping switch it on before posting,
 * since a record keeps the state it got at that moment.
 */
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Diagnostics/DiagRecord.h"
#include "ODBC/Exceptions/DataWarningOrError.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "DSI/IMessageSource.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <string>
#include <thread>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

namespace
{
// Texts are "<locale>|<component>|<key>" followed by "|<parameter>" for each
// parameter; the native code is the component times 1000 plus the key's length,
// and -1 for the key "Unknown".
class FakeMessageSource : public Orvex::DSI::IMessageSource
{
public:
    // The overloads all end in the last one, so m_loads rises by one per request whichever of them
    // the manager calls.
    void LoadMessage(const std::string& locale, const orvex_wstring& key, std::int32_t component, orvex_wstring& text)
        override
    {
        std::int32_t native = -1;
        LoadMessage(locale, key, component, std::vector<orvex_wstring>(), text, native);
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t component,
        orvex_wstring& text,
        std::int32_t& native) override
    {
        LoadMessage(locale, key, component, std::vector<orvex_wstring>(), text, native);
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t component,
        const std::vector<orvex_wstring>& params,
        orvex_wstring& text) override
    {
        std::int32_t native = -1;
        LoadMessage(locale, key, component, params, text, native);
    }

    void LoadMessage(
        const std::string& locale,
        const orvex_wstring& key,
        std::int32_t component,
        const std::vector<orvex_wstring>& params,
        orvex_wstring& text,
        std::int32_t& native) override
    {
        ++m_loads;
        std::string result = locale + "|" + std::to_string(component) + "|" + key.GetAsAnsiString(ENC_UTF_8);
        for (const orvex_wstring& param : params)
        {
            result += "|" + param.GetAsAnsiString(ENC_UTF_8);
        }
        text = orvex_wstring(result);
        // GenErr for component 1 gives 1 * 1000 + 6 = 1006. For the key Unknown the caller's value
        // is left alone, which is -1 in the overloads that have no native argument.
        if (orvex_wstring("Unknown") != key)
        {
            native = component * 1000 + key.GetLength();
        }
    }

    int m_loads = 0;
};

// Copies unit by unit up to the terminator because SQLWCHAR need not be the same type as char16_t;
// an unterminated buffer would be read past its end.
std::u16string ToU16(const SQLWCHAR* text)
{
    std::u16string result;
    for (; 0 != *text; ++text)
    {
        result.push_back(static_cast<char16_t>(*text));
    }
    return result;
}

std::u16string ToU16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// One record as SQLGetDiagRecW and SQLGetDiagFieldW give it.
struct ReadRecord
{
    std::string m_sqlState;
    SQLLEN m_row;
    std::string m_text;
};

class DiagManagerTest : public ::testing::Test
{
protected:
    // A new manager starts in 2.x mode, so the constructor has to leave it for the tests to see
    // unmapped 3.x states. The two names come back as the server and connection fields of a
    // record.
    DiagManagerTest() : m_manager(&m_source, "server", "connection")
    {
        m_manager.SetLocale("en-US");
        m_manager.SetIs2x(false);
    }

    std::string SqlState(SQLSMALLINT recNumber)
    {
        SQLWCHAR state[6] = {};
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagRecW(recNumber, state, nullptr, nullptr, 0, nullptr));
        const std::u16string text = ToU16(state);
        return std::string(text.begin(), text.end());
    }

    // Compares the reported length with the text read, so a text must stay below 256 units or the
    // call would report a truncation.
    std::string Message(SQLSMALLINT recNumber)
    {
        SQLWCHAR text[256] = {};
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagRecW(recNumber, nullptr, nullptr, text, 256, &length));
        const std::u16string wide = ToU16(text);
        EXPECT_EQ(static_cast<SQLSMALLINT>(wide.size()), length);
        return std::string(wide.begin(), wide.end());
    }

    // Takes the count from the header field and then reads by one-based record number. rec has 16
    // bits, so use it for fewer than 32767 records; the test that posts 40000 reads the fields
    // itself.
    std::vector<ReadRecord> ReadAll()
    {
        std::vector<ReadRecord> records;
        SQLINTEGER count = 0;
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, &count, 0, nullptr));
        for (SQLSMALLINT rec = 1; rec <= count; ++rec)
        {
            SQLLEN row = 0;
            EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(rec, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr));
            records.push_back({SqlState(rec), row, Message(rec)});
        }
        return records;
    }

    std::vector<std::string> ReadStates()
    {
        std::vector<std::string> states;
        for (const ReadRecord& record : ReadAll())
        {
            states.push_back(record.m_sqlState);
        }
        return states;
    }

    // Declared before m_manager, which receives its address in the constructor and is destroyed
    // first.
    FakeMessageSource m_source;
    DiagManager m_manager;
};
}

// Row -1 sorts ahead of row 3, so the three records without a row come first. Among them the rank
// falls from HY000 with 201 through 08S01 with 200 to 01S07 with 0, though 01S07 was posted before
// 08S01.
TEST_F(DiagManagerTest, RecordsAreReadByRowThenRank)
{
    m_manager.PostError(DIAG_HY000, ODBC_COMPONENT_ID, "GenErr", -1, -1);
    m_manager.PostWarning(DIAG_01004, ODBC_COMPONENT_ID, "Trunc", 3, 1);
    m_manager.PostWarning(DIAG_01S07, ODBC_COMPONENT_ID, "Fraction", -1, -1);
    m_manager.PostError(DIAG_08S01, ODBC_COMPONENT_ID, "LinkFailure", -1, -1);

    const std::vector<ReadRecord> records = ReadAll();
    ASSERT_EQ(4u, records.size());
    EXPECT_EQ("HY000", records[0].m_sqlState);
    EXPECT_EQ("08S01", records[1].m_sqlState);
    EXPECT_EQ("01S07", records[2].m_sqlState);
    EXPECT_EQ("01004", records[3].m_sqlState);
    EXPECT_EQ(-1, records[0].m_row);
    EXPECT_EQ(-1, records[2].m_row);
    EXPECT_EQ(3, records[3].m_row);
    EXPECT_EQ("en-US|1|LinkFailure", records[1].m_text);
}

TEST_F(DiagManagerTest, RankCases)
{
    struct Case
    {
        const char* m_name;
        void (*m_post)(DiagManager&);
        std::vector<std::string> m_expected;
    };
    const std::vector<Case> cases = {
        {"transaction rollback before syntax error",
         [](DiagManager& m)
         {
             // Both sit on row 2, so rank decides: 251 for 40001 against 201 for 42000.
             m.PostError(DIAG_42000, 1, "Syntax", 2, -1);
             m.PostError(DIAG_40001, 1, "Serialization", 2, -1);
         },
         {"40001", "42000"}},
        {"class 02 after errors, before warnings",
         [](DiagManager& m)
         {
             // The ranks 1, 100 and 201 are posted in rising order and must be read in falling
             // order.
             m.PostWarning(DIAG_01000, 1, "Warn", -1, -1);
             m.PostError(SQLState("02001"), 1, "NoData", -1, -1);
             m.PostError(DIAG_HY000, 1, "GenErr", -1, -1);
         },
         {"HY000", "02001", "01000"}},
        {"warning posted with an error state ranks as that error",
         [](DiagManager& m)
         {
             // PostWarning does not lower the rank: HY000 keeps 201 and passes the 200 of 08S01.
             m.PostError(DIAG_08S01, 1, "Link", -1, -1);
             m.PostWarning(DIAG_HY000, 1, "AsWarning", -1, -1);
         },
         {"HY000", "08S01"}},
        {"rows ascend whatever the rank",
         [](DiagManager& m)
         {
             // Row beats rank: the row numbers -1, 1 and 5 set the order, although 40001 on row 5
             // has the highest rank.
             m.PostError(DIAG_40001, 1, "Serialization", 5, -1);
             m.PostWarning(DIAG_01004, 1, "Trunc", 1, -1);
             m.PostWarning(DIAG_01S02, 1, "Changed", -1, -1);
         },
         {"01S02", "01004", "40001"}},
    };
    for (const Case& c : cases)
    {
        m_manager.Clear();
        c.m_post(m_manager);
        EXPECT_EQ(c.m_expected, ReadStates()) << c.m_name;
    }
}

// Every state of the rollback group, its neighbours outside it, and both
// classes ranked by their SQLSTATE alone; ODBC-specific states rank one lower.
TEST(DiagRecordRankTest, EveryRowOfTheRankGroups)
{
    struct Case
    {
        const char* m_sqlState;
        DiagState m_state;
        std::int32_t m_rank;
    };
    // In the pairs that disagree the class of the text wins: 02001 with DIAG_HY000 gives 100 and
    // not 201, and 01ABC with DIAG_40001 gives 1 and not 251. The step down for ODBC-specific
    // states does not reach class 02 either, so 02000 with DIAG_01S02 stays at 100.
    const Case cases[] = {
        {"08007", DIAG_08007, 251}, {"25000", DIAG_25000, 251}, {"25S01", DIAG_25S01, 250},
        {"25S02", DIAG_25S02, 250}, {"25S03", DIAG_25S03, 250}, {"40001", DIAG_40001, 251},
        {"40002", DIAG_40002, 251}, {"40003", DIAG_40003, 251}, {"HY012", DIAG_HY012, 251},
        {"08004", DIAG_08004, 201}, {"08S01", DIAG_08S01, 200}, {"24000", DIAG_24000, 201},
        {"28000", DIAG_28000, 201}, {"3F000", DIAG_3F000, 201}, {"42000", DIAG_42000, 201},
        {"42S01", DIAG_42S01, 200}, {"HY011", DIAG_HY011, 201}, {"HY013", DIAG_HY013, 201},
        {"HY000", DIAG_HY000, 201}, {"01004", DIAG_01004, 1}, {"01S02", DIAG_01S02, 0},
        {"01S07", DIAG_01S07, 0}, {"01000", DIAG_01000, 1}, {"02001", DIAG_HY000, 100},
        {"02000", DIAG_01S02, 100}, {"01ABC", DIAG_40001, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_rank, DiagRecord::GetSqlStateRank(SQLState(c.m_sqlState), c.m_state)) << c.m_sqlState;
    }
}

TEST_F(DiagManagerTest, RecordsPostedAfterAReadAreSortedIntoPlace)
{
    m_manager.PostWarning(DIAG_01000, 1, "Warn", -1, -1);
    m_manager.PostError(DIAG_08S01, 1, "Link", -1, -1);
    // This read settles an order of two records. The HY000 posted afterwards has rank 201 and must
    // still move ahead of 200 and 1, so an order made once may not be taken as final.
    EXPECT_EQ((std::vector<std::string>{"08S01", "01000"}), ReadStates());
    m_manager.PostError(DIAG_HY000, 1, "GenErr", -1, -1);
    EXPECT_EQ((std::vector<std::string>{"HY000", "08S01", "01000"}), ReadStates());
}

TEST_F(DiagManagerTest, Odbc2xConvertsTableStatesAndKeepsCustomOnes)
{
    // Mapping happens while posting and depends on how the state is given: a DiagState goes
    // through the 2.x mapping, an SQLState is kept as it is. So 42S02 appears both as 42S02 and as
    // S0002, and 01S07 both as 01S07 and as 01000.
    m_manager.SetIs2x(true);
    ErrorException canceled(DIAG_HY008, 1, "OperationCanceled");
    m_manager.PostError(canceled);
    m_manager.PostError(SQLState("08001"), 1, "CustomConnect", -1, -1);
    m_manager.PostError(SQLState("HY000"), 1, "CustomGeneral", -1, -1);
    m_manager.PostWarning(SQLState("01S07"), 1, "CustomWarning", -1, -1);
    m_manager.PostPreformattedError(SQLState("42S02"), 7, "preformatted", -1, -1);
    m_manager.PostWarning(DIAG_01S07, 1, "TableWarning", -1, -1);
    m_manager.PostPreformattedError(DIAG_42S02, 7, "preformatted", -1, -1);

    const std::vector<std::string> states = ReadStates();
    const std::vector<std::string> expected = {"S1008", "08001", "HY000", "42S02", "S0002", "01S07", "01000"};
    EXPECT_EQ(expected, states);
    // In 2.x mode the query is answered in 3.x terms: the record reads S1008 and is found as
    // HY008.
    EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("HY008")));
    EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("42S02")));
    EXPECT_FALSE(m_manager.HasRecordWithODBC3xState(SQLState("08S01")));

    // Leaving 2.x mode does not rewrite posted records, so the same record is now found under
    // S1008 and no longer under HY008.
    m_manager.SetIs2x(false);
    EXPECT_FALSE(m_manager.HasRecordWithODBC3xState(SQLState("HY008")));
    EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("S1008")));
}

TEST_F(DiagManagerTest, ErrorStatesOutsideTheErrorRangeBecomeGeneralErrors)
{
    // An error must not carry a warning state. 01004 and the out-of-range number 500 both turn
    // into HY000, and the first of them counts as an error only, as HasWarning stays false.
    ErrorException warningState(DIAG_01004, 1, "NotAnError");
    m_manager.PostError(warningState);
    m_manager.PostPreformattedError(static_cast<DiagState>(500), 3, "beyond the table", -1, -1);
    EXPECT_EQ((std::vector<std::string>{"HY000", "HY000"}), ReadStates());

    SQLWCHAR origin[32] = {};
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_SUBCLASS_ORIGIN, origin, sizeof(origin), nullptr));
    EXPECT_EQ(u"ISO 9075", ToU16(origin));
    EXPECT_TRUE(m_manager.HasError());
    EXPECT_FALSE(m_manager.HasWarning());
}

TEST_F(DiagManagerTest, OdbcLayerExceptionsAndDataConditions)
{
    ODBCInternalException internal("InvalidStmt");
    m_manager.PostError(internal);
    EXPECT_EQ("HY000", SqlState(1));
    EXPECT_EQ("en-US|1|InvalidStmt", Message(1));

    m_manager.Clear();
    m_manager.SetIs2x(true);
    NoDataException noData("NoMoreData", std::vector<orvex_wstring>(1, "x"));
    m_manager.PostError(noData);
    EXPECT_EQ("S1000", SqlState(1));
    EXPECT_EQ("en-US|1|NoMoreData|x", Message(1));

    m_manager.Clear();
    m_manager.SetIs2x(false);
    // The first argument makes it an error (true) or a warning (false).
    DataWarningOrError missingIndicator(true, DIAG_22002, "NullIndPtrNotSupplied", 4, 2);
    DataWarningOrError fraction(false, DIAG_01S07, "FractionalTrunc", 4, 3);
    // The warning goes in first; on the shared row 4 the error must overtake it, which makes the
    // warning record 2, with column 3.
    m_manager.PostDataWarningOrError(fraction);
    m_manager.PostDataWarningOrError(missingIndicator);
    EXPECT_TRUE(m_manager.HasError());
    EXPECT_TRUE(m_manager.HasWarning());
    EXPECT_EQ((std::vector<std::string>{"22002", "01S07"}), ReadStates());
    SQLINTEGER column = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(2, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr));
    EXPECT_EQ(3, column);
}

TEST_F(DiagManagerTest, RecordFields)
{
    m_manager.PostError(DIAG_IM007, 1, "NoDialog", 7, 9);
    m_manager.PostWarning(DIAG_01S01, 1, "RowError", 8, -1);

    SQLINTEGER native = 0;
    SQLLEN row = 0;
    SQLINTEGER column = 0;
    SQLWCHAR text[64] = {};
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_NATIVE, &native, 0, nullptr));
    // 1 * 1000 plus the 8 letters of NoDialog; RowError has 8 as well, so record 2 reports 1008
    // too.
    EXPECT_EQ(1008, native);
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(7, row);
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_COLUMN_NUMBER, &column, 0, nullptr));
    EXPECT_EQ(9, column);

    struct StringField
    {
        SQLSMALLINT m_recNumber;
        SQLSMALLINT m_identifier;
        std::u16string m_expected;
    };
    // Class and subclass have separate origins: class 01 is ISO while the subclass of 01S01 is
    // ODBC's own, and IM007 is ODBC's on both counts.
    const std::vector<StringField> fields = {
        {1, SQL_DIAG_SQLSTATE, u"IM007"},
        {1, SQL_DIAG_CLASS_ORIGIN, u"ODBC 3.0"},
        {1, SQL_DIAG_SUBCLASS_ORIGIN, u"ODBC 3.0"},
        {1, SQL_DIAG_CONNECTION_NAME, u"connection"},
        {1, SQL_DIAG_SERVER_NAME, u"server"},
        {2, SQL_DIAG_SQLSTATE, u"01S01"},
        {2, SQL_DIAG_CLASS_ORIGIN, u"ISO 9075"},
        {2, SQL_DIAG_SUBCLASS_ORIGIN, u"ODBC 3.0"},
    };
    for (const StringField& field : fields)
    {
        EXPECT_EQ(
            SQL_SUCCESS,
            m_manager.SQLGetDiagFieldW(field.m_recNumber, field.m_identifier, text, sizeof(text), &length));
        EXPECT_EQ(field.m_expected, ToU16(text)) << field.m_identifier;
        // The field call reports string lengths in bytes: with two-byte units IM007 gives 10.
        EXPECT_EQ(static_cast<SQLSMALLINT>(field.m_expected.size() * sizeof(SQLWCHAR)), length);
    }

    SQLWCHAR state[6] = {};
    // Reset, as the variable still holds 1008 from record 1 and would hide a call that writes
    // nothing.
    native = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagRecW(2, state, &native, nullptr, 0, nullptr));
    EXPECT_EQ(u"01S01", ToU16(state));
    EXPECT_EQ(1008, native);
}

TEST_F(DiagManagerTest, MessageTextIsCutInCharactersForRecAndInBytesForField)
{
    m_manager.PostError(DIAG_HY000, 1, "ABCDEFGHIJ", -1, -1);
    const std::u16string full = ToU16("en-US|1|ABCDEFGHIJ");

    SQLWCHAR text[64];
    // The filler makes a missing terminator visible: the text read back would run on into '#'
    // characters.
    std::fill(text, text + 64, SQLWCHAR('#'));
    SQLSMALLINT length = 0;
    SQLINTEGER native = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_manager.SQLGetDiagRecW(1, nullptr, &native, text, 8, &length));
    // Eight units leave room for seven characters and the terminator, while length reports all 18.
    EXPECT_EQ(full.substr(0, 7), ToU16(text));
    EXPECT_EQ(static_cast<SQLSMALLINT>(full.size()), length);
    EXPECT_EQ(1010, native);

    std::fill(text, text + 64, SQLWCHAR('#'));
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, text, 8, &length));
    // The same 8 now counts bytes: with two-byte units that is four units, so three characters and
    // the terminator, and the length comes back as 36.
    EXPECT_EQ(full.substr(0, 3), ToU16(text));
    EXPECT_EQ(static_cast<SQLSMALLINT>(full.size() * sizeof(SQLWCHAR)), length);

    length = 0;
    // Without a text buffer the call is a length query and no truncation, hence plain success.
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagRecW(1, nullptr, nullptr, nullptr, 0, &length));
    EXPECT_EQ(static_cast<SQLSMALLINT>(full.size()), length);

    EXPECT_EQ(
        SQL_SUCCESS,
        m_manager.SQLGetDiagRecW(1, nullptr, nullptr, text, static_cast<SQLSMALLINT>(full.size() + 1), &length));
    EXPECT_EQ(full, ToU16(text));

    // A negative buffer length is refused, and the failed read adds no diagnostic of its own: one
    // record remains.
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagRecW(1, nullptr, nullptr, text, -1, &length));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, text, -2, &length));
    EXPECT_EQ(1, m_manager.GetNumberOfRecords());
}

TEST_F(DiagManagerTest, RecordNumbersAndIdentifiers)
{
    SQLWCHAR text[16] = {};
    // With nothing posted, record 1 is past the end, which is no error; numbers below 1 are
    // refused further down.
    EXPECT_EQ(SQL_NO_DATA, m_manager.SQLGetDiagRecW(1, text, nullptr, nullptr, 0, nullptr));
    m_manager.PostError(DIAG_HY000, 1, "GenErr", -1, -1);

    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagRecW(0, text, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagRecW(-1, text, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_NO_DATA, m_manager.SQLGetDiagRecW(2, text, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_SQLSTATE, text, sizeof(text), nullptr));
    EXPECT_EQ(SQL_NO_DATA, m_manager.SQLGetDiagFieldW(2, SQL_DIAG_SQLSTATE, text, sizeof(text), nullptr));
    // The return code is refused on the header and on a record alike; in ODBC the driver manager
    // answers it.
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_RETURNCODE, text, sizeof(text), nullptr));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_RETURNCODE, text, sizeof(text), nullptr));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(1, 999, text, sizeof(text), nullptr));
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(1, SQL_DIAG_NATIVE, nullptr, 0, nullptr));
}

TEST_F(DiagManagerTest, HeaderFieldsAnswerRecordZeroAndClearResetsThemOnlyAfterPosting)
{
    DiagHeader& header = m_manager.GetHeader();
    header.SetRowCount(11);
    header.SetCursorRowCount(12);
    header.SetDynamicFunction("SELECT CURSOR");
    header.SetDynamicFunctionCode(85);
    m_manager.PostError(DIAG_HY000, 1, "GenErr", -1, -1);
    m_manager.PostWarning(DIAG_01000, 1, "Warn", -1, -1);

    SQLINTEGER count = 0;
    SQLLEN rowCount = 0;
    SQLLEN cursorRowCount = 0;
    SQLINTEGER code = 0;
    SQLWCHAR function[32] = {};
    SQLSMALLINT length = 0;
    // Header fields do not look at the record number: -4 and 9 succeed although just two records
    // exist.
    for (SQLSMALLINT recNumber : {0, -4, 9})
    {
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(recNumber, SQL_DIAG_NUMBER, &count, 0, nullptr));
        EXPECT_EQ(2, count);
        EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(recNumber, SQL_DIAG_ROW_COUNT, &rowCount, 0, nullptr));
        EXPECT_EQ(11, rowCount);
        EXPECT_EQ(
            SQL_SUCCESS, m_manager.SQLGetDiagFieldW(recNumber, SQL_DIAG_CURSOR_ROW_COUNT, &cursorRowCount, 0, nullptr));
        EXPECT_EQ(12, cursorRowCount);
        EXPECT_EQ(
            SQL_SUCCESS, m_manager.SQLGetDiagFieldW(recNumber, SQL_DIAG_DYNAMIC_FUNCTION_CODE, &code, 0, nullptr));
        EXPECT_EQ(85, code);
        EXPECT_EQ(
            SQL_SUCCESS,
            m_manager.SQLGetDiagFieldW(recNumber, SQL_DIAG_DYNAMIC_FUNCTION, function, sizeof(function), &length));
        EXPECT_EQ(u"SELECT CURSOR", ToU16(function));
        // 13 characters at two bytes each, so this figure rests on a two-byte SQLWCHAR.
        EXPECT_EQ(26, length);
    }
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_DYNAMIC_FUNCTION, function, -1, &length));

    // Clear zeroes the row counts and the function code but leaves the function text as it was.
    m_manager.Clear();
    EXPECT_EQ(0, m_manager.GetNumberOfRecords());
    EXPECT_FALSE(m_manager.HasError());
    EXPECT_FALSE(m_manager.HasWarning());
    EXPECT_EQ(0, header.GetRowCount());
    EXPECT_EQ(0, header.GetCursorRowCount());
    EXPECT_EQ(0, header.GetDynamicFunctionCode());
    EXPECT_EQ("SELECT CURSOR", header.GetDynamicFunction());

    // Nothing has been posted since the last Clear, so this one leaves the header alone and 5
    // survives. Code that sets header values without posting cannot rely on Clear to reset them.
    header.SetRowCount(5);
    m_manager.Clear();
    EXPECT_EQ(5, header.GetRowCount());
}

// A truncation warning per cell soon passes 32767 records: the 16-bit count
// must stop at its largest value instead of wrapping to a negative one.
TEST_F(DiagManagerTest, RecordCountBeyondSixteenBitsStaysPositive)
{
    const int posts = 40000;
    for (int i = 0; i < posts; ++i)
    {
        // Rows run from 0 upward, so posting order and reading order agree and record 32767 holds
        // row 32766.
        DataWarningOrError truncation(false, DIAG_01004, "StrRightTruncWarn", i, 1);
        m_manager.PostTruncationWarning(truncation);
    }
    EXPECT_EQ(INT16_MAX, m_manager.GetNumberOfRecords());
    SQLINTEGER count = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, &count, 0, nullptr));
    // The header field is 32 bits wide and gives the full 40000, unlike the capped method.
    EXPECT_EQ(posts, count);
    SQLLEN row = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(INT16_MAX, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(INT16_MAX - 1, row);
}

TEST_F(DiagManagerTest, ChangingTheLocaleChangesPostedTruncationWarnings)
{
    m_manager.PostWarning(DIAG_01004, 1, "StrRightTruncWarn", std::vector<orvex_wstring>(), 2, 1);
    DataWarningOrError truncation(false, DIAG_01004, "StrRightTruncWarn", 3, 1);
    m_manager.PostTruncationWarning(truncation);
    m_manager.PostWarning(DIAG_01S07, 1, "FractionalTrunc", 4, 1);
    const int loadsBefore = m_source.m_loads;
    EXPECT_EQ("en-US|1|StrRightTruncWarn", Message(1));
    EXPECT_EQ("en-US|1|StrRightTruncWarn", Message(2));

    m_manager.SetLocale("fr-FR");
    EXPECT_EQ("fr-FR", m_manager.GetLocale());
    // One load refreshes both truncation records, so they share a single text; the reads above
    // loaded nothing. FractionalTrunc keeps the text it got at posting.
    EXPECT_EQ(loadsBefore + 1, m_source.m_loads);
    EXPECT_EQ("fr-FR|1|StrRightTruncWarn", Message(1));
    EXPECT_EQ("fr-FR|1|StrRightTruncWarn", Message(2));
    EXPECT_EQ("en-US|1|FractionalTrunc", Message(3));
    EXPECT_EQ((std::vector<std::string>{"01004", "01004", "01S07"}), ReadStates());

    SQLINTEGER native = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(2, SQL_DIAG_NATIVE, &native, 0, nullptr));
    // The shared warning has a native code too: 1000 plus the 17 letters of the key.
    EXPECT_EQ(1017, native);
}

TEST_F(DiagManagerTest, TruncationWarningSkipsTheTwoXConversionAndLoadsNothing)
{
    m_manager.SetIs2x(true);
    const int loadsBefore = m_source.m_loads;
    // The key decides here: StrRightTruncWarn keeps 01S07 in 2.x mode and uses the text already
    // held, while OtherWarning is mapped to 01000 and accounts for the one load.
    m_manager.PostWarning(DIAG_01S07, 1, "StrRightTruncWarn", std::vector<orvex_wstring>(), -1, -1);
    m_manager.PostWarning(DIAG_01S07, 1, "OtherWarning", std::vector<orvex_wstring>(), -1, -1);
    EXPECT_EQ(loadsBefore + 1, m_source.m_loads);
    EXPECT_EQ((std::vector<std::string>{"01S07", "01000"}), ReadStates());
}

TEST_F(DiagManagerTest, RecycledRecordsCarryTheirNewText)
{
    for (int round = 0; round < 3; ++round)
    {
        DataWarningOrError truncation(false, DIAG_01004, "StrRightTruncWarn", 1, 1);
        // The order alternates so that a reused record that had the shared truncation text next
        // carries its own, and the reverse. The rows 1, 2 and 3 keep the reading order the same in
        // each round.
        if (0 == round % 2)
        {
            m_manager.PostTruncationWarning(truncation);
            m_manager.PostWarning(DIAG_01000, 1, "Own", 2, 1);
        }
        else
        {
            m_manager.PostWarning(DIAG_01000, 1, "Own", 2, 1);
            m_manager.PostTruncationWarning(truncation);
        }
        m_manager.PostWarning(DIAG_01000, 1, "Third", 3, 1);
        EXPECT_EQ("en-US|1|StrRightTruncWarn", Message(1)) << round;
        EXPECT_EQ("en-US|1|Own", Message(2)) << round;
        EXPECT_EQ("en-US|1|Third", Message(3)) << round;
        // Without this the next round would add to the records, and numbers 1 to 3 would no longer
        // match.
        m_manager.Clear();
    }
}

TEST_F(DiagManagerTest, WarningsFromExceptions)
{
    // Three ways to a text: ready-made with native code 77, from key and parameter, and already
    // loaded by GetMessageText before the post. In each the state passed to PostWarning is the one
    // reported, so the HY000 inside keyed and loaded does not show.
    ErrorException preformatted(true, DIAG_01S02, 77, "option value changed", 5, 5);
    m_manager.PostWarning(preformatted, DIAG_01S02);
    ErrorException keyed(DIAG_HY000, 2, "Keyed", std::vector<orvex_wstring>(1, "p"), 5, 5);
    m_manager.PostWarning(keyed, SQLState("01ABC"));
    ErrorException loaded(DIAG_HY000, 2, "Loaded", 5, 5);
    loaded.GetMessageText(&m_source, "en-US");
    m_manager.PostWarning(loaded, DIAG_01000);

    const std::vector<ReadRecord> records = ReadAll();
    ASSERT_EQ(3u, records.size());
    // The ODBC-specific 01S02 ranks below the other two warnings.
    EXPECT_EQ("01ABC", records[0].m_sqlState);
    EXPECT_EQ("en-US|2|Keyed|p", records[0].m_text);
    EXPECT_EQ("01000", records[1].m_sqlState);
    EXPECT_EQ("en-US|2|Loaded", records[1].m_text);
    EXPECT_EQ("01S02", records[2].m_sqlState);
    EXPECT_EQ("option value changed", records[2].m_text);
    for (const ReadRecord& record : records)
    {
        // The exceptions name row 5, but these warnings are posted without a row.
        EXPECT_EQ(-1, record.m_row);
    }
    SQLINTEGER native = 0;
    EXPECT_EQ(SQL_SUCCESS, m_manager.SQLGetDiagFieldW(3, SQL_DIAG_NATIVE, &native, 0, nullptr));
    EXPECT_EQ(77, native);
}

TEST(DiagManagerWithoutSourceTest, PostsTheNullSourceText)
{
    // With no source each message is the fixed text of ErrorException and the native code is -1,
    // for the warning and the error alike.
    DiagManager manager(nullptr, "", "");
    manager.SetIs2x(false);
    manager.PostWarning(DIAG_01000, 1, "Anything", -1, -1);
    manager.PostError(DIAG_HY000, 1, "Anything", -1, -1);
    SQLWCHAR text[128] = {};
    SQLINTEGER native = 0;
    for (SQLSMALLINT rec = 1; rec <= 2; ++rec)
    {
        EXPECT_EQ(SQL_SUCCESS, manager.SQLGetDiagRecW(rec, nullptr, &native, text, 128, nullptr));
        EXPECT_EQ(ToU16(ErrorException::NULL_MESSAGE_SOURCE_TEXT), ToU16(text));
        EXPECT_EQ(-1, native);
    }
}

TEST(DiagManagerDefaultsTest, NewManagerIsInTwoXMode)
{
    FakeMessageSource source;
    DiagManager manager(&source, "", "");
    EXPECT_TRUE(manager.Is2x());
    EXPECT_FALSE(manager.HasError());
    EXPECT_FALSE(manager.HasWarning());
    EXPECT_EQ(0, manager.GetNumberOfRecords());
    EXPECT_EQ("en-US", manager.GetLocale());
}

// Lower layers post from the thread of the call while another thread of the
// same handle reads; every reader must see whole records. Run under
// ThreadSanitizer to check the locking.
TEST(DiagManagerConcurrencyTest, PostingWhileReading)
{
    FakeMessageSource source;
    DiagManager manager(&source, "", "");
    manager.SetIs2x(false);
    // A constant, so the lambda can read it without capturing it; a value known only at run time
    // would have to be captured.
    const int posts = 500;
    std::thread poster(
        [&manager]()
        {
            for (int i = 0; i < posts; ++i)
            {
                DataWarningOrError truncation(false, DIAG_01004, "StrRightTruncWarn", i, 1);
                manager.PostTruncationWarning(truncation);
                manager.PostError(DIAG_HY000, 1, "GenErr", i, 2);
            }
        });
    int bad = 0;
    for (int i = 0; i < posts; ++i)
    {
        SQLINTEGER count = 0;
        manager.SQLGetDiagFieldW(0, SQL_DIAG_NUMBER, &count, 0, nullptr);
        SQLWCHAR state[6] = {};
        // Nothing clears the manager while the threads run, so a count above 0 means record 1 must
        // be there. Before the first post SQL_NO_DATA would be a fair answer, hence the check of
        // count.
        if ((count > 0) && (SQL_SUCCESS != manager.SQLGetDiagRecW(1, state, nullptr, nullptr, 0, nullptr)))
        {
            ++bad;
        }
    }
    // Has to come before the final count and before manager goes out of scope, as the thread uses
    // it by reference.
    poster.join();
    EXPECT_EQ(0, bad);
    EXPECT_EQ(2 * posts, manager.GetNumberOfRecords());
    manager.SetLocale("de-DE");
    manager.Clear();
    EXPECT_EQ(0, manager.GetNumberOfRecords());
}
