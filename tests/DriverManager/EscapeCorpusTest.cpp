// The corpus of ODBC SQL with escapes, each statement sent through unixODBC
// and a data source without UseNativeQuery, so the driver's SQL engine writes
// the Impala SQL: the texts the server received (its call log) and what came
// back (columns and rows where SQLite runs the text, else the error) against
// an expected file per case. With ORVEX_UPDATE_GOLDEN set the files are
// written instead, for review.
#include "ManagerEnvironment.h"
#include "OdbcHandles.h"
#include "ResultText.h"
#include "ServerSuite.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Orvex::ManagerTest {
namespace {

// One parameter of a statement. Its position in the list is its place among the markers, counted
// from 1 when bound.
struct CorpusParameter
{
    // Picks the binding: true gives SQL_C_SLONG to SQL_INTEGER through std::stoi, false gives
    // SQL_C_CHAR to SQL_VARCHAR.
    bool isInteger;
    std::string value;
};

struct CorpusCase
{
    // Serves as the gtest name and as the stem of the expected file, so it has to be unique and
    // made of letters, digits and underscores.
    std::string name;
    std::string sql;
    std::vector<CorpusParameter> parameters;
};

// Failures name the case by its statement, not by its bytes.
void PrintTo(const CorpusCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.sql;
}

std::string Trimmed(const std::string& in_text)
{
    // Only blanks and tabs count; text made of nothing else gives an empty string, since there is
    // no first character to start from.
    const std::size_t begin = in_text.find_first_not_of(" \t");
    if (std::string::npos == begin)
    {
        return "";
    }
    return in_text.substr(begin, in_text.find_last_not_of(" \t") - begin + 1);
}

// "int 1; text London"
std::vector<CorpusParameter> ParseParameters(const std::string& in_text)
{
    // The example splits at the semicolon into "int 1" and " text London", giving { true, "1" }
    // and { false, "London" }. A value therefore cannot hold a semicolon.
    std::vector<CorpusParameter> parameters;
    std::istringstream items(in_text);
    for (std::string item; std::getline(items, item, ';');)
    {
        item = Trimmed(item);
        const std::size_t blank = item.find(' ');
        const std::string type = item.substr(0, blank);
        // Without a blank, substr(0, npos) yields the whole item, so a bare "int" would pass the
        // type check; the npos test refuses it. The item is already trimmed, so "text " is refused
        // too and a text value is never empty.
        if (("int" != type && "text" != type) || std::string::npos == blank)
        {
            throw std::runtime_error("corpus parameter not understood: " + item);
        }
        parameters.push_back({ "int" == type, Trimmed(item.substr(blank + 1)) });
    }
    return parameters;
}

// A line starting with "== " opens a case, and the lines after it belong to that case until the
// next such line. Throws on an unreadable file and on text that has no case yet.
std::vector<CorpusCase> ReadCorpus(const std::string& in_path)
{
    std::ifstream in(in_path);
    if (!in)
    {
        throw std::runtime_error("no corpus " + in_path);
    }
    std::vector<CorpusCase> cases;
    for (std::string line; std::getline(in, line);)
    {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (0 == line.rfind("== ", 0))
        {
            cases.push_back({ Trimmed(line.substr(3)), "", {} });
        }
        else if (line.empty() || ('#' == line[0]))
        {
            // Skipped inside a statement as well, so neither blank lines nor lines starting with #
            // reach the SQL.
            continue;
        }
        else if (cases.empty())
        {
            throw std::runtime_error("corpus text before the first case: " + line);
        }
        else if (0 == line.rfind("-- params:", 0))
        {
            // 10 is the length of "-- params:". A second such line in a case replaces the first
            // one's parameters.
            cases.back().parameters = ParseParameters(line.substr(10));
        }
        else
        {
            // A statement over several lines keeps its line breaks. Other lines starting with "--"
            // land here as well and are sent as part of the SQL.
            cases.back().sql += (cases.back().sql.empty() ? "" : "\n") + line;
        }
    }
    return cases;
}

class EscapeCorpusTest : public ServerSuite, public testing::WithParamInterface<CorpusCase>
{
protected:
    static void SetUpTestSuite()
    {
        // The server comes first because the data source needs its port.
        StartServer();
        ManagerEnvironment::WriteDataSources(std::string("[") + CORPUS_DATA_SOURCE + "]\nDriver=" + DRIVER_NAME +
                                             "\nHost=127.0.0.1\nPort=" + std::to_string(Server().Port()) +
                                             "\nAuthMech=0\n");
    }

