// Statements through unixODBC without UseNativeQuery, so the driver's SQL
// engine prepares them: metadata before execution, parameters written into the
// text the server receives, quoted names, and statements the engine rejects
// reaching the server as written.
#include "OdbcHandles.h"
#include "ServerSuite.h"
#include "WideText.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

namespace Orvex::ManagerTest {
namespace {

using IntegrationTest::ChildServer;

// The statements the server was asked to run from the given point of its log on.
std::vector<std::string> SentSince(const ChildServer& in_server, std::size_t in_from)
{
    // The tab belongs to the prefix, so cutting off its length leaves the bare statement text.
    static const std::string EXECUTE = "ExecuteStatement\t";
    const std::vector<std::string> calls = in_server.Calls();
    std::vector<std::string> texts;
    // The starting point is the log's size noted earlier by the caller. If nothing was logged
    // since, the loop does not run and the result is empty.
    for (std::size_t i = in_from; i < calls.size(); ++i)
    {
        if (0 == calls[i].rfind(EXECUTE, 0))
        {
            texts.push_back(calls[i].substr(EXECUTE.size()));
        }
    }
    return texts;
}

// The statements other than the DESCRIBE calls that open tables.
std::vector<std::string> WithoutDescribe(const std::vector<std::string>& in_texts)
{
    std::vector<std::string> out;
    for (const std::string& text : in_texts)
    {
        // The match is case-sensitive and includes the blank, so a statement that merely has
        // DESCRIBE later in its text stays in the list.
        if (0 != text.rfind("DESCRIBE ", 0))
        {
            out.push_back(text);
        }
    }
    return out;
}

// The first column of every row, as text; "NULL" for a null value.
std::vector<std::string> FirstColumn(SQLHSTMT in_statement)
{
    std::vector<std::string> values;
    // An error ends the loop just as SQL_NO_DATA does, and then shows as a shorter list. Callers
    // therefore compare the whole vector and not single entries.
    while (SQL_SUCCEEDED(SQLFetch(in_statement)))
    {
        // A value needs to fit in 255 bytes plus the terminator to be returned whole.
        char value[256] = {};
        SQLLEN length = 0;
        EXPECT_STMT_OK(in_statement, SQLGetData(in_statement, 1, SQL_C_CHAR, value, sizeof(value), &length));
        // For a null the driver reports SQL_NULL_DATA in the length, and the zero-filled buffer
        // alone would look like an empty string. A text value that reads NULL cannot be told from
        // a null here.
        values.push_back(SQL_NULL_DATA == length ? "NULL" : value);
    }
    return values;
}

// Two kinds of connection meet here: a short-lived native one builds the tables, and each test
// then works through m_connection, opened with the engine's connection string. GoogleTest runs
// SetUpTestSuite once per suite, so a derived fixture that does not hide it starts a server and
// builds these tables for its own suite too.
class EnginePathThroughManagerTest : public ServerSuite
{
protected:
    // The sample's table of every type without its VARCHAR and CHAR columns, which
    // the driver does not read, made on the native path.
    static void SetUpTestSuite()
    {
        StartServer();
        OdbcConnection native;
        ASSERT_DBC_OK(native.Handle(), native.DriverConnect(ConnectionString()));
        // The order matters: the INSERT fills the table that the first statement creates.
        // types.events stays empty until a test writes to it.
        for (const char* sql :
            { "CREATE TABLE types.typed (id INT, bool_col BOOLEAN, tinyint_col TINYINT, smallint_col SMALLINT, "
              "int_col INT, bigint_col BIGINT, float_col FLOAT, double_col DOUBLE, string_col STRING, "
              "timestamp_col TIMESTAMP, decimal_col DECIMAL(10,2))",
                "INSERT INTO types.typed SELECT id, bool_col, tinyint_col, smallint_col, int_col, bigint_col, "
                "float_col, double_col, string_col, timestamp_col, decimal_col FROM types.all_types",
                "CREATE TABLE types.events (id INT, label STRING)" })
        {
            OdbcStatement statement(native);
            ASSERT_STMT_OK(statement.Handle(), statement.ExecDirect(sql));
        }
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // connection that did not open.
        ASSERT_DBC_OK(m_connection.Handle(), m_connection.DriverConnect(EngineConnectionString()));
    }

