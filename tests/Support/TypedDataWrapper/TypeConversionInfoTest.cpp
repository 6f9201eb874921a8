/*
 * Compares the lookup tables of the shared TypeConversionInfo object with literal copies kept
 * here, so that a changed name, code or default shows up as a failed row. TDW_TYPE_GOLDEN covers
 * the way from a TDW type to its name, ODBC code and default C type; the two maps cover the way
 * back, from an ODBC code to a TDW type. The golden types are plain integers cast to TDWType at
 * the call, so a renumbered enumerator fails too. The tests only read the shared object, so their
 * order does not matter.
 */
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::Utf8;

// Hands out the static instance as a const reference, so the tests can reach only its const
// members.
const TypeConversionInfo& Info()
{
    return TypeConversionInfo::s_instance;
}

// Every TDW type: its name, its ODBC code (-999: open for the SQL interval
// types) and its default C type (-1: none, the call throws).
struct TDWTypeGolden
{
    // Equal to the row's index: the rows run from 0 to 78 without a gap.
    int type;
    const char* name;
    short odbcCode;
    // A marker of -1 cannot clash with a real C type, because the type values start at 0.
    int defaultCType;
};

// Rows 0 to 37 form the C side and rows 38 to 78 the SQL side. ODBC codes repeat, for example -6
// in rows 7, 50 and 51, so a code alone does not lead back to one type; the maps below fix which
// one it gives.
const TDWTypeGolden TDW_TYPE_GOLDEN[] = {
    { 0, "SQL_C_CHAR", 1, -1 },
    { 1, "SQL_C_BIT", -7, -1 },
    { 2, "SQL_C_WCHAR", -8, -1 },
    { 3, "SQL_C_BINARY", -2, -1 },
    { 4, "SQL_C_NUMERIC", 2, -1 },
    { 5, "SQL_C_STINYINT", -26, -1 },
    { 6, "SQL_C_UTINYINT", -28, -1 },
    { 7, "SQL_C_TINYINT", -6, -1 },
    { 8, "SQL_C_SBIGINT", -25, -1 },
    { 9, "SQL_C_UBIGINT", -27, -1 },
    { 10, "SQL_C_SSHORT", -15, -1 },
    { 11, "SQL_C_USHORT", -17, -1 },
    { 12, "SQL_C_SHORT", 5, -1 },
    { 13, "SQL_C_SLONG", -16, -1 },
    { 14, "SQL_C_ULONG", -18, -1 },
    { 15, "SQL_C_LONG", 4, -1 },
    { 16, "SQL_C_FLOAT", 7, -1 },
    { 17, "SQL_C_DOUBLE", 8, -1 },
    { 18, "SQL_C_TYPE_DATE", 91, -1 },
    { 19, "SQL_C_TYPE_TIME", 92, -1 },
    { 20, "SQL_C_TYPE_TIMESTAMP", 93, -1 },
    { 21, "SQL_C_INTERVAL_DAY", 103, -1 },
    { 22, "SQL_C_INTERVAL_DAY_TO_HOUR", 108, -1 },
    { 23, "SQL_C_INTERVAL_DAY_TO_MINUTE", 109, -1 },
    { 24, "SQL_C_INTERVAL_DAY_TO_SECOND", 110, -1 },
    { 25, "SQL_C_INTERVAL_HOUR", 104, -1 },
    { 26, "SQL_C_INTERVAL_HOUR_TO_MINUTE", 111, -1 },
    { 27, "SQL_C_INTERVAL_HOUR_TO_SECOND", 112, -1 },
    { 28, "SQL_C_INTERVAL_MINUTE", 105, -1 },
    { 29, "SQL_C_INTERVAL_MINUTE_TO_SECOND", 113, -1 },
    { 30, "SQL_C_INTERVAL_MONTH", 102, -1 },
    { 31, "SQL_C_INTERVAL_SECOND", 106, -1 },
    { 32, "SQL_C_INTERVAL_YEAR", 101, -1 },
    { 33, "SQL_C_INTERVAL_YEAR_TO_MONTH", 107, -1 },
    { 34, "SQL_C_GUID", -11, -1 },
    { 35, "SQL_C_DEFAULT", 99, -1 },
    { 36, "SQL_C_XML", 0, -1 },
    { 37, "UNKNOWN", 0, -1 },
    { 38, "SQL_CHAR", 1, 0 },
    { 39, "SQL_VARCHAR", 12, 0 },
    { 40, "SQL_LONGVARCHAR", -1, 0 },
    { 41, "SQL_WCHAR", -8, 2 },
    { 42, "SQL_WVARCHAR", -9, 2 },
    { 43, "SQL_WLONGVARCHAR", -10, 2 },
    { 44, "SQL_BIT", -7, 1 },
    { 45, "SQL_BINARY", -2, 3 },
    { 46, "SQL_VARBINARY", -3, 3 },
    { 47, "SQL_LONGVARBINARY", -4, 3 },
    { 48, "SQL_NUMERIC", 2, 0 },
    { 49, "SQL_DECIMAL", 3, 0 },
    { 50, "SQL_TINYINT", -6, 5 },
    { 51, "SQL_TINYINT", -6, 6 },
    { 52, "SQL_SMALLINT", 5, 10 },
    { 53, "SQL_SMALLINT", 5, 11 },
    { 54, "SQL_INTEGER", 4, 13 },
    { 55, "SQL_INTEGER", 4, 14 },
    { 56, "SQL_BIGINT", -5, 8 },
    { 57, "SQL_BIGINT", -5, 9 },
    { 58, "SQL_REAL", 7, 16 },
    { 59, "SQL_FLOAT", 6, 17 },
    { 60, "SQL_DOUBLE", 8, 17 },
    { 61, "SQL_TYPE_DATE", 91, 18 },
    { 62, "SQL_TYPE_TIME", 92, 19 },
    { 63, "SQL_TYPE_TIMESTAMP", 93, 20 },
    { 64, "SQL_INTERVAL_DAY", -999, 21 },
    { 65, "SQL_INTERVAL_DAY_TO_HOUR", -999, 22 },
    { 66, "SQL_INTERVAL_DAY_TO_MINUTE", -999, 23 },
    { 67, "SQL_INTERVAL_DAY_TO_SECOND", -999, 24 },
    { 68, "SQL_INTERVAL_HOUR", -999, 25 },
    { 69, "SQL_INTERVAL_HOUR_TO_MINUTE", -999, 26 },
    { 70, "SQL_INTERVAL_HOUR_TO_SECOND", -999, 27 },
    { 71, "SQL_INTERVAL_MINUTE", -999, 28 },
    { 72, "SQL_INTERVAL_MINUTE_TO_SECOND", -999, 29 },
    { 73, "SQL_INTERVAL_MONTH", -999, 30 },
    { 74, "SQL_INTERVAL_SECOND", -999, 31 },
    { 75, "SQL_INTERVAL_YEAR", -999, 32 },
    { 76, "SQL_INTERVAL_YEAR_TO_MONTH", -999, 33 },
    { 77, "SQL_GUID", -11, 34 },
    { 78, "SQL_NOTYPE", 0, -1 },
};

