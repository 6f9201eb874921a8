/*
 * Calls the exported ODBC catalog functions, narrow and wide, and checks what arrives at the
 * statement behind the handle. The fake statement records a function number and the list of
 * arguments, and a number still at -1 means that it was not called. Three tables drive the
 * parameterized suites: calls that get through, calls refused for a length, and calls whose
 * arguments cannot be built. In each of them the fixture first opens the environment, connection
 * and statement, then the data source is adjusted where a case needs it, and the export is called
 * last.
 */
#include "ODBC/Fakes/HandleFixture.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/AttributeData.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
namespace
{
using Support::AttributeData;
using Support::orvex_wstring;
using Support::Variant;

// An argument as the tables below write it: "<null>" the null string,
// "i16:n" and "u16:n" the 16-bit numbers, any other text a string.
std::string Describe(const Variant& argument)
{
    // The prefixes keep the types apart, so a number passed with the wrong signedness or as text
    // does not compare equal. A null string and an empty one differ too: "<null>" against "".
    switch (argument.GetValueType())
    {
    case Variant::TYPE_WSTRING:
        return argument.GetWStringValue().IsNull() ? "<null>" : argument.GetWStringValue().GetAsUTF8();
    case Variant::TYPE_INT16:
        return "i16:" + std::to_string(argument.GetInt16Value());
    case Variant::TYPE_UINT16:
        return "u16:" + std::to_string(argument.GetUInt16Value());
    // Names an unexpected type by its number, so that it shows up in the failed comparison.
    default:
        return "type " + std::to_string(static_cast<int>(argument.GetValueType()));
    }
}

SQLCHAR* N(const char* text)
{
    // The ODBC prototypes take pointers to non-const text even for input. The cast is meant for
    // literals, which must not be written to.
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

// A wide text that lives until the end of the test program.
SQLWCHAR* W(const char* text)
{
    // A call may use several of these texts at once. When the outer vector grows, it moves the
    // inner vectors, and their buffers stay where they are, so pointers handed out earlier remain
    // valid.
    static std::vector<std::vector<SQLWCHAR>> texts;
    texts.push_back(Wide(text));
    return texts.back().data();
}

// One export call, the state of the data source it meets, and what has to reach the statement.
struct ExportCase
{
    const char* name;
    // Takes the handle as a parameter because the statement does not exist until the test has
    // opened it.
    std::function<SQLRETURN(SQLHSTMT)> call;
    SQLINTEGER odbcVersion;
    // The data source's SQL_CATALOG_NAME and current catalog (nullptr: none).
    const char* catalogs;
    // With nullptr the property is not set at all, which is not the same as an empty catalog name.
    const char* current;
    // Whether SQL_ATTR_METADATA_ID is switched on, which makes the arguments identifiers instead
    // of patterns.
    bool metadataId;
    // The number the statement records for the function, such as 0 for SQLTables and 5 for
    // SQLColumns, the same for the narrow and the wide form.
    int id;
    std::vector<std::string> arguments;
};

// A null catalog becomes the current catalog if SQL_CATALOG_NAME is "Y", a current catalog exists
// and SQL_ATTR_METADATA_ID is off; otherwise it stays null. Only SQLTables for ODBC 3 escapes it,
// since its catalog is a search pattern there: "a_b%" becomes "a\_b\%", so that it matches just
// itself. SQLForeignKeys passes both of its catalogs on unchanged.
const std::vector<ExportCase>& Cases()
{
    // Lengths count bytes in the narrow calls and characters in the wide ones: "t\xC3\xA9" takes 3
    // in SQLColumns, and 2 cuts the x off in SQLColumnsW. A length of 0 with a pointer gives an
    // empty string, not null. Numbers keep the place they have in the prototype, so the identifier
    // type of SQLSpecialColumns comes first, and the two flags of SQLStatistics come last as
    // unsigned.
    static const std::vector<ExportCase> cases = {
        {"Tables_NullCatalogEscapedForODBC3",
         [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, N("TABLE"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "a_b%", false, 0, {"a\\_b\\%", "s", "t", "TABLE"}},
        {"Tables_NullCatalogUnescapedForODBC2",
         [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, N("TABLE"), SQL_NTS); },
         SQL_OV_ODBC2, "Y", "a_b%", false, 0, {"a_b%", "s", "t", "TABLE"}},
        {"TablesW_NullCatalogEscapedForODBC3",
         [](SQLHSTMT h) { return SQLTablesW(h, nullptr, 0, W("s"), SQL_NTS, W("t"), SQL_NTS, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "a_b", false, 0, {"a\\_b", "s", "t", "<null>"}},
        {"Tables_NullCatalogStaysAsIdentifier",
         [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "db", true, 0, {"<null>", "s", "t", "<null>"}},
        {"Tables_NullCatalogStaysWithoutCatalogs",
         [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, nullptr, 0); },
         SQL_OV_ODBC3, "N", "db", false, 0, {"<null>", "s", "t", "<null>"}},
        {"Tables_NullCatalogWithoutCurrentCatalog",
         [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, nullptr, 0); },
         SQL_OV_ODBC3, "Y", nullptr, false, 0, {"<null>", "s", "t", "<null>"}},
        {"Tables_EmptyCatalogIsKept",
         [](SQLHSTMT h) { return SQLTables(h, N("x"), 0, N(""), SQL_NTS, N("t"), SQL_NTS, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "db", false, 0, {"", "", "t", "<null>"}},
        {"Columns_NullCatalogUnescaped",
         [](SQLHSTMT h) { return SQLColumns(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, N("c"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "a_b%", false, 5, {"a_b%", "s", "t", "c"}},
        {"Columns_ExactLengthEqualsNTS",
         [](SQLHSTMT h) { return SQLColumns(h, N("cat"), SQL_NTS, N("sx"), 1, N("tab_more"), 3, N("c"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "db", false, 5, {"cat", "s", "tab", "c"}},
        {"Columns_MultiByteName",
         [](SQLHSTMT h) { return SQLColumns(h, N("c"), SQL_NTS, N("s"), SQL_NTS, N("t\xC3\xA9"), 3, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "db", false, 5, {"c", "s", "t\xC3\xA9", "<null>"}},
        {"ColumnsW_WideNames",
         [](SQLHSTMT h) { return SQLColumnsW(h, W("c"), SQL_NTS, W("s"), 1, W("t\xC3\xA9x"), 2, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "db", false, 5, {"c", "s", "t\xC3\xA9", "<null>"}},
        {"ColumnPrivileges",
         [](SQLHSTMT h) { return SQLColumnPrivileges(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, N("c"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "db", false, 6, {"db", "s", "t", "c"}},
        {"TablePrivilegesW",
         [](SQLHSTMT h) { return SQLTablePrivilegesW(h, nullptr, 0, W("s"), SQL_NTS, W("t"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "db", false, 4, {"db", "s", "t"}},
        {"Statistics_FlagsLastUnsigned",
         [](SQLHSTMT h) { return SQLStatistics(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK); },
         SQL_OV_ODBC3, "Y", "db", false, 10, {"db", "s", "t", "u16:1", "u16:0"}},
        {"SpecialColumns_IdentifierTypeFirst",
         [](SQLHSTMT h) { return SQLSpecialColumns(h, SQL_BEST_ROWID, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS, SQL_SCOPE_SESSION, SQL_NULLABLE); },
         SQL_OV_ODBC3, "Y", "a_b", false, 9, {"i16:1", "a_b", "s", "t", "i16:2", "i16:1"}},
        {"SpecialColumnsW",
         [](SQLHSTMT h) { return SQLSpecialColumnsW(h, SQL_ROWVER, W("c"), SQL_NTS, nullptr, 0, W("t"), SQL_NTS, SQL_SCOPE_CURROW, SQL_NO_NULLS); },
         SQL_OV_ODBC3, "Y", "db", false, 9, {"i16:2", "c", "<null>", "t", "i16:0", "i16:0"}},
        {"ForeignKeys_CatalogsUnchanged",
         [](SQLHSTMT h) { return SQLForeignKeys(h, nullptr, 0, N("ps"), SQL_NTS, N("pt"), SQL_NTS, nullptr, 0, N("fs"), SQL_NTS, N("ft"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "db", false, 7, {"<null>", "ps", "pt", "<null>", "fs", "ft"}},
        {"ForeignKeysW",
         [](SQLHSTMT h) { return SQLForeignKeysW(h, W("pc"), SQL_NTS, nullptr, 0, W("pt"), SQL_NTS, W("fc"), SQL_NTS, nullptr, 0, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "db", false, 7, {"pc", "<null>", "pt", "fc", "<null>", "<null>"}},
        {"PrimaryKeys",
         [](SQLHSTMT h) { return SQLPrimaryKeys(h, nullptr, 0, N("s"), SQL_NTS, N("t"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "a_b", false, 8, {"a_b", "s", "t"}},
        {"Procedures_NullCatalogUnescaped",
         [](SQLHSTMT h) { return SQLProcedures(h, nullptr, 0, nullptr, 0, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "a_b", false, 11, {"a_b", "<null>", "<null>"}},
        {"Procedures_NullCatalogStaysAsIdentifier",
         [](SQLHSTMT h) { return SQLProcedures(h, nullptr, 0, nullptr, 0, nullptr, 0); },
         SQL_OV_ODBC3, "Y", "a_b", true, 11, {"<null>", "<null>", "<null>"}},
        {"ProcedureColumnsW",
         [](SQLHSTMT h) { return SQLProcedureColumnsW(h, nullptr, 0, W("s"), SQL_NTS, W("p"), SQL_NTS, W("c"), SQL_NTS); },
         SQL_OV_ODBC3, "Y", "db", false, 12, {"db", "s", "p", "c"}},
        {"GetTypeInfo_OneArgument",
         [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_VARCHAR); },
         SQL_OV_ODBC3, "Y", "db", false, 13, {"i16:12"}},
        {"GetTypeInfoW_TheSame",
         [](SQLHSTMT h) { return SQLGetTypeInfoW(h, SQL_ALL_TYPES); },
         SQL_OV_ODBC3, "Y", "db", false, 13, {"i16:0"}},
    };
    return cases;
}

class CatalogExportTest : public HandleFixture
{
protected:
    // An ODBC version, a connected connection and a statement on it.
    void Open(SQLINTEGER odbcVersion)
    {
        // The version comes first, because connections are allocated from an environment that
        // already has one. It is also why each case can choose its own.
        ASSERT_EQ(SQL_SUCCESS, m_environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(odbcVersion), 0));
        m_connection = AllocConnectedConnection();
        // m_handle is what the exports take, and m_statement is the object behind it, through
        // which the tests read what was recorded.
        m_statement = AllocStatement(m_connection, &m_handle);
    }

    void SetText(int key, const char* value)
    {
        // Changes the data source after connecting, so a catalog default that is to see the value
        // has to be looked up during the catalog call.
        Fake(m_connection).SetPropertyValue(key, AttributeData::MakeNewWStringAttributeData(orvex_wstring(value)));
    }

    std::vector<std::string> Passed() const
    {
        // Keeps the recorded order, as the position of an argument is part of what is checked.
        std::vector<std::string> passed;
        for (const Variant& argument : m_statement->m_catalogArguments)
        {
            passed.push_back(Describe(argument));
        }
        return passed;
    }

    Connection* m_connection = nullptr;
    FakeStatement* m_statement = nullptr;
    void* m_handle = nullptr;
};

// Information keys of the DSI connection.
constexpr int CATALOG_NAME_KEY = 9;
constexpr int CURRENT_CATALOG_KEY = 22;

// The parameter interface is added here and not in the base, so that the same fixture also serves
// the plain TEST_F at the end.
class CatalogExportArguments : public CatalogExportTest, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(CatalogExportArguments, ReachTheStatementInPrototypeOrderWithTheCatalogDefault)
{
    const ExportCase& c = GetParam();
    Open(c.odbcVersion);
    SetText(CATALOG_NAME_KEY, c.catalogs);
    // Left unset for the cases that have no current catalog.
    if (nullptr != c.current)
    {
        SetText(CURRENT_CATALOG_KEY, c.current);
    }
    if (c.metadataId)
    {
        // Set through the export, as an application would do it, and after Open, because it
        // belongs to the statement.
        ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_handle, SQL_ATTR_METADATA_ID, AsPointer(SQL_TRUE), 0));
    }
    // On failure the SQLSTATE is printed, since the number and arguments below would say little
    // about the reason.
    ASSERT_EQ(SQL_SUCCESS, c.call(m_handle)) << FirstState(m_statement->GetDiagManager());
    EXPECT_EQ(c.id, m_statement->m_catalogId);
    EXPECT_EQ(c.arguments, Passed());
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CatalogExportArguments, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.name); });

// A call with one bad length; its other arguments are acceptable.
struct LengthCase
{
    const char* name;
    std::function<SQLRETURN(SQLHSTMT)> call;
};

// SQL_NTS is -3, so -2 and -4 are its direct neighbours and -32768 is the lowest value of a 16-bit
// length. A negative length is refused even where the pointer is null, and in the last argument as
// well as in the first.
const std::vector<LengthCase>& LengthCases()
{
    static const std::vector<LengthCase> cases = {
        {"TablesCatalog", [](SQLHSTMT h) { return SQLTables(h, N("c"), -5, nullptr, 0, nullptr, 0, nullptr, 0); }},
        {"TablesTypeOfANullPointer", [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, -1); }},
        {"ColumnsColumn", [](SQLHSTMT h) { return SQLColumns(h, nullptr, 0, nullptr, 0, N("t"), SQL_NTS, N("c"), -100); }},
        {"ForeignKeysLast", [](SQLHSTMT h) { return SQLForeignKeys(h, nullptr, 0, nullptr, 0, N("t"), SQL_NTS, nullptr, 0, nullptr, 0, N("t"), -2); }},
        {"ProceduresW", [](SQLHSTMT h) { return SQLProceduresW(h, nullptr, 0, W("s"), -4, nullptr, 0); }},
        {"StatisticsW", [](SQLHSTMT h) { return SQLStatisticsW(h, nullptr, 0, nullptr, 0, W("t"), -32768, 0, 0); }},
    };
    return cases;
}

class CatalogExportLengths : public CatalogExportTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(CatalogExportLengths, NegativeLengthsOtherThanNTSAreRefusedBeforeAnythingIsRead)
{
    Open(SQL_OV_ODBC3);
    // A record of an earlier call, which the refusal replaces.
    m_statement->GetDiagManager().PostWarning(Support::DIAG_01004, Support::ODBC_COMPONENT_ID, orvex_wstring("StrRightTruncWarn"), -1, -1);
    EXPECT_EQ(SQL_ERROR, GetParam().call(m_handle));
    // Still -1: the refusal came before the statement was called.
    EXPECT_EQ(-1, m_statement->m_catalogId);
    const std::vector<Record> records = Records(m_statement->GetDiagManager());
    // A single record shows that the earlier warning was cleared, not just followed by the new
    // error.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY090", records[0].state);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CatalogExportLengths, ::testing::ValuesIn(LengthCases()), [](const auto& info) { return std::string(info.param.name); });

// A call whose argument list cannot be built, and the kind of error it posts.
struct ClauseCase
{
    const char* name;
    std::function<SQLRETURN(SQLHSTMT)> call;
    // The narrow forms post the builder's own error; the wide ones a general error.
    bool generalError;
};

// Every case leaves the catalog null, because only then is the default looked up and fails.
// SQLForeignKeys is absent as it has no such default. The lengths are all valid, so the length
// check cannot be what ends these calls.
const std::vector<ClauseCase>& ClauseCases()
{
    static const std::vector<ClauseCase> cases = {
        {"Tables", [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }, false},
        {"TablesW", [](SQLHSTMT h) { return SQLTablesW(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }, true},
        {"Procedures", [](SQLHSTMT h) { return SQLProcedures(h, nullptr, 0, nullptr, 0, nullptr, 0); }, false},
        {"ProceduresW", [](SQLHSTMT h) { return SQLProceduresW(h, nullptr, 0, nullptr, 0, nullptr, 0); }, true},
        {"PrimaryKeys", [](SQLHSTMT h) { return SQLPrimaryKeys(h, nullptr, 0, nullptr, 0, N("t"), SQL_NTS); }, false},
        {"StatisticsW", [](SQLHSTMT h) { return SQLStatisticsW(h, nullptr, 0, nullptr, 0, W("t"), SQL_NTS, 0, 0); }, true},
    };
    return cases;
}

class CatalogExportClauses : public CatalogExportTest, public ::testing::WithParamInterface<ClauseCase>
{
};

TEST_P(CatalogExportClauses, ABuilderErrorIsPostedAloneAndTheStatementIsNotCalled)
{
    Open(SQL_OV_ODBC3);
    // An SQL_CATALOG_NAME that is no text makes the catalog default fail.
    Fake(m_connection).SetPropertyValue(CATALOG_NAME_KEY, AttributeData::MakeNewUInt16AttributeData(1));
    // Posted beforehand so that the single record expected below also proves that old diagnostics
    // are dropped on this path.
    m_statement->GetDiagManager().PostWarning(Support::DIAG_01004, Support::ODBC_COMPONENT_ID, orvex_wstring("StrRightTruncWarn"), -1, -1);
    EXPECT_EQ(SQL_ERROR, GetParam().call(m_handle));
    // The arguments are built completely before the statement is called, so a failure leaves it
    // untouched.
    EXPECT_EQ(-1, m_statement->m_catalogId);
    const std::vector<Record> records = Records(m_statement->GetDiagManager());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY000", records[0].state);
    // Both forms give HY000, so only the text tells them apart. The comparison works in both
    // directions: a wide form has to contain "General error." and a narrow one must not.
    EXPECT_EQ(GetParam().generalError, std::string::npos != records[0].text.find("General error.")) << records[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Exports, CatalogExportClauses, ::testing::ValuesIn(ClauseCases()), [](const auto& info) { return std::string(info.param.name); });

// The export adds no judgement of its own: a warning and an error from the statement come back as
// they are, checked through one narrow and one wide function.
TEST_F(CatalogExportTest, TheStatementsAnswerIsTheExportsAnswer)
{
    Open(SQL_OV_ODBC3);
    m_statement->m_result = SQL_SUCCESS_WITH_INFO;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetTypeInfo(m_handle, SQL_ALL_TYPES));
    // The same statement is used again for another function; the result set here replaces the
    // warning from before.
    m_statement->m_result = SQL_ERROR;
    EXPECT_EQ(SQL_ERROR, SQLTablesW(m_handle, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0));
}
}
}