    // GoogleTest builds a new fixture object for each test, so connections are not shared between
    // tests. Statements local to a test body are destroyed before this member.
    OdbcConnection m_connection;
};

// What SQLDescribeCol should report for one result column.
struct ColumnShape
{
    std::string name;
    SQLSMALLINT type;
};

// The engine describes the result and the marker at prepare time from the
// table's DESCRIBE alone; the query itself goes out at execute, with the value.
TEST_F(EnginePathThroughManagerTest, PrepareDescribesBeforeExecute)
{
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    // Noted before the prepare, so that the later checks on the log cover the prepare and the
    // describe calls as well as the execution.
    const std::size_t before = Server().Calls().size();
    std::string sql = "SELECT id, name, since FROM sales.customers WHERE id > ? ORDER BY id";
    ASSERT_STMT_OK(s, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));

    SQLSMALLINT columns = 0;
    ASSERT_STMT_OK(s, SQLNumResultCols(s, &columns));
    const std::vector<ColumnShape> expected = { { "id", SQL_INTEGER }, { "name", SQL_VARCHAR },
        { "since", SQL_TYPE_TIMESTAMP } };
    // Fatal on purpose: the loop below indexes the expected list by column number, and a surplus
    // column would read past its end.
    ASSERT_EQ(static_cast<SQLSMALLINT>(expected.size()), columns);
    for (SQLSMALLINT i = 1; i <= columns; ++i)
    {
        SQLCHAR name[64] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        EXPECT_STMT_OK(s, SQLDescribeCol(s, i, name, sizeof(name), &length, &type, nullptr, nullptr, nullptr));
        // ODBC numbers columns from 1 and the vector from 0, so column 3 is checked against entry
        // 2, which is since.
        EXPECT_EQ(expected[i - 1].name, reinterpret_cast<char*>(name));
        EXPECT_EQ(expected[i - 1].type, type) << expected[i - 1].name;
    }
    SQLSMALLINT parameters = 0;
    ASSERT_STMT_OK(s, SQLNumParams(s, &parameters));
    EXPECT_EQ(1, parameters);
    SQLSMALLINT parameterType = 0;
    EXPECT_STMT_OK(s, SQLDescribeParam(s, 1, &parameterType, nullptr, nullptr, nullptr));
    // A marker has no type of its own. INTEGER is the type of id, the column it is compared with.
    EXPECT_EQ(SQL_INTEGER, parameterType);
    // Up to here the log may hold DESCRIBE statements but not the query, although columns and
    // parameter are already described.
    EXPECT_EQ(std::vector<std::string>{}, WithoutDescribe(SentSince(Server(), before)));

    SQLINTEGER lowest = 2;
    // Binding hands over the address of lowest, not its value. The variable must stay alive until
    // SQLExecute, which reads the 2 that appears in the text as CAST(2 AS INT).
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &lowest, 0, nullptr));
    ASSERT_STMT_OK(s, SQLExecute(s));
    // This still counts from before the prepare, so a single entry shows that the query went out
    // once in the whole test.
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].find("CAST(2 AS INT)")) << sent[0];
    EXPECT_EQ(std::vector<std::string>({ "3", "4" }), FirstColumn(s));
}

// One parameter type: how it is bound, the literal expected in the server's text, and the rows
// that literal should select from types.typed.
struct InlinedCase
{
    std::string name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    // Together with digits this goes straight to SQLBindParameter. The cases leave both at 0 for
    // the integer, floating-point and bit types.
    SQLULEN columnSize;
    SQLSMALLINT digits;
    std::vector<unsigned char> value;  // the bound buffer's bytes; empty for NULL
    std::string column;                // compared with the marker
    // The test looks for this text directly between the equals sign and a closing parenthesis, so
    // blanks count. That is why the null case expects NULL with a trailing blank.
    std::string inlined;               // the value as the server receives it
    std::vector<std::string> ids;      // the rows SQLite then finds; {"?"} where it reads the text otherwise
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const InlinedCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.name;
}

// Copies the object as it lies in memory, which is what a bound buffer holds, so T must be
// trivially copyable. Callers name T for plain numbers to fix the width: Bytes<SQLSCHAR>(-128)
// gives one byte, where a deduced int would give four.
template <typename T>
std::vector<unsigned char> Bytes(const T& in_value)
{
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &in_value, sizeof(T));
    return bytes;
}

// No terminator is added, so the byte count has to travel with the value, as the indicator of a
// bound parameter or the length given to SQLPutData.
std::vector<unsigned char> Text(const std::string& in_text)
{
    return std::vector<unsigned char>(in_text.begin(), in_text.end());
}

// The size of the wide string counts code units, and multiplying by the unit's size turns it into
// bytes. A character outside the basic plane takes two units in UTF-16.
std::vector<unsigned char> WideBytes(const std::string& in_text)
{
    const WideString wide = ToWide(in_text);
    const auto* begin = reinterpret_cast<const unsigned char*>(wide.data());
    return std::vector<unsigned char>(begin, begin + wide.size() * sizeof(SQLWCHAR));
}

