/*
 * Pins down the tables that classify ODBC type codes, for SQL types first and C types after them.
 * The tests walk one shared range of codes and compare each answer with a hand-written set or map,
 * so a code that is wrongly accepted fails just like one that is missing. Codes absent from a
 * table must give the fallback, such as "UNKNOWN", 0 or 78. A subclass with widened predicates
 * also shows which combined predicates call the overridable basic ones.
 */
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Utf8;

// Every code a predicate might see: the ODBC codes and a margin around them.
std::vector<short> AllCodes()
{
    // Gives the 151 codes from -30 to 120. The listed codes run from -28 to 113, so there are
    // unassigned codes beyond both ends as well as in the gaps.
    std::vector<short> codes;
    for (int code = -30; code <= 120; ++code)
    {
        codes.push_back(static_cast<short>(code));
    }
    return codes;
}

TEST(SqlDataTypeUtilitiesTest, PredicatesHoldExactlyForTheirCodes)
{
    // The expected sets hold plain numbers and not the ODBC macros, so they do not depend on the
    // constants used elsewhere.
    SqlDataTypeUtilities u;
    const std::set<short> character = { 1, 12, -1 };
    const std::set<short> wide = { -8, -9, -10 };
    const std::set<short> binary = { -2, -3, -4 };
    const std::set<short> approximate = { 6, 7, 8 };
    const std::set<short> exact = { 2, 3 };
    const std::set<short> integer = { -6, 5, 4, -5 };
    // The time group includes the timestamp codes 11 and 93. The datetime group adds only the date
    // codes 9 and 91 to it.
    const std::set<short> time = { 10, 11, 92, 93 };
    const std::set<short> datetime = { 9, 91, 10, 11, 92, 93 };
    const std::set<short> lob = { -1, -10, -4 };
    for (short code : AllCodes())
    {
        SCOPED_TRACE(code);
        const bool isCharacter = character.count(code) > 0;
        const bool isWide = wide.count(code) > 0;
        const bool isBinary = binary.count(code) > 0;
        EXPECT_EQ(isCharacter, u.IsCharacterType(code));
        EXPECT_EQ(isWide, u.IsWideCharacterType(code));
        EXPECT_EQ(isCharacter || isWide, u.IsAnyCharacterType(code));
        EXPECT_EQ(isBinary, u.IsBinaryType(code));
        EXPECT_EQ(isCharacter || isWide || isBinary, u.IsCharacterOrBinaryType(code));
        EXPECT_EQ(approximate.count(code) > 0, u.IsApproximateNumericType(code));
        EXPECT_EQ(exact.count(code) > 0, u.IsExactNumericType(code));
        EXPECT_EQ(integer.count(code) > 0, u.IsIntegerType(code));
        // The three sets do not overlap, so the sum is 1 for a numeric code and 0 otherwise.
        EXPECT_EQ(approximate.count(code) + exact.count(code) + integer.count(code) > 0,
                  u.IsNumericType(code));
        EXPECT_EQ(time.count(code) > 0, u.IsTimeType(code));
        EXPECT_EQ(datetime.count(code) > 0, u.IsDatetimeType(code));
        EXPECT_EQ(101 <= code && code <= 113, u.IsIntervalType(code));
        EXPECT_EQ(lob.count(code) > 0, u.IsLOBType(code));
    }
    // SQL_BIT belongs to none of the numeric groups, although its code -7 lies next to the integer
    // code -6.
    EXPECT_FALSE(u.IsNumericType(SQL_BIT));
}

// A subclass that widens a basic predicate widens the composites with it.
class WideningUtilities : public SqlDataTypeUtilities
{
public:
    bool IsCharacterType(short sqlType) override
    {
        // The qualified name calls the base version directly. Without it the override would call
        // itself without end.
        return 200 == sqlType || SqlDataTypeUtilities::IsCharacterType(sqlType);
    }
    bool IsTimeType(short sqlType) override
    {
        return 201 == sqlType || SqlDataTypeUtilities::IsTimeType(sqlType);
    }
    bool IsIntegerType(short sqlType) override
    {
        return 202 == sqlType || SqlDataTypeUtilities::IsIntegerType(sqlType);
    }
};

TEST(SqlDataTypeUtilitiesTest, CompositesGoThroughTheBasicPredicates)
{
    WideningUtilities u;
    EXPECT_TRUE(u.IsAnyCharacterType(200));
    EXPECT_TRUE(u.IsCharacterOrBinaryType(200));
    EXPECT_TRUE(u.IsDatetimeType(201));
    // A subclass that adds an integer code must therefore override IsNumericType as well if the
    // code is to count as numeric.
    EXPECT_FALSE(u.IsNumericType(202)) << "IsNumericType tests the integer codes itself";
}

