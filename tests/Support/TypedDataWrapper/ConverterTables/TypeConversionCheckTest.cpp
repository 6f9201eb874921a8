/*
 * Checks which ODBC type pairs the driver agrees to convert, in both directions. Hand-written
 * summaries list the permitted pairs by groups of types, and Allowed expands them into a set of
 * single pairs. The agreement tests then visit each pair of SQL and C types and make two separate
 * comparisons: summary against the transcribed converter table, and TypeConversionInfo's answer
 * against the factory's. Summaries and checks speak in ODBC codes while tables and factory use
 * internal codes, so SqlCode and CCode translate between them. SQL_C_DEFAULT and unknown codes
 * stand outside the lists and have checks of their own.
 */
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "ConverterTableTranscription.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ConverterTableTranscription;

// The ODBC types by kind, as the statement layer's summaries group them.
const std::vector<short> SQL_TEXT = { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR };
const std::vector<short> SQL_BINARY_TYPES = { SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY };
const std::vector<short> SQL_EXACT = { SQL_NUMERIC, SQL_DECIMAL, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT };
const std::vector<short> SQL_APPROX = { SQL_REAL, SQL_FLOAT, SQL_DOUBLE };
// Day-time and year-month intervals are separate lists because no row of either summary lets one
// family convert to the other.
const std::vector<short> SQL_DAY_TIME = {
    SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
    SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
    SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_SECOND };
const std::vector<short> SQL_YEAR_MONTH = { SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH };

const std::vector<short> C_TEXT = { SQL_C_CHAR, SQL_C_WCHAR };
// Signed, unsigned and unsuffixed codes are listed separately, since each is its own ODBC code
// even where two of them lead to the same internal type.
const std::vector<short> C_NUMBERS = {
    SQL_C_NUMERIC, SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SBIGINT, SQL_C_UBIGINT, SQL_C_SSHORT,
    SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG, SQL_C_LONG, SQL_C_FLOAT, SQL_C_DOUBLE };
// C_NUMBERS without SQL_C_FLOAT and SQL_C_DOUBLE. Interval columns may be fetched as these types
// but not as floating point, so a new C number type has to be placed in both lists deliberately.
const std::vector<short> C_INTEGERS_AND_NUMERIC = {
    SQL_C_NUMERIC, SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SBIGINT, SQL_C_UBIGINT, SQL_C_SSHORT,
    SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG, SQL_C_LONG };
const std::vector<short> C_DAY_TIME = {
    SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND,
    SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE,
    SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_C_INTERVAL_SECOND };
const std::vector<short> C_YEAR_MONTH = { SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_YEAR_TO_MONTH };