// Runs one test body for each entry of INLINED_CASES, each on a connection of its own from the
// inherited SetUp.
class InlinedParameterTest : public EnginePathThroughManagerTest, public testing::WithParamInterface<InlinedCase>
{
};

// Each supported type arrives as a literal of its Impala type in the text.
TEST_P(InlinedParameterTest, ArrivesInTheText)
{
    const InlinedCase& c = GetParam();
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    std::string sql = "SELECT id FROM types.typed WHERE " + c.column + " = ? ORDER BY id";
    ASSERT_STMT_OK(s, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    // GetParam gives a const case, while SQLBindParameter takes a pointer to writable memory, so a
    // copy is bound.
    std::vector<unsigned char> buffer = c.value;
    // For the null case this also gives the empty vector four bytes, so that there is a real
    // buffer to bind.
    buffer.resize(buffer.size() + 4);  // room for a terminator the driver never needs
    // An empty value stands for NULL, so a case cannot express an empty string. For the decimal
    // text 1.50 the length is 4 while the buffer has 8 bytes.
    SQLLEN length = c.value.empty() ? SQL_NULL_DATA : static_cast<SQLLEN>(c.value.size());
    // The driver manager and the driver get the addresses of buffer and length, so both must stay
    // alive and in place until SQLExecute has read them.
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, c.cType, c.sqlType, c.columnSize, c.digits,
                          buffer.data(), static_cast<SQLLEN>(buffer.size()), &length));
    const std::size_t before = Server().Calls().size();
    // The result is kept and not checked yet, because the text that reached the server is to be
    // verified even when running it there does not succeed.
    const SQLRETURN executed = SQLExecute(s);
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_EQ(1u, sent.size());
    // The engine writes the column in backticks and closes the comparison with a parenthesis. The
    // Integer case therefore looks for `int_col`=CAST(1 AS INT) followed by one more closing
    // parenthesis.
    EXPECT_NE(std::string::npos, sent[0].find("`" + c.column + "`=" + c.inlined + ")")) << sent[0];
    // Only the marker value skips the result. An empty list is a real expectation: in the null
    // case the comparison with NULL is true for no row, so the query must succeed and return
    // nothing.
    if (std::vector<std::string>{ "?" } != c.ids)
    {
        ASSERT_STMT_OK(s, executed);
        EXPECT_EQ(c.ids, FirstColumn(s));
    }
}

SQL_TIMESTAMP_STRUCT Timestamp(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUSMALLINT in_day)
{
    // Zero-initialised, so the time fields that are not set below give midnight: 2024, 1, 1
    // arrives as 2024-01-01 00:00:00.
    SQL_TIMESTAMP_STRUCT value{};
    value.year = in_year;
    value.month = in_month;
    value.day = in_day;
    return value;
}

// Several values sit at the edge of their type, such as -128, 32767 and the smallest 64-bit
// integer, where a wrong width or a lost sign would show. 1.25 and -3.5 have exact binary forms,
// so both the text and the equality comparison are exact. Decimal and bit values are expected as
// bare literals, without a CAST.
const std::vector<InlinedCase> INLINED_CASES = {
    { "TinyInt", SQL_C_STINYINT, SQL_TINYINT, 0, 0, Bytes<SQLSCHAR>(-128), "tinyint_col", "CAST(-128 AS TINYINT)", { "2" } },
    { "SmallInt", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, Bytes<SQLSMALLINT>(32767), "smallint_col", "CAST(32767 AS SMALLINT)",
        { "3" } },
    { "Integer", SQL_C_SLONG, SQL_INTEGER, 0, 0, Bytes<SQLINTEGER>(1), "int_col", "CAST(1 AS INT)", { "1" } },
    { "BigInt", SQL_C_SBIGINT, SQL_BIGINT, 0, 0, Bytes<SQLBIGINT>(std::numeric_limits<SQLBIGINT>::min()), "bigint_col",
        "CAST(-9223372036854775808 AS BIGINT)", { "2" } },
    { "Double", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Bytes<double>(1.25), "double_col", "CAST(1.25 AS DOUBLE)", { "1" } },
    { "Real", SQL_C_FLOAT, SQL_REAL, 0, 0, Bytes<float>(-3.5f), "float_col", "CAST(-3.5 AS FLOAT)", { "2" } },
    { "Decimal", SQL_C_CHAR, SQL_DECIMAL, 10, 2, Text("1.50"), "decimal_col", "1.50", { "1" } },
    { "Bit", SQL_C_BIT, SQL_BIT, 0, 0, Bytes<unsigned char>(1), "bool_col", "true", { "1", "3" } },
    { "Varchar", SQL_C_CHAR, SQL_VARCHAR, 20, 0, Text("one"), "string_col", "CAST('one' AS STRING)", { "1" } },
    { "WideVarchar", SQL_C_WCHAR, SQL_WVARCHAR, 20, 0, WideBytes("Ünïcödé ✓ 中文"), "string_col",
        "CAST('Ünïcödé ✓ 中文' AS STRING)", { "3" } },
    { "QuoteAndBackslash", SQL_C_CHAR, SQL_VARCHAR, 20, 0, Text("it's \\"), "string_col",
        "CAST('it\\\\'s \\\\\\\\' AS STRING)", { "?" } },
    { "Timestamp", SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, Bytes(Timestamp(2024, 1, 1)), "timestamp_col",
        "CAST(\"2024-01-01 00:00:00\" AS TIMESTAMP)", { "1" } },
    { "Null", SQL_C_SLONG, SQL_INTEGER, 0, 0, {}, "int_col", "NULL ", {} },
};