TEST(SqlDataTypeUtilitiesTest, NamesAndTheirCodes)
{
    SqlDataTypeUtilities u;
    const std::map<short, std::string> names = {
        { 1, "SQL_CHAR" }, { 2, "SQL_NUMERIC" }, { 3, "SQL_DECIMAL" }, { 4, "SQL_INTEGER" },
        { 5, "SQL_SMALLINT" }, { 6, "SQL_FLOAT" }, { 7, "SQL_REAL" }, { 8, "SQL_DOUBLE" },
        { 9, "SQL_DATE" }, { 10, "SQL_TIME" }, { 11, "SQL_TIMESTAMP" }, { 12, "SQL_VARCHAR" },
        { 91, "SQL_TYPE_DATE" }, { 92, "SQL_TYPE_TIME" }, { 93, "SQL_TYPE_TIMESTAMP" },
        { -11, "SQL_GUID" }, { -10, "SQL_WLONGVARCHAR" }, { -9, "SQL_WVARCHAR" },
        { -8, "SQL_WCHAR" }, { -7, "SQL_BIT" }, { 101, "SQL_INTERVAL_YEAR" },
        { 102, "SQL_INTERVAL_MONTH" }, { 103, "SQL_INTERVAL_DAY" }, { 104, "SQL_INTERVAL_HOUR" },
        { 105, "SQL_INTERVAL_MINUTE" }, { 106, "SQL_INTERVAL_SECOND" },
        { 107, "SQL_INTERVAL_YEAR_TO_MONTH" }, { 108, "SQL_INTERVAL_DAY_TO_HOUR" },
        { 109, "SQL_INTERVAL_DAY_TO_MINUTE" }, { 110, "SQL_INTERVAL_DAY_TO_SECOND" },
        { 111, "SQL_INTERVAL_HOUR_TO_MINUTE" }, { 112, "SQL_INTERVAL_HOUR_TO_SECOND" },
        { 113, "SQL_INTERVAL_MINUTE_TO_SECOND" }, { -1, "SQL_LONGVARCHAR" },
        { -2, "SQL_BINARY" }, { -3, "SQL_VARBINARY" }, { -4, "SQL_LONGVARBINARY" },
        { -5, "SQL_BIGINT" }, { -6, "SQL_TINYINT" },
    };
    // A map silently drops a repeated key, so the count reveals a code that was entered twice by
    // mistake.
    ASSERT_EQ(39u, names.size());
    for (short code : AllCodes())
    {
        const auto found = names.find(code);
        const std::string expected = found == names.end() ? "UNKNOWN" : found->second;
        EXPECT_EQ(expected, Utf8(u.GetStringForSqlType(code))) << code;
        // Only known codes make the round trip from code to name and back. "UNKNOWN" is no type
        // name and leads to 0, not to the code it came from.
        if (found != names.end())
        {
            EXPECT_EQ(code, u.GetTypeForSqlTypeString(orvex_wstring(found->second)));
        }
    }
    // Surrounding blanks, tabs and line ends are ignored, but upper and lower case must match.
    // Anything unrecognised, including an empty or default-constructed string, gives 0, which is
    // not the code of any listed type.
    EXPECT_EQ(4, u.GetTypeForSqlTypeString(orvex_wstring(" \tSQL_INTEGER \n")));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(orvex_wstring("SQL_Integer")));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(orvex_wstring("UNKNOWN")));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(orvex_wstring("")));
    EXPECT_EQ(0, u.GetTypeForSqlTypeString(orvex_wstring()));
}