// The SQL-type map; every code not listed holds 78.
const std::map<short, int> SQL_MAP_GOLDEN = {
    { -11, 77 }, { -10, 43 }, { -9, 42 }, { -8, 41 }, { -7, 44 }, { -6, 51 }, { -5, 56 },
    { -4, 47 }, { -3, 46 }, { -2, 45 }, { -1, 40 }, { 1, 38 }, { 2, 48 }, { 3, 49 },
    { 4, 54 }, { 5, 52 }, { 6, 59 }, { 7, 58 }, { 8, 60 }, { 9, 61 }, { 10, 62 },
    { 11, 63 }, { 12, 39 }, { 91, 61 }, { 92, 62 }, { 93, 63 }, { 101, 75 }, { 102, 73 },
    { 103, 64 }, { 104, 68 }, { 105, 71 }, { 106, 74 }, { 107, 76 }, { 108, 65 },
    { 109, 66 }, { 110, 67 }, { 111, 69 }, { 112, 70 }, { 113, 72 },
};

// The C-type map; every code not listed holds 78.
const std::map<short, int> C_MAP_GOLDEN = {
    { -28, 6 }, { -27, 9 }, { -26, 5 }, { -25, 8 }, { -18, 14 }, { -17, 11 }, { -16, 13 },
    { -15, 10 }, { -11, 34 }, { -8, 2 }, { -7, 1 }, { -6, 6 }, { -2, 3 }, { 1, 0 },
    { 2, 4 }, { 4, 13 }, { 5, 10 }, { 7, 16 }, { 8, 17 }, { 9, 18 }, { 10, 19 },
    { 11, 20 }, { 91, 18 }, { 92, 19 }, { 93, 20 }, { 99, 35 }, { 101, 32 }, { 102, 30 },
    { 103, 21 }, { 104, 25 }, { 105, 28 }, { 106, 31 }, { 107, 33 }, { 108, 22 },
    { 109, 23 }, { 110, 24 }, { 111, 26 }, { 112, 27 }, { 113, 29 },
};

// Row 52, for example, must give the name SQL_SMALLINT, the code 5, true for IsSqlType and the
// default C type 10.
TEST(TypeConversionInfoTest, EveryTDWTypeHasItsNameCodeAndDefault)
{
    for (const TDWTypeGolden& golden : TDW_TYPE_GOLDEN)
    {
        const TDWType type = static_cast<TDWType>(golden.type);
        // Puts the type number into a failure message; the expressions below read the same for
        // each row.
        SCOPED_TRACE(golden.type);
        EXPECT_EQ(golden.name, Utf8(Info().GetStringForTDWType(type)));
        if (-999 != golden.odbcCode)
        {
            EXPECT_EQ(golden.odbcCode, Info().GetSqlTypeForTDWType(type));
        }
        // The border lies between 37, which must give false, and 38, SQL_CHAR, which must give
        // true. Type 78 counts as an SQL type although it has no default C type.
        EXPECT_EQ(golden.type > 37, Info().IsSqlType(type));
        // This branch takes rows 0 to 37 and row 78.
        if (golden.defaultCType < 0)
        {
            EXPECT_THROW(Info().GetCDefaultType(type), InvalidArgumentException);
        }
        else
        {
            EXPECT_EQ(golden.defaultCType, Info().GetCDefaultType(type));
        }
    }
}