// The lambda makes the case name the end of the test's name in place of an index. GoogleTest wants
// these names unique and made of letters, digits and underscores, which binds the name field of
// each new case.
INSTANTIATE_TEST_SUITE_P(Types, InlinedParameterTest, testing::ValuesIn(INLINED_CASES),
    [](const testing::TestParamInfo<InlinedCase>& info) { return info.param.name; });

// One parameter type that cannot be sent. There is no literal and no row to expect, just the
// message.
struct RefusedTypeCase
{
    std::string name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    std::vector<unsigned char> value;
    std::string message;  // the refusal's own text, not some other failure's
};

void PrintTo(const RefusedTypeCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.name;
}

class RefusedParameterTest : public EnginePathThroughManagerTest, public testing::WithParamInterface<RefusedTypeCase>
{
};

// Impala has no DATE or TIME literal of ODBC's kind: the execution fails and nothing is sent.
TEST_P(RefusedParameterTest, FailsWithNothingSent)
{
    const RefusedTypeCase& c = GetParam();
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    std::string sql = "SELECT id FROM types.typed WHERE timestamp_col = ?";
    // The prepare has to succeed even here: the type that is refused becomes known with the
    // binding below, and the refusal comes at execution.
    ASSERT_STMT_OK(s, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    std::vector<unsigned char> buffer = c.value;
    SQLLEN length = static_cast<SQLLEN>(buffer.size());
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, c.cType, c.sqlType, 0, 0, buffer.data(), length, &length));
    // Taken after the prepare, so the check at the end looks at the execution alone.
    const std::size_t before = Server().Calls().size();
    EXPECT_STMT_STATE("HY000", s, SQLExecute(s));
    const std::string records = Diagnostics(SQL_HANDLE_STMT, s);
    // HY000 is the general error state and fits many failures, so the message is what ties this
    // one to the parameter's type.
    EXPECT_NE(std::string::npos, records.find(c.message)) << records;
    EXPECT_EQ(std::vector<std::string>{}, WithoutDescribe(SentSince(Server(), before)));
}

SQL_DATE_STRUCT Date()
{
    SQL_DATE_STRUCT value{};
    value.year = 2024;
    value.month = 1;
    value.day = 1;
    return value;
}

SQL_TIME_STRUCT Time()
{
    // Minute and second stay zero, which makes the value 10:00:00.
    SQL_TIME_STRUCT value{};
    value.hour = 10;
    return value;
}

// The numbers in the messages are ODBC's codes for the bound SQL types: 91 is SQL_TYPE_DATE and 92
// is SQL_TYPE_TIME.
const std::vector<RefusedTypeCase> REFUSED_TYPE_CASES = {
    { "Date", SQL_C_TYPE_DATE, SQL_TYPE_DATE, Bytes(Date()),
        "(101101) A parameter of SQL type 91 cannot be sent to Impala." },
    { "Time", SQL_C_TYPE_TIME, SQL_TYPE_TIME, Bytes(Time()),
        "(101101) A parameter of SQL type 92 cannot be sent to Impala." },
};

INSTANTIATE_TEST_SUITE_P(Types, RefusedParameterTest, testing::ValuesIn(REFUSED_TYPE_CASES),
    [](const testing::TestParamInfo<RefusedTypeCase>& info) { return info.param.name; });