    // gtest makes a new fixture for each case, so each has its own connection while the server is
    // shared by the suite.
    void SetUp() override { ASSERT_DBC_OK(m_connection.Handle(), m_connection.Connect(CORPUS_DATA_SOURCE)); }

    static constexpr const char CORPUS_DATA_SOURCE[] = "Orvex Impala Corpus";

    OdbcConnection m_connection;
};

// The statements the server was asked to run since the given point of its log.
std::string SentTexts(const std::vector<std::string>& in_calls, std::size_t in_from)
{
    // In the log a tab parts the name of the call from the statement's text.
    static const std::string EXECUTE = "ExecuteStatement\t";
    std::string texts;
    for (std::size_t i = in_from; i < in_calls.size(); ++i)
    {
        if (0 == in_calls[i].rfind(EXECUTE, 0))
        {
            texts += in_calls[i].substr(EXECUTE.size()) + "\n";
        }
    }
    return texts;
}

TEST_P(EscapeCorpusTest, MatchesExpectedFile)
{
    const CorpusCase& c = GetParam();
    // The log holds the calls of earlier cases and of this connect; counting here leaves them out
    // of the text compared.
    const std::size_t before = Server().Calls().size();
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    // Sized in full before the first bind: SQLBindParameter keeps the addresses and SQLExecute
    // reads through them, so a vector that grew in between would leave them dangling.
    std::vector<SQLINTEGER> integers(c.parameters.size());
    std::vector<std::string> texts(c.parameters.size());
    std::vector<SQLLEN> lengths(c.parameters.size());
    SQLRETURN rc = SQL_SUCCESS;
    if (c.parameters.empty())
    {
        rc = statement.ExecDirect(c.sql);
    }
    else
    {
        std::string sql = c.sql;
        rc = SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        // The first failure ends the loop and stays in rc, so its diagnostics become the outcome
        // that is compared instead of ending the test.
        for (std::size_t i = 0; SQL_SUCCEEDED(rc) && (i < c.parameters.size()); ++i)
        {
            const auto number = static_cast<SQLUSMALLINT>(i + 1);
            if (c.parameters[i].isInteger)
            {
                integers[i] = std::stoi(c.parameters[i].value);
                rc = SQLBindParameter(s, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &integers[i], 0, nullptr);
            }
            else
            {
                texts[i] = c.parameters[i].value;
                // The length in bytes, read through the pointer at execution, so it must live as
                // long as the texts.
                lengths[i] = static_cast<SQLLEN>(texts[i].size());
                rc = SQLBindParameter(s, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, texts[i].size(), 0,
                    texts[i].data(), lengths[i], &lengths[i]);
            }
        }
        if (SQL_SUCCEEDED(rc))
        {
            rc = SQLExecute(s);
        }
    }
    // A statement that fails before reaching the server leaves nothing between "-- sent" and "--
    // error".
    const std::string actual = "-- sent\n" + SentTexts(Server().Calls(), before) + Outcome(rc, s);

    EXPECT_TRUE(MatchesExpectedFile(std::string(ORVEX_MANAGER_TEST_DIR) + "/Corpus/expected/" + c.name + ".txt", actual))
        << c.sql;
}

// The corpus is read while gtest registers the tests, before any environment is set up, so
// ReadCorpus must not depend on the configuration or the server.
INSTANTIATE_TEST_SUITE_P(Corpus, EscapeCorpusTest,
    testing::ValuesIn(ReadCorpus(std::string(ORVEX_MANAGER_TEST_DIR) + "/Corpus/Escapes.sql")),
    [](const testing::TestParamInfo<CorpusCase>& info) { return info.param.name; });

// A case renamed or dropped from the corpus would leave its old expected file
// behind, checked by nothing.
TEST(EscapeCorpusFilesTest, EveryExpectedFileHasItsCase)
{
    std::set<std::string> cases;
    for (const CorpusCase& c : ReadCorpus(std::string(ORVEX_MANAGER_TEST_DIR) + "/Corpus/Escapes.sql"))
    {
        cases.insert(c.name);
    }
    // Comparing whole sets also catches a case without a file. The stem drops the extension:
    // "Dates.txt" counts as "Dates".
    std::set<std::string> files;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::string(ORVEX_MANAGER_TEST_DIR) + "/Corpus/expected"))
    {
        files.insert(entry.path().stem().string());
    }
    EXPECT_EQ(cases, files);
}

} // namespace
} // namespace Orvex::ManagerTest
