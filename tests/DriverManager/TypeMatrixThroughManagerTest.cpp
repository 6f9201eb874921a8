// The columns of types.all_types into every C type that the driver's SQL-to-C
// table allows for their SQL types, through unixODBC: bound columns and
// SQLGetData agree on every row (values, lengths, NULLs and the SQLSTATE of a
// value that does not convert), a few values are checked exactly, and a pair
// the table forbids is refused with 07006. The VARCHAR and CHAR columns are
// left out: the driver refuses those server types as result columns.
#include "OdbcHandles.h"
#include "ServerSuite.h"
#include "WideText.h"

#include <cstring>
#include <map>
#include <vector>

namespace Orvex::ManagerTest {
namespace {

// Bound and GotData fetch exactly this many rows, and Bound then expects SQL_NO_DATA, so a change
// to the number of rows in types.all_types must be matched here.
constexpr int ROWS = 4;  // the fourth row is all NULLs
// Room for one value in bytes. Take copies the whole buffer, so two outcomes are compared over all
// 256 bytes and not just over the value's own length.
constexpr SQLLEN BUFFER = 256;

// The forms without a stated sign, such as SQL_C_LONG, are codes of their own next to SQL_C_SLONG
// and SQL_C_ULONG, so they are tried separately.
const std::vector<SQLSMALLINT> INTEGER_C_TYPES = { SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SSHORT,
    SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG, SQL_C_LONG, SQL_C_SBIGINT, SQL_C_UBIGINT };
const std::vector<SQLSMALLINT> INTERVALS = { SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_DAY,
    SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_MINUTE, SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_YEAR_TO_MONTH,
    SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND,
    SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND };

// Appends the parts in the order given and keeps duplicates, so a type listed in two parts would
// simply be tested twice.
std::vector<SQLSMALLINT> Join(std::initializer_list<std::vector<SQLSMALLINT>> in_parts)
{
    std::vector<SQLSMALLINT> all;
    for (const auto& part : in_parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The C types the driver's SQL-to-C table allows for a SQL type: ODBC's, and
// every interval from the numbers and the bit, not only from exact numbers.
std::vector<SQLSMALLINT> AllowedCTypes(SQLSMALLINT in_sqlType)
{
    // This comes to 7 + 11 + 13 = 31 C types. The character types get these and four more, which
    // makes 35.
    const std::vector<SQLSMALLINT> numeric =
        Join({ { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BIT, SQL_C_NUMERIC, SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_BINARY },
            INTEGER_C_TYPES, INTERVALS });
    switch (in_sqlType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return Join({ numeric, { SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP, SQL_C_GUID } });
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_BIT:
        return numeric;
    // Timestamps take none of the integer, floating or interval types, which is what the
    // TimestampAsInteger case further down relies on.
    case SQL_TYPE_TIMESTAMP:
        return { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BINARY, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP };
    // A type with no entry gives an empty list. The caller asserts that the list is not empty,
    // since its loop would otherwise run zero times and check nothing.
    default:
        return {};
    }
}

// What one row gave: the SQLSTATE of its record (empty for none), the length
// or indicator, and the bytes written.
struct Outcome
{
    std::string state;
    SQLLEN indicator = 0;
    std::string bytes;

    // Bytes behind the value count too, so both sides must start from a zeroed buffer. For two
    // failed calls only the state can differ, because Take leaves the other fields at their
    // defaults.
    bool operator==(const Outcome& in_other) const
    {
        return (state == in_other.state) && (indicator == in_other.indicator) && (bytes == in_other.bytes);
    }
};

// googletest finds this operator through the argument's namespace and uses it to print an Outcome
// in a failure message. Only the first 32 of the 256 bytes are shown.
std::ostream& operator<<(std::ostream& out, const Outcome& in_outcome)
{
    out << "{state '" << in_outcome.state << "', indicator " << in_outcome.indicator << ", bytes";
    for (std::size_t i = 0; (i < in_outcome.bytes.size()) && (i < 32); ++i)
    {
        // The cast through unsigned char prints a byte such as 0xC3 as 195 and not as a negative
        // number; the one to int prints a number and not a character.
        out << ' ' << static_cast<int>(static_cast<unsigned char>(in_outcome.bytes[i]));
    }
    return out << " ...}";
}

// Must run before any further call on the same statement, because the next call replaces the
// diagnostic records that FirstState reads. SQL_SUCCESS_WITH_INFO gives both a state and the
// bytes, an error gives the state alone.
Outcome Take(SQLRETURN in_rc, SQLHSTMT in_statement, const std::vector<char>& in_buffer, SQLLEN in_indicator)
{
    Outcome outcome;
    if (SQL_SUCCESS != in_rc)
    {
        outcome.state = FirstState(SQL_HANDLE_STMT, in_statement);
    }
    // After an error the buffer and the indicator have no defined content, so they are kept out of
    // the comparison.
    if (SQL_SUCCEEDED(in_rc))
    {
        outcome.indicator = in_indicator;
        outcome.bytes.assign(in_buffer.data(), in_buffer.size());
    }
    return outcome;
}

class TypeMatrixThroughManagerTest : public ServerSuite
{
protected:
    // googletest runs this once before the first test of a suite, while SetUp opens a new
    // connection for each test.
    static void SetUpTestSuite() { StartServer(); }

    void SetUp() override { ASSERT_DBC_OK(m_connection.Handle(), m_connection.DriverConnect(ConnectionString())); }

    std::string Select(const std::string& in_column) const
    {
        // The fixed order makes a row index mean the same row in every execution, which the
        // comparison of Bound with GotData needs. The result has a single column, so the helpers
        // use column number 1 throughout.
        return "SELECT " + in_column + " FROM types.all_types ORDER BY id";
    }

    // Binds once before executing, and each fetch then converts into the same buffer. The result
    // holds one outcome per row, in id order.
    std::vector<Outcome> Bound(const std::string& in_column, SQLSMALLINT in_cType)
    {
        OdbcStatement statement(m_connection);
        std::vector<char> buffer(BUFFER);
        SQLLEN indicator = 0;
        EXPECT_STMT_OK(statement.Handle(), SQLBindCol(statement.Handle(), 1, in_cType, buffer.data(), BUFFER, &indicator));
        EXPECT_STMT_OK(statement.Handle(), statement.ExecDirect(Select(in_column)));
        std::vector<Outcome> outcomes;
        for (int row = 0; row < ROWS; ++row)
        {
            // The buffer is shared by all rows. Without the reset, a short text after a longer one
            // would keep the old tail and differ from GotData, which takes a new zeroed buffer per
            // row.
            std::fill(buffer.begin(), buffer.end(), 0);
            indicator = 0;
            // The return code is recorded and not asserted: with a bound column, a value that does
            // not convert is reported by the fetch itself, and that state is part of the outcome.
            const SQLRETURN rc = SQLFetch(statement.Handle());
            outcomes.push_back(Take(rc, statement.Handle(), buffer, indicator));
        }
        // Shows that the table has no more rows than ROWS, so that none goes unchecked.
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(statement.Handle()));
        return outcomes;
    }

    // Nothing is bound here, so the fetch itself must succeed and a conversion error can only come
    // from SQLGetData.
    std::vector<Outcome> GotData(const std::string& in_column, SQLSMALLINT in_cType)
    {
        OdbcStatement statement(m_connection);
        EXPECT_STMT_OK(statement.Handle(), statement.ExecDirect(Select(in_column)));
        std::vector<Outcome> outcomes;
        for (int row = 0; row < ROWS; ++row)
        {
            EXPECT_STMT_OK(statement.Handle(), SQLFetch(statement.Handle()));
            std::vector<char> buffer(BUFFER);
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(statement.Handle(), 1, in_cType, buffer.data(), BUFFER, &indicator);
            outcomes.push_back(Take(rc, statement.Handle(), buffer, indicator));
        }
        return outcomes;
    }

    SQLSMALLINT SqlTypeOf(const std::string& in_column)
    {
        OdbcStatement statement(m_connection);
        EXPECT_STMT_OK(statement.Handle(), statement.ExecDirect(Select(in_column)));
        // Zero is SQL_UNKNOWN_TYPE. If the describe call fails, the type stays at that value and
        // AllowedCTypes returns an empty list.
        SQLSMALLINT type = 0;
        EXPECT_STMT_OK(statement.Handle(),
            SQLDescribeCol(statement.Handle(), 1, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr));
        return type;
    }

    OdbcConnection m_connection;
};

// The names also become the suffixes of the test names, so they must be unique and hold only
// letters, digits and underscores.
const std::vector<std::string> COLUMNS = { "bool_col", "tinyint_col", "smallint_col", "int_col", "bigint_col",
    "float_col", "double_col", "string_col", "timestamp_col", "decimal_col", "wide_decimal_col" };

class EveryAllowedCType : public TypeMatrixThroughManagerTest, public testing::WithParamInterface<std::string>
{
};

// The SQL type comes from the driver's own description of the column and not from a table in the
// test, so the list of C types follows what the driver reports.
TEST_P(EveryAllowedCType, BoundAndGetDataAgreeAndNullsShow)
{
    const std::string& column = GetParam();
    const std::vector<SQLSMALLINT> cTypes = AllowedCTypes(SqlTypeOf(column));
    ASSERT_FALSE(cTypes.empty()) << column;
    int converted = 0;
    for (SQLSMALLINT cType : cTypes)
    {
        const std::vector<Outcome> bound = Bound(column, cType);
        const std::vector<Outcome> gotData = GotData(column, cType);
        for (int row = 0; row < ROWS; ++row)
        {
            // Failing alike counts as agreement: a number too large for a small integer type must
            // give the same SQLSTATE both ways.
            EXPECT_EQ(gotData[row], bound[row]) << column << " into C type " << cType << ", row " << row + 1;
            // 07006 is for pairs the table forbids, HYC00 for a conversion left out.
            EXPECT_NE("07006", bound[row].state) << column << " into C type " << cType;
            EXPECT_NE("HYC00", bound[row].state) << column << " into C type " << cType;
            converted += bound[row].state.empty() ? 1 : 0;
        }
        // Checking the bound outcome is enough, as the loop above has already compared it with the
        // one from SQLGetData.
        EXPECT_EQ(SQL_NULL_DATA, bound[ROWS - 1].indicator) << column << " into C type " << cType;
    }
    EXPECT_LT(0, converted) << column;
}

INSTANTIATE_TEST_SUITE_P(Columns, EveryAllowedCType, testing::ValuesIn(COLUMNS),
    [](const testing::TestParamInfo<std::string>& info) { return info.param; });

struct ValueCase
{
    std::string name;
    std::string column;
    int row;  // 1 to 3
    SQLSMALLINT cType;
    std::string text;  // the value as UTF-8 text for the character types; else empty
    // Called for every C type except SQL_C_CHAR and SQL_C_WCHAR, so it must be set for those
    // cases; calling an empty std::function throws. The text cases leave it null.
    std::function<void(const std::vector<char>&)> check;
};

// T must be the C structure or number that belongs to the case's C type, since its size decides
// how many bytes are read. The expected value is captured by copy because the returned function
// outlives this call.
template <typename T>
std::function<void(const std::vector<char>&)> Is(T in_expected)
{
    return [in_expected](const std::vector<char>& in_buffer) {
        T value;
        // Copying avoids reading a T through a char buffer that is not typed as one.
        std::memcpy(&value, in_buffer.data(), sizeof(T));
        EXPECT_EQ(in_expected, value);
    };
}

// The floating-point cases can compare exactly: 1.5 has an exact binary form, so widening it from
// float to double changes nothing.
const std::vector<ValueCase> VALUE_CASES = {
    { "IntegerExtreme", "int_col", 3, SQL_C_SLONG, "", Is<SQLINTEGER>(2147483647) },
    { "BigintExtremeAsText", "bigint_col", 2, SQL_C_CHAR, "-9223372036854775808", nullptr },
    { "BigintExtreme", "bigint_col", 3, SQL_C_SBIGINT, "", Is<SQLBIGINT>(9223372036854775807LL) },
    { "BooleanAsBit", "bool_col", 1, SQL_C_BIT, "", Is<SQLCHAR>(1) },
    { "DoubleExtreme", "double_col", 2, SQL_C_DOUBLE, "", Is<SQLDOUBLE>(-1e300) },
    { "FloatAsDouble", "float_col", 1, SQL_C_DOUBLE, "", Is<SQLDOUBLE>(1.5) },
    { "DecimalAsText", "decimal_col", 1, SQL_C_CHAR, "1.50", nullptr },
    { "WideDecimalAsText", "wide_decimal_col", 3, SQL_C_CHAR, "12345.6789012345", nullptr },
    { "NonAsciiNarrow", "string_col", 3, SQL_C_CHAR, "Ünïcödé ✓ 中文", nullptr },
    { "NonAsciiWide", "string_col", 3, SQL_C_WCHAR, "Ünïcödé ✓ 中文", nullptr },
    { "TimestampAsText", "timestamp_col", 3, SQL_C_CHAR, "2038-01-19 03:14:07.999999999", nullptr },
    { "TimestampNanosecondAsText", "timestamp_col", 2, SQL_C_CHAR, "1970-01-01 00:00:00.000000001", nullptr },
    { "TimestampAsStructure", "timestamp_col", 1, SQL_C_TYPE_TIMESTAMP, "",
        [](const std::vector<char>& in_buffer) {
            SQL_TIMESTAMP_STRUCT stamp;
            std::memcpy(&stamp, in_buffer.data(), sizeof(stamp));
            EXPECT_EQ(2024, stamp.year);
            EXPECT_EQ(1, stamp.month);
            EXPECT_EQ(1, stamp.day);
            EXPECT_EQ(0, stamp.hour);
            EXPECT_EQ(0u, stamp.fraction);
        } },
    { "TimestampAsDate", "timestamp_col", 1, SQL_C_TYPE_DATE, "",
        [](const std::vector<char>& in_buffer) {
            SQL_DATE_STRUCT date;
            std::memcpy(&date, in_buffer.data(), sizeof(date));
            EXPECT_EQ(2024, date.year);
            EXPECT_EQ(1, date.month);
            EXPECT_EQ(1, date.day);
        } },
};

class ExactValue : public TypeMatrixThroughManagerTest, public testing::WithParamInterface<ValueCase>
{
};

TEST_P(ExactValue, AsTheSampleHoldsIt)
{
    const ValueCase& c = GetParam();
    // Only SQLGetData is used, as EveryAllowedCType already compares it with bound columns for
    // these columns. All rows are fetched and one is picked, with c.row counted from 1.
    const std::vector<Outcome> outcomes = GotData(c.column, c.cType);
    const Outcome& outcome = outcomes.at(static_cast<std::size_t>(c.row - 1));
    // Has to stop the test here: after a failed conversion the bytes are empty, and the code below
    // would read past them.
    ASSERT_EQ("", outcome.state);
    const std::vector<char> buffer(outcome.bytes.begin(), outcome.bytes.end());
    if (SQL_C_CHAR == c.cType)
    {
        EXPECT_EQ(c.text, std::string(buffer.data()));
        // The indicator counts bytes without the terminator. "1.50" gives 4, and the non-ASCII
        // sample gives 22 for its 12 characters.
        EXPECT_EQ(static_cast<SQLLEN>(c.text.size()), outcome.indicator);
    }
    else if (SQL_C_WCHAR == c.cType)
    {
        const auto* wide = reinterpret_cast<const SQLWCHAR*>(buffer.data());
        // The indicator is in bytes for wide text as well, so it is divided by the unit size: the
        // 12 characters of the sample take 24 bytes, and 24 / 2 gives 12 units.
        EXPECT_EQ(c.text, ToUtf8(wide, static_cast<std::size_t>(outcome.indicator) / sizeof(SQLWCHAR)));
    }
    else
    {
        c.check(buffer);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ExactValue, testing::ValuesIn(VALUE_CASES),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

struct ForbiddenCase
{
    std::string name;
    std::string column;
    SQLSMALLINT cType;
};

// A pair belongs here only if AllowedCTypes leaves it out for the column's SQL type; otherwise
// this test and EveryAllowedCType would contradict each other.
const std::vector<ForbiddenCase> FORBIDDEN_CASES = {
    { "IntegerAsDate", "int_col", SQL_C_TYPE_DATE },
    { "DoubleAsGuid", "double_col", SQL_C_GUID },
    { "TimestampAsInteger", "timestamp_col", SQL_C_SLONG },
    { "BooleanAsTimestamp", "bool_col", SQL_C_TYPE_TIMESTAMP },
};

class ForbiddenCType : public TypeMatrixThroughManagerTest, public testing::WithParamInterface<ForbiddenCase>
{
};

TEST_P(ForbiddenCType, IsRefusedWith07006)
{
    const ForbiddenCase& c = GetParam();
    // GotData expects execution and fetch to succeed, so the refusal must come from SQLGetData,
    // and again for each row.
    const std::vector<Outcome> outcomes = GotData(c.column, c.cType);
    // Stops before the row of NULLs, so nothing is laid down about the state reported there.
    for (int row = 0; row < ROWS - 1; ++row)
    {
        EXPECT_EQ("07006", outcomes[row].state) << c.name << ", row " << row + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ForbiddenCType, testing::ValuesIn(FORBIDDEN_CASES),
    [](const testing::TestParamInfo<ForbiddenCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvex::ManagerTest