// A table whose name holds a blank and whose columns hold a backtick, a blank and
// a reserved word: the engine quotes each in the text it writes, and SQLite,
// which reads Impala's quoting, finds them.
TEST_F(EnginePathThroughManagerTest, NamesWithBackticksBlanksAndReservedWords)
{
    {
        // The table is made on a native connection whose scope ends with this block, so the query
        // below depends on the engine's own quoting and not on the setup's. The doubled backtick
        // in the CREATE stands for one backtick in the column's name.
        OdbcConnection native;
        ASSERT_DBC_OK(native.Handle(), native.DriverConnect(ConnectionString()));
        OdbcStatement create(native);
        ASSERT_STMT_OK(create.Handle(),
            create.ExecDirect("CREATE TABLE sales.`odd table` (`a``b` INT, `sp ace` STRING, `select` INT)"));
        OdbcStatement insert(native);
        ASSERT_STMT_OK(insert.Handle(), insert.ExecDirect("INSERT INTO sales.`odd table` VALUES (1, 'x y', 7)"));
    }
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    const std::size_t before = Server().Calls().size();
    // ODBC SQL quotes names with double quotes, inside which a backtick is an ordinary character.
    // On the way out the quoting changes and the backtick is doubled, so "a`b" must arrive as
    // `a``b`.
    ASSERT_STMT_OK(s,
        statement.ExecDirect("SELECT \"select\", \"sp ace\", \"a`b\" FROM sales.\"odd table\" WHERE \"a`b\" = 1"));
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_EQ(1u, sent.size());
    for (const char* quoted : { "`select`", "`sp ace`", "`a``b`", "`odd table`" })
    {
        EXPECT_NE(std::string::npos, sent[0].find(quoted)) << sent[0];
    }
    ASSERT_STMT_OK(s, SQLFetch(s));
    SQLINTEGER selected = 0;
    char text[16] = {};
    SQLINTEGER backticked = 0;
    // Passing no length pointer works because none of the three values is null: ODBC reports an
    // error when a null has no indicator to go to.
    EXPECT_STMT_OK(s, SQLGetData(s, 1, SQL_C_SLONG, &selected, 0, nullptr));
    EXPECT_STMT_OK(s, SQLGetData(s, 2, SQL_C_CHAR, text, sizeof(text), nullptr));
    EXPECT_STMT_OK(s, SQLGetData(s, 3, SQL_C_SLONG, &backticked, 0, nullptr));
    EXPECT_EQ(7, selected);
    EXPECT_STREQ("x y", text);
    EXPECT_EQ(1, backticked);
    // The second fetch shows that the WHERE clause on the backticked name matched exactly the one
    // row.
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(s));
}