TEST(SqlDataTypeUtilitiesTest, DefaultColumnSizes)
{
    SqlDataTypeUtilities u;
    // Codes left out here must give 0. That includes the character and binary types, the exact
    // numerics and the time and timestamp codes, so 0 means that there is no default size.
    const std::map<short, unsigned int> sizes = {
        { 4, 10 }, { 9, 10 }, { 91, 10 }, { 5, 5 }, { 107, 5 }, { 108, 5 }, { 111, 5 },
        { 7, 7 }, { 8, 15 }, { 112, 15 }, { 101, 2 }, { 102, 2 }, { 103, 2 }, { 104, 2 },
        { 105, 2 }, { 106, 9 }, { 109, 8 }, { 110, 18 }, { 113, 12 }, { -11, 36 }, { -7, 1 },
        { -6, 3 },
    };
    for (short code : AllCodes())
    {
        // The flag changes the size of SQL_BIGINT alone, so it is checked separately after the
        // loop. The other codes must give the same size for both values.
        if (SQL_BIGINT == code)
        {
            continue;
        }
        const auto found = sizes.find(code);
        const unsigned int expected = found == sizes.end() ? 0 : found->second;
        EXPECT_EQ(expected, u.GetColumnSizeForSqlType(code, false)) << code;
        EXPECT_EQ(expected, u.GetColumnSizeForSqlType(code, true)) << code;
    }
    // The largest unsigned 64-bit value has 20 digits and the largest signed one has 19.
    EXPECT_EQ(20u, u.GetColumnSizeForSqlType(SQL_BIGINT, true));
    EXPECT_EQ(19u, u.GetColumnSizeForSqlType(SQL_BIGINT, false));
}

TEST(SqlDataTypeUtilitiesTest, TDWTypesVerboseTypesAndSubcodes)
{
    SqlDataTypeUtilities u;
    // The two columns differ only for the integer codes -6, 5, 4 and -5, where the unsigned type
    // is the signed one plus 1, such as 54 and 55 for code 4.
    struct Row { short code; int signedTdw; int unsignedTdw; };
    const Row rows[] = {
        { 1, 38, 38 }, { 12, 39, 39 }, { -1, 40, 40 }, { -8, 41, 41 }, { -9, 42, 42 },
        { -10, 43, 43 }, { -7, 44, 44 }, { -2, 45, 45 }, { -3, 46, 46 }, { -4, 47, 47 },
        { -11, 77, 77 }, { 2, 48, 48 }, { 3, 49, 49 }, { -6, 50, 51 }, { 5, 52, 53 },
        { 4, 54, 55 }, { -5, 56, 57 }, { 7, 58, 58 }, { 6, 59, 59 }, { 8, 60, 60 },
        { 9, 61, 61 }, { 91, 61, 61 }, { 10, 62, 62 }, { 92, 62, 62 }, { 11, 63, 63 },
        { 93, 63, 63 }, { 103, 64, 64 }, { 108, 65, 65 }, { 109, 66, 66 }, { 110, 67, 67 },
        { 104, 68, 68 }, { 111, 69, 69 }, { 112, 70, 70 }, { 105, 71, 71 }, { 113, 72, 72 },
        { 102, 73, 73 }, { 106, 74, 74 }, { 101, 75, 75 }, { 107, 76, 76 },
    };
    std::map<short, Row> byCode;
    for (const Row& row : rows)
    {
        byCode.emplace(row.code, row);
    }
    for (short code : AllCodes())
    {
        SCOPED_TRACE(code);
        const auto found = byCode.find(code);
        // Here true asks for the signed type. Metadata in the holder tests takes an isUnsigned
        // flag, which has the opposite sense, so take care when passing one on to the other.
        EXPECT_EQ(found == byCode.end() ? 78 : found->second.signedTdw, u.GetTDWTypeForSQLType(code, true));
        EXPECT_EQ(found == byCode.end() ? 78 : found->second.unsignedTdw, u.GetTDWTypeForSQLType(code, false));

        const bool datetime = 9 == code || 10 == code || 11 == code || 91 == code || 92 == code ||
                              93 == code;
        const bool interval = 101 <= code && code <= 113;
        // Datetime codes collapse to 9 and interval codes to 10, while other codes stay as they
        // are: 93 gives 9, 107 gives 10 and 4 gives 4. Code 10 itself is a time code here and so
        // gives 9.
        EXPECT_EQ(datetime ? 9 : interval ? 10 : code, u.GetVerboseTypeFromConciseType(code));

        // The subcode restores what the verbose type drops: 93 becomes 9 with subcode 3, and 107
        // becomes 10 with subcode 7. Old and new datetime codes share a subcode, so 11 and 93
        // cannot be told apart afterwards. Codes outside both groups give 0.
        short subcode = 0;
        if (9 == code || 91 == code) subcode = 1;
        if (10 == code || 92 == code) subcode = 2;
        if (11 == code || 93 == code) subcode = 3;
        if (interval) subcode = static_cast<short>(code - 100);
        EXPECT_EQ(subcode, u.GetIntervalCodeFromConciseType(code));
    }
}