TEST(TypeConversionInfoTest, OutOfRangeTypesAreUnknown)
{
    // -1 and 79 are the direct neighbours of the valid range 0 to 78, where an off-by-one range
    // check would show; 200 lies well past it.
    for (int type : { -1, 79, 200 })
    {
        EXPECT_EQ("UNKNOWN", Utf8(Info().GetStringForTDWType(static_cast<TDWType>(type))));
        EXPECT_EQ(0, Info().GetSqlTypeForTDWType(static_cast<TDWType>(type)));
    }
}

TEST(TypeConversionInfoTest, GetCDefaultTypeNamesItsArgumentWhenItFails)
{
    // Two C types, the last type of the table and a value beyond it must fail in the same way.
    for (int type : { 0, 35, 78, 200 })
    {
        // Caught returns a copy of the exception, so its key and parameters can still be read
        // after the handler has ended.
        const std::optional<ErrorException> error =
            Caught([type] { Info().GetCDefaultType(static_cast<TDWType>(type)); });
        // Must stop the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(error.has_value()) << type;
        EXPECT_EQ("InvalidArgumentParam", Utf8(error->GetMessageKeyOrText()));
        // Asserted before the elements are indexed. The text of the third parameter is not
        // compared.
        ASSERT_EQ(3u, error->GetMessageParams().size());
        EXPECT_EQ("in_srcTDWType", Utf8(error->GetMessageParams()[0]));
        EXPECT_EQ("TypedDataWrapper/TypeConversionInfo", Utf8(error->GetMessageParams()[1]));
        EXPECT_EQ(63, error->GetStateKey());
    }
}

// Walks every code of both maps' range and beyond it.
TEST(TypeConversionInfoTest, CodeMapsHoldExactlyTheListedEntries)
{
    // Twelve codes below -28 and seventeen above 113 are tried as well.
    for (int code = -40; code <= 130; ++code)
    {
        SCOPED_TRACE(code);
        const short shortCode = static_cast<short>(code);
        // Outside -28 to 113 the arrays must not be indexed, so only the two IsSupported calls are
        // checked there.
        const bool inMaps = -28 <= code && code <= 113;
        const auto sql = SQL_MAP_GOLDEN.find(shortCode);
        const auto c = C_MAP_GOLDEN.find(shortCode);
        const int sqlExpected = sql == SQL_MAP_GOLDEN.end() ? 78 : sql->second;
        const int cExpected = c == C_MAP_GOLDEN.end() ? 78 : c->second;
        if (inMaps)
        {
            // Adding 28 moves the lowest code to index 0: code -6 is read at 22 and code 113 at
            // 141.
            EXPECT_EQ(sqlExpected, Info().GetSqlTypeMap()[code + 28]);
            EXPECT_EQ(cExpected, Info().GetCTypeMap()[code + 28]);
        }
        // SQL codes below -11 must be unsupported. The golden SQL map has no key below -11, so the
        // array must hold 78 for them as well.
        EXPECT_EQ(code >= -11 && inMaps && 78 != sqlExpected, Info().IsSupportedSQLType(shortCode));
        // The C side has no such lower bound: -28 must be supported, since its map gives type 6.
        EXPECT_EQ(inMaps && 78 != cExpected, Info().IsSupportedCType(shortCode));
    }
}

TEST(TypeConversionInfoTest, TinyIntIsUnsignedOnEverySide)
{
    // Chains two lookups. In the golden table type 51 has the default C type 6, whose code is -28;
    // the signed type 50 would lead through 5 to -26.
    EXPECT_EQ(-28, Info().GetSqlTypeForTDWType(Info().GetCDefaultType(TDW_SQL_UTINYINT)));
    // The same chain for type 56: default C type 8, then code -25.
    EXPECT_EQ(-25, Info().GetSqlTypeForTDWType(Info().GetCDefaultType(TDW_SQL_SBIGINT)));
    // The code -6 does not tell signed from unsigned, so both maps must settle on the unsigned
    // type.
    EXPECT_EQ(TDW_SQL_UTINYINT, Info().GetSqlTypeMap()[-6 + 28]);
    EXPECT_EQ(TDW_SQL_C_UTINYINT, Info().GetCTypeMap()[-6 + 28]);
}

} // namespace
} // namespace Support
} // namespace Orvex
