/*
 * Checks how the test server converts, stores and returns typed values. Refused inserts and
 * updates must give the exact error text and leave the table as it was, while convertible values
 * must come back in the column's own text form. The generated wide table is compared with values
 * computed from row and column numbers, and the benchmark table by its column types, its id range
 * and its last row. Each test starts its own server and talks to it through HS2Client, so its
 * writes do not reach the other tests.
 */
#include "TestServer/ClientError.h"
#include "TestServer/RunningServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{
namespace
{

using Rows = std::vector<std::vector<std::string>>;

// Turns the outcome of a statement into text that can be compared. A statement that succeeds gives
// "no error", so a missing refusal shows up as a readable mismatch; exceptions other than
// ClientError pass through to the test.
std::string ErrorOf(HS2Client& client, const std::string& statement)
{
    try
    {
        client.Query(statement);
    }
    catch (const ClientError& e)
    {
        return e.Message();
    }
    return "no error";
}

struct RejectedCase
{
    std::string name;
    std::string statement;
    // Only the part of the error text after "a value of column "; the test puts the common
    // beginning in front.
    std::string message;
};

// Values Impala would not convert to the column's type are refused, and nothing is stored.
const std::vector<RejectedCase> REJECTED_CASES = {
    {"TextIntoInt", "INSERT INTO types.all_types (id, int_col) VALUES (9, 'abc')", "int_col does not convert to int"},
    {"FractionIntoInt", "INSERT INTO types.all_types (id, int_col) VALUES (9, 1.5)", "int_col does not convert to int"},
    {"TinyintOutOfRange", "INSERT INTO types.all_types (id, tinyint_col) VALUES (9, 300)",
     "tinyint_col does not convert to tinyint"},
    {"SmallintOutOfRange", "INSERT INTO types.all_types (id, smallint_col) VALUES (9, -32769)",
     "smallint_col does not convert to smallint"},
    {"IntOutOfRange", "INSERT INTO types.all_types (id, int_col) VALUES (9, 2147483648)",
     "int_col does not convert to int"},
    {"BooleanTwo", "INSERT INTO types.all_types (id, bool_col) VALUES (9, 2)", "bool_col does not convert to boolean"},
    {"TextIntoDouble", "INSERT INTO types.all_types (id, double_col) VALUES (9, 'x')",
     "double_col does not convert to double"},
    {"TextIntoDecimal", "INSERT INTO types.all_types (id, decimal_col) VALUES (9, 'x')",
     "decimal_col does not convert to decimal(10,2)"},
    {"NotATimestamp", "INSERT INTO types.all_types (id, timestamp_col) VALUES (9, 'yesterday')",
     "timestamp_col does not convert to timestamp"},
    {"NumberAsTimestamp", "INSERT INTO types.all_types (id, timestamp_col) VALUES (9, 5)",
     "timestamp_col does not convert to timestamp"},
    {"UpdateTextIntoBigint", "UPDATE types.all_types SET bigint_col = 'big' WHERE id = 1",
     "bigint_col does not convert to bigint"},
};

class RejectedValueTest : public testing::TestWithParam<RejectedCase>
{
};

TEST_P(RejectedValueTest, FailsAndStoresNothing)
{
    const RejectedCase& c = GetParam();
    RunningServer server;
    auto client = server.Connect();
    // For TextIntoInt the whole text is "AnalysisException: a value of column int_col does not
    // convert to int".
    EXPECT_EQ("AnalysisException: a value of column " + c.message, ErrorOf(*client, c.statement));
    // The two numbers cover both kinds of statement: a stored insert would raise the count above
    // 4, while a stored update would leave the count alone and could only show in the sum.
    EXPECT_EQ(Texts(client->Query("SELECT count(*), sum(bigint_col) FROM types.all_types")), (Rows{{"4", "0"}}));
}

INSTANTIATE_TEST_SUITE_P(Values, RejectedValueTest, testing::ValuesIn(REJECTED_CASES),
                         [](const testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

TEST(TestServerData, ConvertibleValuesAreStored)
{
    RunningServer server;
    auto client = server.Connect();
    // Nearly every value is written in another type than its column's: text for the tinyint, 1 for
    // the boolean, whole numbers for the double and the decimal, a number for the string. The
    // result shows the column's form, such as "true" for 1 and "3.00" for 3 in a decimal(10,2).
    client->Query("INSERT INTO types.all_types (id, tinyint_col, bool_col, double_col, string_col, timestamp_col, "
                  "decimal_col) VALUES (9, '12', 1, 2, 42, '2020-02-29 10:00:00.5', 3)");
    EXPECT_EQ(Texts(client->Query("SELECT tinyint_col, bool_col, double_col, string_col, timestamp_col, decimal_col "
                                  "FROM types.all_types WHERE id = 9")),
              (Rows{{"12", "true", "2", "42", "2020-02-29 10:00:00.5", "3.00"}}));
    // A table of a user's own is checked the same way.
    client->Query("CREATE TABLE checked (n INT, s STRING)");
    EXPECT_EQ("AnalysisException: a value of column n does not convert to int",
              ErrorOf(*client, "INSERT INTO checked VALUES ('n', 's')"));
    // The good row goes in after the refused one, so reading the table back as exactly one row
    // also shows that the refusal stored nothing.
    client->Query("INSERT INTO checked VALUES (1, 's')");
    EXPECT_EQ(Texts(client->Query("SELECT n, s FROM checked")), (Rows{{"1", "s"}}));
}

// Every column of the wide table holds a value of its declared type.
TEST(TestServerData, WideTableValuesMatchTheirTypes)
{
    RunningServer server;
    auto client = server.Connect();
    const auto columns = client->Columns(client->Execute("SELECT * FROM wide.wide_table"));
    const auto rows = client->Query("SELECT * FROM wide.wide_table");
    // These two have to be ASSERTs: the loops below index the rows and columns and must not run on
    // a result of another size.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(columns.size(), 120u);
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        for (std::size_t c = 0; c < columns.size(); ++c)
        {
            const std::string n = std::to_string(c + 1);
            const std::string row = std::to_string(r + 1);
            // The columns repeat in groups of four: text, fraction, large integer, small integer.
            // All four candidates are built and c % 4 picks one. In the first row, column 1 is
            // "r1c1", column 2 is 1.2, column 7 (c = 6) is 100000000 + 700000 = 100700000, and
            // column 4 is 1004.
            const std::string expected[] = {"r" + row + "c" + n, row + "." + n,
                                            std::to_string((r + 1) * 100000000 + (c + 1) * 100000),
                                            std::to_string((r + 1) * 1000 + c + 1)};
            const std::string text = HS2Client::Text(rows[r].colVals[c]);
            // Fractions are compared as numbers because their text may differ: column 10 is
            // expected as "1.10", which equals 1.1 but is not the same string.
            if (1 == c % 4)
            {
                EXPECT_DOUBLE_EQ(std::stod(expected[1]), std::stod(text)) << columns[c].columnName;
            }
            else
            {
                EXPECT_EQ(expected[c % 4], text) << columns[c].columnName;
            }
        }
    }
}

TEST(TestServerData, BenchmarkTableHasAMillionMixedRows)
{
    // Starts from an empty configuration instead of the sample one and loads just the benchmark
    // data.
    ServerConfig config;
    config.dataFiles = {ORVEX_BENCH_DATA};
    RunningServer server(config);
    auto client = server.Connect();
    const auto operation = client->Execute("SELECT * FROM bench.million");
    std::vector<HS2::TTypeId::type> types;
    for (const auto& column : client->Columns(operation))
    {
        // at(0) throws when a column carries no type entry, which fails the test instead of
        // reading past the end.
        types.push_back(column.typeDesc.types.at(0).primitiveEntry.type);
    }
    // The column types are all this operation is needed for, so it is closed without fetching a
    // row.
    client->Close(operation);
    EXPECT_EQ(types, (std::vector<HS2::TTypeId::type>{HS2::TTypeId::BIGINT_TYPE, HS2::TTypeId::INT_TYPE,
                                                      HS2::TTypeId::SMALLINT_TYPE, HS2::TTypeId::TINYINT_TYPE,
                                                      HS2::TTypeId::BOOLEAN_TYPE, HS2::TTypeId::DOUBLE_TYPE,
                                                      HS2::TTypeId::FLOAT_TYPE, HS2::TTypeId::STRING_TYPE,
                                                      HS2::TTypeId::TIMESTAMP_TYPE, HS2::TTypeId::DECIMAL_TYPE}));
    // The count together with both ends of the range catches a table that was cut short or whose
    // numbering does not start at 0.
    EXPECT_EQ(Texts(client->Query("SELECT count(*), min(id), max(id) FROM bench.million")),
              (Rows{{"1000000", "0", "999999"}}));
    // The last row covers every column at once, with negative integers, a timestamp in
    // microseconds and a decimal with four places.
    EXPECT_EQ(Texts(client->Query("SELECT * FROM bench.million WHERE id = 999999")),
              (Rows{{"999999", "999", "-5001", "-65", "true", "499999.5", "124.875", "row-999999",
                     "2023-11-26 11:59:59.999999", "1899.2081"}}));
}

} // namespace
} // namespace TestServer
} // namespace Orvex