TEST(SqlCDataTypeUtilitiesTest, PredicatesNamesAndPrecision)
{
    SqlCDataTypeUtilities u;
    const std::set<short> characterOrBinary = { 1, -8, -2 };
    const std::set<short> integer = { 4, 5, -6, -15, -16, -17, -18, -25, -26, -27, -28 };
    const std::set<short> time = { 10, 11, 92, 93 };
    // Lists the exceptions, because RequiresPrecision answers true for any other code in the
    // range, even one that is no C type, such as 3.
    const std::set<short> noPrecision = { 1, 4, 5, 9, 91, 99, -2, -6, -8, -15, -16, -17, -18,
                                          -25, -26, -27, -28 };
    const std::map<short, std::string> names = {
        { 1, "SQL_C_CHAR" }, { 2, "SQL_C_NUMERIC" }, { 4, "SQL_C_LONG" }, { 5, "SQL_C_SHORT" },
        { 7, "SQL_C_FLOAT" }, { 8, "SQL_C_DOUBLE" }, { 9, "SQL_C_DATE" }, { 10, "SQL_C_TIME" },
        { 11, "SQL_C_TIMESTAMP" }, { 91, "SQL_C_TYPE_DATE" }, { 92, "SQL_C_TYPE_TIME" },
        { 93, "SQL_C_TYPE_TIMESTAMP" }, { 101, "SQL_C_INTERVAL_YEAR" },
        { 102, "SQL_C_INTERVAL_MONTH" }, { 103, "SQL_C_INTERVAL_DAY" },
        { 104, "SQL_C_INTERVAL_HOUR" }, { 105, "SQL_C_INTERVAL_MINUTE" },
        { 106, "SQL_C_INTERVAL_SECOND" }, { 107, "SQL_C_INTERVAL_YEAR_TO_MONTH" },
        { 108, "SQL_C_INTERVAL_DAY_TO_HOUR" }, { 109, "SQL_C_INTERVAL_DAY_TO_MINUTE" },
        { 110, "SQL_C_INTERVAL_DAY_TO_SECOND" }, { 111, "SQL_C_INTERVAL_HOUR_TO_MINUTE" },
        { 112, "SQL_C_INTERVAL_HOUR_TO_SECOND" }, { 113, "SQL_C_INTERVAL_MINUTE_TO_SECOND" },
        { -28, "SQL_C_UTINYINT" }, { -27, "SQL_C_UBIGINT" }, { -26, "SQL_C_STINYINT" },
        { -25, "SQL_C_SBIGINT" }, { -18, "SQL_C_ULONG" }, { -17, "SQL_C_USHORT" },
        { -16, "SQL_C_SLONG" }, { -15, "SQL_C_SSHORT" }, { -8, "SQL_C_WCHAR" },
        { -7, "SQL_C_BIT" }, { -6, "SQL_C_TINYINT" }, { -2, "SQL_C_BINARY" },
    };
    for (short code : AllCodes())
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(characterOrBinary.count(code) > 0, u.IsCharacterOrBinaryType(code));
        EXPECT_EQ(7 == code || 8 == code, u.IsApproximateNumericType(code));
        EXPECT_EQ(2 == code, u.IsExactNumericType(code));
        EXPECT_EQ(integer.count(code) > 0, u.IsIntegerType(code));
        EXPECT_EQ(101 <= code && code <= 113, u.IsIntervalType(code));
        EXPECT_EQ(time.count(code) > 0, u.IsTimeType(code));
        EXPECT_EQ(time.count(code) > 0 || 9 == code || 91 == code, u.IsDatetimeType(code));
        EXPECT_EQ(noPrecision.count(code) == 0, u.RequiresPrecision(code));
        const auto found = names.find(code);
        // Unlike the SQL names, a C code without a name is returned as its decimal text, so code 3
        // gives "3" and not "UNKNOWN".
        EXPECT_EQ(found == names.end() ? std::to_string(code) : found->second,
                  Utf8(u.GetStringForCType(code)));
    }
    EXPECT_EQ("99", Utf8(u.GetStringForCType(SQL_C_DEFAULT)));
    // SQL_C_BIT is not in the integer set, and unlike those codes it does require a precision.
    EXPECT_TRUE(u.RequiresPrecision(SQL_C_BIT));
    EXPECT_TRUE(u.RequiresPrecision(SQL_C_GUID));
    EXPECT_TRUE(u.RequiresPrecision(SQL_C_DEFAULT) == false);
}

} // namespace
} // namespace Support
} // namespace Orvex