// Impala's own statements are no ODBC SQL: the engine rejects them at prepare and
// the text goes to the server as it was written.
TEST_F(EnginePathThroughManagerTest, AStatementTheEngineRejectsReachesTheServerNatively)
{
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    const std::size_t before = Server().Calls().size();
    ASSERT_STMT_OK(s, statement.ExecDirect("SHOW TABLES IN wide"));
    // Kept unfiltered and read from the end, so statements sent ahead of the final one do not
    // affect the check. The assertion below guards back(), which must not be called on an empty
    // vector.
    const std::vector<std::string> sent = SentSince(Server(), before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("SHOW TABLES IN wide", sent.back());
    EXPECT_EQ(std::vector<std::string>({ "wide_table" }), FirstColumn(s));
}

// The part of one SQLColumns row that the test compares, gathered so that the rows can be checked
// after the cursor is read to its end.
struct CatalogColumn
{
    std::string name;
    SQLSMALLINT type;
    std::string typeName;
    SQLINTEGER size;
    SQLSMALLINT digits;
};

// A table the engine creates is described again by the catalog: its DECIMAL keeps
// precision and scale on the way to the server and back.
TEST_F(EnginePathThroughManagerTest, CreateTableWithDecimalSeenThroughSQLColumns)
{
    OdbcStatement create(m_connection);
    const std::size_t before = Server().Calls().size();
    ASSERT_STMT_OK(create.Handle(), create.ExecDirect("CREATE TABLE sales.prices (item INTEGER, price DECIMAL(10,2))"));
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_FALSE(sent.empty());
    // The engine rewrites the type name as well as quoting the names: INTEGER goes out as INT, and
    // the catalog below reports it as INTEGER again.
    EXPECT_EQ("CREATE TABLE `sales`.`prices` (`item` INT, `price` DECIMAL(10,2))", sent.back());

    OdbcStatement columns(m_connection);
    const SQLHSTMT s = columns.Handle();
    SQLCHAR schema[] = "sales";
    SQLCHAR table[] = "prices";
    // Schema and table are search patterns in this call, where an underscore or a percent sign
    // would act as a wildcard. The null catalog and column arguments leave those two unrestricted.
    ASSERT_STMT_OK(s, SQLColumns(s, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, nullptr, 0));
    std::vector<CatalogColumn> found;
    while (SQL_SUCCEEDED(SQLFetch(s)))
    {
        CatalogColumn column{};
        char name[64] = {};
        char typeName[64] = {};
        SQLLEN length = 0;
        // The numbers are the positions ODBC fixes for this result: name, data type, type name,
        // size and, at 9, decimal digits. They are read in rising order, since a driver need not
        // allow going back within a row.
        EXPECT_STMT_OK(s, SQLGetData(s, 4, SQL_C_CHAR, name, sizeof(name), &length));
        EXPECT_STMT_OK(s, SQLGetData(s, 5, SQL_C_SSHORT, &column.type, 0, &length));
        EXPECT_STMT_OK(s, SQLGetData(s, 6, SQL_C_CHAR, typeName, sizeof(typeName), &length));
        EXPECT_STMT_OK(s, SQLGetData(s, 7, SQL_C_SLONG, &column.size, 0, &length));
        // If the driver returns a null here, the zero from the initialisation of column stays. The
        // checks below look at the digits of price alone.
        EXPECT_STMT_OK(s, SQLGetData(s, 9, SQL_C_SSHORT, &column.digits, 0, &length));
        column.name = name;
        column.typeName = typeName;
        found.push_back(column);
    }
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("item", found[0].name);
    EXPECT_EQ(SQL_INTEGER, found[0].type);
    EXPECT_EQ("INTEGER", found[0].typeName);
    EXPECT_EQ("price", found[1].name);
    EXPECT_EQ(SQL_DECIMAL, found[1].type);
    EXPECT_EQ("DECIMAL", found[1].typeName);
    EXPECT_EQ(10, found[1].size);
    EXPECT_EQ(2, found[1].digits);
}

// Three sets with the first ignored: the server receives one INSERT of the
// other two, and the status array tells which ran.
TEST_F(EnginePathThroughManagerTest, ParameterArraysWithOperationAndStatusArrays)
{
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    // Sizes each array below and is also given to the driver as the set count. The two must agree,
    // because the driver walks the arrays by that count.
    constexpr SQLULEN SETS = 3;
    SQLINTEGER ids[SETS] = { 1, 2, 3 };
    char labels[SETS][8] = { "one", "two", "three" };
    SQLLEN labelLengths[SETS] = { SQL_NTS, SQL_NTS, SQL_NTS };
    SQLUSMALLINT operations[SETS] = { SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_PROCEED };
    SQLUSMALLINT statuses[SETS] = {};
    SQLULEN processed = 0;
    // This attribute is an integer, so the number itself travels in the pointer argument. The
    // three attributes after it take real addresses, which must stay valid through the execution.
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAM_OPERATION_PTR, operations, 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, nullptr));
    // Sets are bound by column, and the buffer length of 8 is the step from one label to the next:
    // the second set's label starts at byte 8. Each label must fit there with its terminator, as
    // SQL_NTS asks the driver to find the end.
    ASSERT_STMT_OK(s, SQLBindParameter(s, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0, labels, 8, labelLengths));
    const std::size_t before = Server().Calls().size();
    ASSERT_STMT_OK(s, statement.ExecDirect("INSERT INTO types.events (id, label) VALUES (?, ?)"));
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(std::string::npos, sent[0].find("'one'")) << sent[0];
    EXPECT_NE(std::string::npos, sent[0].find("CAST('two' AS STRING)")) << sent[0];
    EXPECT_NE(std::string::npos, sent[0].find("CAST('three' AS STRING)")) << sent[0];
    EXPECT_EQ(SQL_PARAM_UNUSED, statuses[0]);
    EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[1]);
    EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[2]);
    // The ignored set counts as processed: two rows were sent, yet the count is 3.
    EXPECT_EQ(SETS, processed);

    OdbcStatement query(m_connection);
    ASSERT_STMT_OK(query.Handle(), query.ExecDirect("SELECT label FROM types.events ORDER BY id"));
    // Reading the table back shows that the two remaining sets were stored and the ignored one was
    // not.
    EXPECT_EQ(std::vector<std::string>({ "two", "three" }), FirstColumn(query.Handle()));
}