// Appends the parts in the order given and keeps duplicates. A repeated type would cost only
// repeated checks, because Allowed collects into a set.
std::vector<short> Join(std::initializer_list<std::vector<short>> parts)
{
    std::vector<short> all;
    for (const std::vector<short>& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Gives 36 types. With the 35 of AllC each agreement test visits 1260 pairs, so a type left out
// here is left untested without any failure.
std::vector<short> AllSql()
{
    return Join({ SQL_TEXT, { SQL_BIT }, SQL_BINARY_TYPES, SQL_EXACT, SQL_APPROX,
                  { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP }, SQL_DAY_TIME, SQL_YEAR_MONTH, { SQL_GUID } });
}

// SQL_C_DEFAULT is absent on purpose: it has no table row or column of its own and would break the
// cell comparison.
std::vector<short> AllC()
{
    return Join({ C_TEXT, { SQL_C_BINARY, SQL_C_BIT }, C_NUMBERS,
                  { SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP }, C_DAY_TIME, C_YEAR_MONTH, { SQL_C_GUID } });
}

// One row permits the full cross product of its two lists. Which side is SQL and which is C
// depends on the function that builds the row: FetchSummary puts SQL in from, SendSummary puts C
// there.
struct Summary
{
    std::vector<short> from;
    std::vector<short> to;
};

// What a column of each SQL type may be fetched as.
std::vector<Summary> FetchSummary()
{
    // Bits and numbers reach both interval families but no date, time, timestamp or GUID.
    const std::vector<short> numberTargets = Join({ C_TEXT, { SQL_C_BINARY, SQL_C_BIT }, C_NUMBERS, C_DAY_TIME, C_YEAR_MONTH });
    const std::vector<short> text = Join({ C_TEXT, { SQL_C_BINARY } });
    // Date and time columns may each widen to a timestamp, and a timestamp may narrow to either,
    // but date and time never convert to one another.
    return {
        { SQL_TEXT, AllC() },
        { Join({ { SQL_BIT }, SQL_EXACT, SQL_APPROX }), numberTargets },
        { SQL_BINARY_TYPES, text },
        { { SQL_TYPE_DATE }, Join({ text, { SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP } }) },
        { { SQL_TYPE_TIME }, Join({ text, { SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP } }) },
        { { SQL_TYPE_TIMESTAMP }, Join({ text, { SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP } }) },
        { SQL_DAY_TIME, Join({ text, C_INTEGERS_AND_NUMERIC, C_DAY_TIME }) },
        { SQL_YEAR_MONTH, Join({ text, C_INTEGERS_AND_NUMERIC, C_YEAR_MONTH }) },
        { { SQL_GUID }, Join({ text, { SQL_C_GUID } }) },
    };
}

// What a parameter of each C type may be sent as.
std::vector<Summary> SendSummary()
{
    // This is not the fetch summary turned round. C floating-point values may be sent as intervals
    // although intervals are not fetched as floating point, and C intervals may be sent as exact
    // numbers but not as approximate ones. Binary SQL types accept only text and binary C types.
    return {
        { Join({ C_TEXT, { SQL_C_BINARY } }), AllSql() },
        { Join({ { SQL_C_BIT }, C_NUMBERS }), Join({ SQL_TEXT, { SQL_BIT }, SQL_EXACT, SQL_APPROX, SQL_DAY_TIME, SQL_YEAR_MONTH }) },
        { { SQL_C_TYPE_DATE }, Join({ SQL_TEXT, { SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP } }) },
        { { SQL_C_TYPE_TIME }, Join({ SQL_TEXT, { SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP } }) },
        { { SQL_C_TYPE_TIMESTAMP }, Join({ SQL_TEXT, { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP } }) },
        { C_DAY_TIME, Join({ SQL_TEXT, SQL_EXACT, SQL_DAY_TIME }) },
        { C_YEAR_MONTH, Join({ SQL_TEXT, SQL_EXACT, SQL_YEAR_MONTH }) },
        { { SQL_C_GUID }, Join({ SQL_TEXT, { SQL_GUID } }) },
    };
}

// Pairs are stored source first, so lookups must use the same order. The SQL_GUID fetch row, for
// example, yields four pairs: SQL_GUID with SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BINARY and SQL_C_GUID.
std::set<std::pair<short, short>> Allowed(const std::vector<Summary>& summary)
{
    std::set<std::pair<short, short>> allowed;
    for (const Summary& row : summary)
    {
        for (short from : row.from)
        {
            for (short to : row.to)
            {
                allowed.emplace(from, to);
            }
        }
    }
    return allowed;
}

class TypeConversionCheckTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, because Factory() dereferences the installed
    // instance.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // ODBC codes can be negative, so the map is indexed by the distance from its first code. The
    // argument must lie within the map; the tests pass only codes from AllSql.
    static int SqlCode(short sqlType)
    {
        return TypeConversionInfo::s_instance.GetSqlTypeMap()[sqlType - TypeConversionInfo::MAP_FIRST_CODE];
    }

    static int CCode(short cType)
    {
        return TypeConversionInfo::s_instance.GetCTypeMap()[cType - TypeConversionInfo::MAP_FIRST_CODE];
    }

    const SqlConverterFactory& Factory() { return *SingletonWrapperT<SqlConverterFactory>::s_instance; }
};

// The summaries and the tables' transcriptions say the same, and each check
// answers exactly as the factory's table does.
TEST_F(TypeConversionCheckTest, FetchCheckAgreesWithTheSummaryAndTheTable)
{
    const ConverterTableTranscription table("SqlToCCells.txt");
    const std::set<std::pair<short, short>> allowed = Allowed(FetchSummary());
    for (short sqlType : AllSql())
    {
        for (short cType : AllC())
        {
            const int sqlCode = SqlCode(sqlType);
            const int cCode = CCode(cType);
            // A non-empty cell means a converter exists for the pair. Cells are addressed by
            // source row, then target column, in internal codes.
            EXPECT_EQ(allowed.count({ sqlType, cType }) > 0, !table.Cell(sqlCode, cCode).empty())
                << sqlType << " as " << cType;
            EXPECT_EQ(Factory().HasSqlToCConverter(static_cast<TDWType>(sqlCode), static_cast<TDWType>(cCode)),
                      TypeConversionInfo::s_instance.CanConvertSqlToC(sqlType, cType))
                << sqlType << " as " << cType;
        }
        // The default C type is asked once per SQL type, outside the inner loop, as it is valid
        // for each of them.
        EXPECT_TRUE(TypeConversionInfo::s_instance.CanConvertSqlToC(sqlType, SQL_C_DEFAULT));
    }
}

TEST_F(TypeConversionCheckTest, SendCheckAgreesWithTheSummaryAndTheTable)
{
    const ConverterTableTranscription table("CToSqlCells.txt");
    const std::set<std::pair<short, short>> allowed = Allowed(SendSummary());
    for (short cType : AllC())
    {
        for (short sqlType : AllSql())
        {
            const int sqlCode = SqlCode(sqlType);
            const int cCode = CCode(cType);
            // Source and target have changed places against the fetch test, both in the pair and
            // in the cell address.
            EXPECT_EQ(allowed.count({ cType, sqlType }) > 0, !table.Cell(cCode, sqlCode).empty())
                << cType << " as " << sqlType;
            EXPECT_EQ(Factory().HasCToSqlConverter(static_cast<TDWType>(cCode), static_cast<TDWType>(sqlCode)),
                      TypeConversionInfo::s_instance.CanConvertCToSql(cType, sqlType))
                << cType << " as " << sqlType;
        }
    }
    for (short sqlType : AllSql())
    {
        EXPECT_TRUE(TypeConversionInfo::s_instance.CanConvertCToSql(SQL_C_DEFAULT, sqlType));
    }
}

// SQL_C_DEFAULT stands for the default C type of the SQL side, whose cell
// is filled in both directions for every SQL type.
TEST_F(TypeConversionCheckTest, DefaultCTypesMeetFilledCells)
{
    const ConverterTableTranscription fetch("SqlToCCells.txt");
    const ConverterTableTranscription send("CToSqlCells.txt");
    // Walks the internal codes directly, so the result does not depend on the ODBC lists above.
    // TDW_TYPE_COUNT is one past the last code.
    for (int sqlCode = TDW_FIRST_SQL_TYPE; sqlCode < TDW_TYPE_COUNT; ++sqlCode)
    {
        const int cCode = TypeConversionInfo::s_instance.GetCDefaultType(static_cast<TDWType>(sqlCode));
        EXPECT_FALSE(fetch.Cell(sqlCode, cCode).empty()) << sqlCode;
        EXPECT_FALSE(send.Cell(cCode, sqlCode).empty()) << sqlCode;
    }
}

TEST_F(TypeConversionCheckTest, UnknownCodesAreRefusedByName)
{
    // SQL_C_DEFAULT, numerically 99, is meaningful only on the C side. As a SQL type it gets its
    // own message rather than the one for codes not found.
    TypedDataTest::ExpectSupportError(
        Caught([] { TypeConversionInfo::s_instance.CanConvertCToSql(SQL_C_CHAR, SQL_C_DEFAULT); }),
        "InvalidParamSqlDataType", { "99" });
    TypedDataTest::ExpectSupportError(
        Caught([] { TypeConversionInfo::s_instance.CanConvertSqlToC(1234, SQL_C_CHAR); }),
        "TDWTypeNotFoundForSqlType", { "UNKNOWN", "1234" });
    // An unknown SQL type is reported with a name and its number, while an unknown C type gives
    // the number twice.
    TypedDataTest::ExpectSupportError(
        Caught([] { TypeConversionInfo::s_instance.CanConvertCToSql(-1234, SQL_INTEGER); }),
        "TDWTypeNotFoundForCType", { "-1234", "-1234" });
    // SQL_C_DEFAULT answers before any code is looked at.
    EXPECT_TRUE(TypeConversionInfo::s_instance.CanConvertSqlToC(1234, SQL_C_DEFAULT));
}

} // namespace
} // namespace Support
} // namespace Orvex