// Four sets, the third ignored and the second holding a value the server refuses
// for its column: the three others go out in one INSERT, the server refuses it
// whole, and no set is reported as run, so the application knows none landed.
TEST_F(EnginePathThroughManagerTest, ParameterArrayWhoseSecondSetTheServerRefuses)
{
    OdbcStatement create(m_connection);
    ASSERT_STMT_OK(create.Handle(), create.ExecDirect("CREATE TABLE types.levels (id INTEGER, level TINYINT)"));

    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    constexpr SQLULEN SETS = 4;
    SQLINTEGER ids[SETS] = { 1, 2, 3, 4 };
    // 300 lies outside TINYINT's range of -128 to 127, while the other values fit.
    SQLINTEGER levels[SETS] = { 10, 300, 30, 40 };
    SQLUSMALLINT operations[SETS] = { SQL_PARAM_PROCEED, SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED };
    // Filled with success, and processed with the full count, so that the values checked at the
    // end can only come from the driver writing them.
    SQLUSMALLINT statuses[SETS] = { SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS };
    SQLULEN processed = SETS;
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAM_OPERATION_PTR, operations, 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0));
    ASSERT_STMT_OK(s, SQLSetStmtAttr(s, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, nullptr));
    // Bound as INTEGER although the column is TINYINT, so 300 is valid for the driver and goes out
    // as CAST(300 AS INT). The refusal then comes from the server.
    ASSERT_STMT_OK(s, SQLBindParameter(s, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, levels, 0, nullptr));
    const std::size_t before = Server().Calls().size();
    EXPECT_STMT_STATE("HY000", s, statement.ExecDirect("INSERT INTO types.levels (id, level) VALUES (?, ?)"));
    const std::string records = Diagnostics(SQL_HANDLE_STMT, s);
    EXPECT_NE(std::string::npos, records.find("[Orvex][ImpalaODBC] (101003) The statement failed on the server "
                                              "(SQLSTATE HY000): AnalysisException: a value of column level does "
                                              "not convert to tinyint"))
        << records;

    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    // The adjacent literals join into one string, so this expects a single statement with three
    // rows. Set 3 is missing and the others keep their order.
    EXPECT_EQ(std::vector<std::string>({ "INSERT INTO `types`.`levels`(`id`, `level`) VALUES"
                                         "(CAST(1 AS INT), CAST(10 AS INT) ),"
                                         "(CAST(2 AS INT), CAST(300 AS INT) ),"
                                         "(CAST(4 AS INT), CAST(40 AS INT) )" }),
        sent);
    // Sets 1 and 4 held acceptable values but belonged to the same refused INSERT, so they are
    // reported like the ignored set 3.
    for (SQLULEN set = 0; set < SETS; ++set)
    {
        EXPECT_EQ(SQL_PARAM_UNUSED, statuses[set]) << "set " << (set + 1);
    }
    EXPECT_EQ(0u, processed);

    OdbcStatement query(m_connection);
    ASSERT_STMT_OK(query.Handle(), query.ExecDirect("SELECT id FROM types.levels"));
    EXPECT_EQ(std::vector<std::string>{}, FirstColumn(query.Handle()));
}

// A parameter value cut into pieces, with the whole that must appear in the text and the row of
// greetings that holds it.
struct PiecesCase
{
    std::string name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    // Each entry becomes one SQLPutData call, in this order.
    std::vector<std::vector<unsigned char>> pieces;
    std::string whole;  // as the server receives it
    std::string id;     // the greeting's row
};

void PrintTo(const PiecesCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.name;
}

class PutDataTest : public EnginePathThroughManagerTest, public testing::WithParamInterface<PiecesCase>
{
};

// A value sent at execution in pieces lands whole in the text.
TEST_P(PutDataTest, PiecesLandWhole)
{
    const PiecesCase& c = GetParam();
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    std::string sql = "SELECT id FROM greetings WHERE greeting = ?";
    ASSERT_STMT_OK(s, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    // This indicator value tells the driver that the data will follow after SQLExecute. The driver
    // reads it through its address at execution, so the variable has to live until then.
    SQLLEN atExecution = SQL_LEN_DATA_AT_EXEC(0);
    int token = 1;
    // The address of token is not data. The driver hands it back from SQLParamData so that an
    // application can tell which parameter is wanted, and the 1 stored there is never sent.
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, c.cType, c.sqlType, 40, 0, &token, 0, &atExecution));
    const std::size_t before = Server().Calls().size();
    ASSERT_EQ(SQL_NEED_DATA, SQLExecute(s));
    SQLPOINTER asked = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, SQLParamData(s, &asked));
    EXPECT_EQ(&token, asked);
    // Each piece is copied because SQLPutData takes a pointer to writable memory and the case is
    // const.
    for (std::vector<unsigned char> piece : c.pieces)
    {
        ASSERT_STMT_OK(s, SQLPutData(s, piece.data(), static_cast<SQLLEN>(piece.size())));
    }
    // The second SQLParamData says that the value is complete. With no further parameter waiting,
    // this call runs the statement and returns its result, so the text is looked up in the log
    // after it.
    ASSERT_STMT_OK(s, SQLParamData(s, &asked));
    const std::vector<std::string> sent = WithoutDescribe(SentSince(Server(), before));
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].find("CAST('" + c.whole + "' AS STRING)")) << sent[0];
    EXPECT_EQ(std::vector<std::string>({ c.id }), FirstColumn(s));
}

// The position counts bytes, not characters, and must not exceed the size of the input.
std::vector<std::vector<unsigned char>> SplitAt(const std::vector<unsigned char>& in_bytes, std::size_t in_at)
{
    return { std::vector<unsigned char>(in_bytes.begin(), in_bytes.begin() + static_cast<std::ptrdiff_t>(in_at)),
        std::vector<unsigned char>(in_bytes.begin() + static_cast<std::ptrdiff_t>(in_at), in_bytes.end()) };
}

// With two-byte units the first wide piece is just the high surrogate of the first emoji. The
// second piece holds the low surrogate and the whole second emoji, so converting piece by piece
// would break the character. The last case cuts between characters instead.
const std::vector<PiecesCase> PIECES_CASES = {
    { "Narrow", SQL_C_CHAR, SQL_VARCHAR, { Text("Hello"), Text(", "), Text("world") }, "Hello, world", "1" },
    // The wide pieces split the text between the two halves of a surrogate pair.
    { "Wide", SQL_C_WCHAR, SQL_WVARCHAR,
        SplitAt(WideBytes("👋🌍"), sizeof(SQLWCHAR)), "👋🌍", "6" },
    { "WideInCharacters", SQL_C_WCHAR, SQL_WVARCHAR, { WideBytes("こんにちは"), WideBytes("世界") }, "こんにちは世界", "5" },
};

INSTANTIATE_TEST_SUITE_P(Pieces, PutDataTest, testing::ValuesIn(PIECES_CASES),
    [](const testing::TestParamInfo<PiecesCase>& info) { return info.param.name; });

// The server keeps the statement with the value 7 running until it is cancelled.
class EngineCancelTest : public EnginePathThroughManagerTest
{
protected:
    // Hides the base version, so this suite has its own server and no types.typed or types.events
    // table. The pattern matches the literal the engine writes for 7 and not CAST(1 AS INT), which
    // lets the same server answer the second execution normally.
    static void SetUpTestSuite() { StartServer({ "--running-ms", "600000", "--fault-pattern", "CAST\\(7 AS INT\\)" }); }
};

// SQLCancel from another thread ends the execution with HY008; the prepared
// statement then runs again with another value.
TEST_F(EngineCancelTest, CancelFromAnotherThreadThenExecuteAgain)
{
    OdbcStatement statement(m_connection);
    const SQLHSTMT s = statement.Handle();
    std::string sql = "SELECT greeting FROM greetings WHERE id = ?";
    ASSERT_STMT_OK(s, SQLPrepare(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    SQLINTEGER id = 7;
    ASSERT_STMT_OK(s, SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr));
    const std::size_t before = Server().Calls().size();
    // Set once SQLExecute has returned, so that the other thread also stops when no status poll
    // was ever logged. It is atomic because both threads use it.
    std::atomic<bool> done{ false };
    std::thread canceller([&] {
        // Cancels once the driver polls the running statement.
        while (!done.load())
        {
            const std::vector<std::string> calls = Server().Calls();
            bool polled = false;
            // Starts at the mark taken after the prepare, so a status poll logged by earlier work
            // cannot trigger the cancel too soon.
            for (std::size_t i = before; i < calls.size(); ++i)
            {
                polled = polled || (0 == calls[i].rfind("GetOperationStatus", 0));
            }
            if (polled)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The return code is not looked at here, as the effect is judged by what SQLExecute
        // returns on the main thread.
        SQLCancel(s);
    });
    // Nothing that leaves the function, such as a fatal assertion, may stand between the thread's
    // start and its join: destroying a joinable std::thread terminates the process. The result is
    // therefore stored and checked after the join.
    const SQLRETURN rc = SQLExecute(s);
    done = true;
    canceller.join();
    EXPECT_STMT_STATE("HY008", s, rc);
    // Counted over the whole log and not from the mark, so another cancelling test in this suite
    // would change the number.
    EXPECT_EQ(1u, IntegrationTest::Count(Server().Calls(), "CancelOperation"));

    // Neither prepared nor bound again: the statement still holds the address of id, and the
    // second SQLExecute reads the new value there.
    id = 1;
    ASSERT_STMT_OK(s, SQLExecute(s));
    EXPECT_EQ(std::vector<std::string>({ "Hello, world" }), FirstColumn(s));
}

} // namespace
} // namespace Orvex::ManagerTest
