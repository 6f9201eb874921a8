/*
 * Checks the factory that fills SQL type descriptions against a table of expected values. Each row
 * gives a type code and a sign argument; the tests create a description from them through the
 * shared factory and compare its getters with the row. Further tests switch the sign, retype an
 * existing description with SetTypeDefaults to see which of its values survive, and pass in codes
 * that are refused. The fixture replaces the two static database encodings during each test and
 * needs the singletons to exist before the first one runs.
 */
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ExpectSupportError;
using TypedDataTest::FlagsOf;
using TypedDataTest::Utf8;

constexpr int L = -1;        // the column or display size is the length argument
constexpr int TWO_L = -2;    // twice the length argument
// Passed to the size getters for every row, so cells marked L must come back as 10 and cells
// marked TWO_L as 20.
constexpr unsigned int LENGTH_ARGUMENT = 10;

// One row of the standard defaults per code and sign. The encoding column is
// 'C' for the database CHAR encoding, 'W' for the WCHAR one; the ownership
// column says whether the caller's ownership argument is taken.
struct SqlDefaultsGolden
{
    // Also the value GetSqlType must return: code 9 stays 9 and is not turned into 91, although
    // both share a TDW type.
    short code;
    // Only the four integer codes have a row for each value. The other rows hold false and are
    // created again with true in a test of their own.
    bool isUnsignedArgument;
    const char* typeName;
    // The two signs of an integer code have separate numbers, such as 50 and 51 for code -6, while
    // codes 9 and 91 share 61.
    int tdwType;
    const char* localTypeName;
    const char* createParams;
    const char* prefix;
    const char* suffix;
    // Either a plain number or one of the markers L and TWO_L, which Size resolves. Real sizes are
    // not negative, so a marker cannot be mistaken for one.
    int columnSize;
    int displaySize;
    // In the NUMERIC and DECIMAL rows this is the precision plus two, 38 + 2 = 40, and it moves
    // when the precision is set.
    unsigned int octetLength;
    short precision;
    // The meaning depends on the type: interval rows hold the precision of the leading field here,
    // which is 2 by default.
    unsigned int length;
    unsigned int radix;
    // Compared as one text with the result of FlagsOf, so the names and their order in the list
    // must both match.
    const char* flags;
    char encoding;
    // Where this is false, the description must report TDW_BUFFER_OWNED even if
    // TDW_BUFFER_ATTACHED was passed in.
    bool takesOwnership;
    bool wide;
    // The flag after creation, which can differ from the argument: SQL_CHAR is created with false
    // and still reports true.
    bool isUnsigned;
    // Datetime types all report 9 here and are told apart by intervalCode. For the other rows it
    // repeats the code.
    short verboseType;
    // Zero except for datetime and interval rows. Dates, times and timestamps give 1, 2 and 3; an
    // interval gives its code less 100, so 110 gives 10.
    short intervalCode;
};

// Interval sizes add up from their parts. DAY_TO_SECOND takes 2 for the days, 3 each for hours,
// minutes and seconds with their separators, then 1 + 6 for the fraction, which makes 18; the
// display size is one more. Code 0 can be created and gives a nameless unsigned description,
// though SetTypeDefaults refuses it. Unsigned BIGINT has precision 20 but length 19, so the two
// columns must not be assumed equal.
const SqlDefaultsGolden SQL_DEFAULTS_GOLDEN[] = {
    { 1, false, "SQL_CHAR", 38, "CHAR", "length", "'", "'", L, L, 0, 1, 1, 0, "character", 'C', true, false, true, 1, 0 },
    { 12, false, "SQL_VARCHAR", 39, "VARCHAR", "length", "'", "'", L, L, 0, 1, 1, 0, "character", 'C', true, false, true, 12, 0 },
    { -1, false, "SQL_LONGVARCHAR", 40, "LONGVARCHAR", "length", "'", "'", L, L, 0, 1, 1, 0, "character,LOB", 'C', true, false, true, -1, 0 },
    { -8, false, "SQL_WCHAR", 41, "WCHAR", "max length", "'", "'", L, L, 0, 0, 0, 0, "wide", 'W', true, true, true, -8, 0 },
    { -9, false, "SQL_WVARCHAR", 42, "WVARCHAR", "length", "'", "'", L, L, 0, 0, 0, 0, "wide", 'W', true, true, true, -9, 0 },
    { -10, false, "SQL_WLONGVARCHAR", 43, "WLONGVARCHAR", "length", "'", "'", L, L, 0, 0, 0, 0, "LOB,wide", 'W', true, true, true, -10, 0 },
    { -2, false, "SQL_BINARY", 45, "BINARY", "length", "0x", "", L, TWO_L, 0, 1, 1, 0, "binary", 'C', true, false, true, -2, 0 },
    { -3, false, "SQL_VARBINARY", 46, "VARBINARY", "length", "0x", "", L, TWO_L, 0, 1, 1, 0, "binary", 'C', true, false, true, -3, 0 },
    { -4, false, "SQL_LONGVARBINARY", 47, "LONGVARBINARY", "length", "0x", "", L, TWO_L, 0, 1, 1, 0, "binary,LOB", 'C', true, false, true, -4, 0 },
    { -7, false, "SQL_BIT", 44, "BIT", "", "", "", 1, 1, 1, 1, 1, 0, "", 'C', false, false, true, -7, 0 },
    { -6, false, "SQL_TINYINT", 50, "STINYINT", "", "", "", 3, 4, 1, 3, 3, 0, "integer", 'C', false, false, false, -6, 0 },
    { -6, true, "SQL_TINYINT", 51, "UTINYINT", "", "", "", 3, 3, 1, 3, 3, 0, "integer", 'C', false, false, true, -6, 0 },
    { 5, false, "SQL_SMALLINT", 52, "SSMALLINT", "", "", "", 5, 6, 2, 5, 5, 0, "integer", 'C', false, false, false, 5, 0 },
    { 5, true, "SQL_SMALLINT", 53, "USMALLINT", "", "", "", 5, 5, 2, 5, 5, 0, "integer", 'C', false, false, true, 5, 0 },
    { 4, false, "SQL_INTEGER", 54, "SINTEGER", "", "", "", 10, 11, 4, 10, 10, 0, "integer", 'C', false, false, false, 4, 0 },
    { 4, true, "SQL_INTEGER", 55, "UINTEGER", "", "", "", 10, 10, 4, 10, 10, 0, "integer", 'C', false, false, true, 4, 0 },
    { -5, false, "SQL_BIGINT", 56, "SBIGINT", "", "", "", 19, 20, 20, 19, 19, 0, "integer", 'C', false, false, false, -5, 0 },
    { -5, true, "SQL_BIGINT", 57, "UBIGINT", "", "", "", 20, 20, 20, 20, 19, 0, "integer", 'C', false, false, true, -5, 0 },
    { 7, false, "SQL_REAL", 58, "REAL", "", "", "", 7, 14, 4, 24, 24, 2, "approximate", 'C', false, false, false, 7, 0 },
    { 6, false, "SQL_FLOAT", 59, "FLOAT", "", "", "", 15, 24, 8, 53, 53, 2, "approximate", 'C', false, false, false, 6, 0 },
    { 8, false, "SQL_DOUBLE", 60, "DOUBLE", "", "", "", 15, 24, 8, 53, 53, 2, "approximate", 'C', false, false, false, 8, 0 },
    { 2, false, "SQL_NUMERIC", 48, "NUMERIC", "precision,scale", "", "", 38, 40, 40, 38, 38, 10, "exact", 'C', false, false, false, 2, 0 },
    { 3, false, "SQL_DECIMAL", 49, "DECIMAL", "precision,scale", "", "", 38, 40, 40, 38, 38, 10, "exact", 'C', false, false, false, 3, 0 },
    { 9, false, "SQL_DATE", 61, "DATE", "", "'", "'", 10, 10, 6, 0, 10, 0, "datetime", 'C', false, false, true, 9, 1 },
    { 91, false, "SQL_TYPE_DATE", 61, "TYPE_DATE", "", "'", "'", 10, 10, 6, 0, 10, 0, "datetime", 'C', false, false, true, 9, 1 },
    { 10, false, "SQL_TIME", 62, "TIME", "", "'", "'", 8, 8, 6, 0, 8, 0, "datetime,time", 'C', false, false, true, 9, 2 },
    { 92, false, "SQL_TYPE_TIME", 62, "TYPE_TIME", "", "'", "'", 8, 8, 6, 0, 8, 0, "datetime,time", 'C', false, false, true, 9, 2 },
    { 11, false, "SQL_TIMESTAMP", 63, "TIMESTAMP", "", "'", "'", 26, 26, 16, 6, 26, 0, "datetime,time", 'C', false, false, true, 9, 3 },
    { 93, false, "SQL_TYPE_TIMESTAMP", 63, "TYPE_TIMESTAMP", "", "'", "'", 26, 26, 16, 6, 26, 0, "datetime,time", 'C', false, false, true, 9, 3 },
    { -11, false, "SQL_GUID", 77, "GUID", "", "", "", 36, 36, 16, 16, 36, 0, "", 'C', false, false, true, -11, 0 },
    { 0, false, "", 78, "", "", "", "", 0, 0, 0, 1, 1, 0, "", 'C', false, false, true, 0, 0 },
    { 101, false, "SQL_INTERVAL_YEAR", 75, "INTERVAL_YEAR", "precision", "", "", 2, 3, 34, 0, 2, 0, "interval", 'C', false, false, true, 101, 1 },
    { 102, false, "SQL_INTERVAL_MONTH", 73, "INTERVAL_MONTH", "precision", "", "", 2, 3, 34, 0, 2, 0, "interval", 'C', false, false, true, 102, 2 },
    { 103, false, "SQL_INTERVAL_DAY", 64, "INTERVAL_DAY", "precision", "", "", 2, 3, 34, 0, 2, 0, "interval", 'C', false, false, true, 103, 3 },
    { 104, false, "SQL_INTERVAL_HOUR", 68, "INTERVAL_HOUR", "precision", "", "", 2, 3, 34, 0, 2, 0, "interval", 'C', false, false, true, 104, 4 },
    { 105, false, "SQL_INTERVAL_MINUTE", 71, "INTERVAL_MINUTE", "precision", "", "", 2, 3, 34, 0, 2, 0, "interval", 'C', false, false, true, 105, 5 },
    { 106, false, "SQL_INTERVAL_SECOND", 74, "INTERVAL_SECOND", "precision", "", "", 9, 10, 34, 6, 2, 0, "interval", 'C', false, false, true, 106, 6 },
    { 107, false, "SQL_INTERVAL_YEAR_TO_MONTH", 76, "INTERVAL_YEAR_TO_MONTH", "precision", "", "", 5, 6, 34, 0, 2, 0, "interval", 'C', false, false, true, 107, 7 },
    { 108, false, "SQL_INTERVAL_DAY_TO_HOUR", 65, "INTERVAL_DAY_TO_HOUR", "precision", "", "", 5, 6, 34, 0, 2, 0, "interval", 'C', false, false, true, 108, 8 },
    { 109, false, "SQL_INTERVAL_DAY_TO_MINUTE", 66, "INTERVAL_DAY_TO_MINUTE", "precision", "", "", 8, 9, 34, 0, 2, 0, "interval", 'C', false, false, true, 109, 9 },
    { 110, false, "SQL_INTERVAL_DAY_TO_SECOND", 67, "INTERVAL_DAY_TO_SECOND", "precision", "", "", 18, 19, 34, 6, 2, 0, "interval", 'C', false, false, true, 110, 10 },
    { 111, false, "SQL_INTERVAL_HOUR_TO_MINUTE", 69, "INTERVAL_HOUR_TO_MINUTE", "precision", "", "", 5, 6, 34, 0, 2, 0, "interval", 'C', false, false, true, 111, 11 },
    { 112, false, "SQL_INTERVAL_HOUR_TO_SECOND", 70, "INTERVAL_HOUR_TO_SECOND", "precision", "", "", 15, 16, 34, 6, 2, 0, "interval", 'C', false, false, true, 112, 12 },
    { 113, false, "SQL_INTERVAL_MINUTE_TO_SECOND", 72, "INTERVAL_MINUTE_TO_SECOND", "precision", "", "", 12, 13, 34, 6, 2, 0, "interval", 'C', false, false, true, 113, 13 },
};

// Turns a size cell into the number to expect for LENGTH_ARGUMENT: L gives 10, TWO_L gives 20, and
// any other cell, such as 38, passes through. The markers have to be tested first, because -1
// converted to unsigned would become a huge size.
unsigned int Size(int golden)
{
    return L == golden ? LENGTH_ARGUMENT : TWO_L == golden ? 2 * LENGTH_ARGUMENT : golden;
}

// Gives the tests the shared factory and a known pair of encodings. The encodings are static
// members shared by the whole process, so SetUp and TearDown must stay a matching pair.
class SqlTypeMetadataFactoryTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. Factory dereferences s_instance, so the
    // singletons have to exist before a test body calls it.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    void SetUp() override
    {
        // Saved before the overwrite below; in the opposite order TearDown would restore the test
        // values.
        m_savedChar = orvex_wstring::s_databaseCharEncoding;
        m_savedWChar = orvex_wstring::s_databaseWCharEncoding;
        // Distinct encodings show which one each type takes.
        orvex_wstring::s_databaseCharEncoding = ENC_LATIN1;
        // Both are set before the test body creates a description, so the expected encoding holds
        // whether it is read at creation or later.
        orvex_wstring::s_databaseWCharEncoding = ENC_UTF_16LE;
    }

    void TearDown() override
    {
        // GoogleTest calls this after a failed test too, so suites that run later in the same
        // process find the encodings they had before.
        orvex_wstring::s_databaseCharEncoding = m_savedChar;
        orvex_wstring::s_databaseWCharEncoding = m_savedWChar;
    }

    static SqlTypeMetadataFactory& Factory()
    {
        return *SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
    }

    // The factory hands back a raw pointer, and wrapping it at once frees the description even
    // when a test ends early. The ownership argument is a property stored in the description and
    // says nothing about who owns this pointer.
    static std::unique_ptr<SqlTypeMetadata> Create(short code, bool isUnsigned,
                                                   TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            Factory().CreateNewSqlTypeMetadata(code, isUnsigned, ownership));
    }

    // Compares one description with its row, getter by getter. The ownership argument is needed
    // beside the row because a type that takes ownership must echo what was passed to Create.
    // EXPECT macros are used throughout, so one run reports each field that differs.
    static void ExpectDefaults(const SqlDefaultsGolden& golden, const SqlTypeMetadata& m,
                               TDWBufferOwnership ownershipArgument)
    {
        EXPECT_EQ(golden.code, m.GetSqlType());
        EXPECT_EQ(golden.typeName, Utf8(m.GetTypeName()));
        EXPECT_EQ(golden.tdwType, m.GetTDWType());
        EXPECT_EQ(golden.localTypeName, Utf8(m.GetLocalTypeName()));
        EXPECT_EQ(golden.createParams, Utf8(m.GetCreateParams()));
        EXPECT_EQ(golden.prefix, Utf8(m.GetLiteralPrefix()));
        EXPECT_EQ(golden.suffix, Utf8(m.GetLiteralSuffix()));
        // The getters receive the length because some sizes follow it: SQL_BINARY must answer 10
        // for the column and 20 for the display, while SQL_BIT answers 1 for both.
        EXPECT_EQ(Size(golden.columnSize), m.GetColumnSize(LENGTH_ARGUMENT));
        EXPECT_EQ(Size(golden.displaySize), m.GetDisplaySize(LENGTH_ARGUMENT));
        EXPECT_EQ(golden.octetLength, m.GetOctetLength());
        EXPECT_EQ(golden.precision, m.GetPrecision());
        EXPECT_EQ(golden.length, m.GetLengthOrIntervalPrecision());
        EXPECT_EQ(golden.radix, m.GetNumPrecRadix());
        EXPECT_EQ(golden.flags, FlagsOf(m));
        // Scale, fixed precision and scale, user data type and data source type have no column in
        // the table, since the same value is expected for every row.
        EXPECT_EQ(0, m.GetScale());
        EXPECT_FALSE(m.IsFixedPrecScale());
        EXPECT_EQ('W' == golden.encoding ? ENC_UTF_16LE : ENC_LATIN1, m.GetEncoding());
        // Created as attached, SQL_CHAR must report attached, while SQL_INTEGER must still report
        // owned.
        EXPECT_EQ(golden.takesOwnership ? ownershipArgument : TDW_BUFFER_OWNED,
                  m.GetBufferOwnership());
        EXPECT_EQ(golden.wide, m.IsWideType());
        EXPECT_EQ(golden.isUnsigned, m.IsUnsigned());
        EXPECT_EQ(golden.verboseType, m.GetVerboseType());
        EXPECT_EQ(golden.intervalCode, m.GetIntervalCode());
        EXPECT_EQ(0, m.GetUserDataType());
        EXPECT_EQ(0, m.GetDataSourceType());
        // Derived from the type flags instead of a table column. SQL_DATE has only the datetime
        // flag and so no precision, whereas SQL_TIME has one through its time flag.
        EXPECT_EQ(m.IsApproximateNumericType() || m.IsExactNumericType() || m.IsTimeType() ||
                      m.IsIntervalType(),
                  m.HasPrecision());
    }

private:
    // SetUp overwrites both before TearDown reads them, so these initial values do not reach the
    // static encodings.
    EncodingType m_savedChar = ENC_UTF_8;
    EncodingType m_savedWChar = ENC_UTF_8;
};

// Each row is created once owned and once attached, because a single pass could not tell a type
// that ignores the argument from one that happens to match it.
TEST_F(SqlTypeMetadataFactoryTest, EveryCodeGetsItsStandardDefaults)
{
    for (const SqlDefaultsGolden& golden : SQL_DEFAULTS_GOLDEN)
    {
        for (TDWBufferOwnership ownership : { TDW_BUFFER_OWNED, TDW_BUFFER_ATTACHED })
        {
            // The comparison helper is shared by all rows, so without this trace a failure would
            // not say which code, sign and ownership it belongs to.
            SCOPED_TRACE(std::to_string(golden.code) + (golden.isUnsignedArgument ? " unsigned" : "") +
                         (ownership ? " attached" : " owned"));
            // The temporary pointer lives until the end of this statement, so the reference passed
            // on stays valid during the whole comparison.
            ExpectDefaults(golden, *Create(golden.code, golden.isUnsignedArgument, ownership),
                           ownership);
        }
    }
}

// Types that do not follow the argument ignore it.
TEST_F(SqlTypeMetadataFactoryTest, OnlyIntegerTypesFollowTheUnsignedArgument)
{
    for (const SqlDefaultsGolden& golden : SQL_DEFAULTS_GOLDEN)
    {
        // These codes have their own rows for the unsigned case, so comparing an unsigned
        // description with the signed row would fail.
        const bool integer = -6 == golden.code || 5 == golden.code || 4 == golden.code ||
                             -5 == golden.code;
        if (!integer)
        {
            SCOPED_TRACE(golden.code);
            // Passes true where the row says false and still expects the row, its isUnsigned
            // column included: SQL_REAL stays signed and SQL_CHAR stays unsigned.
            ExpectDefaults(golden, *Create(golden.code, true), TDW_BUFFER_OWNED);
        }
    }
}

TEST_F(SqlTypeMetadataFactoryTest, UnknownCodesAreRejected)
{
    // Apart from 999, these lie right beside known codes: 13 follows 12, -12 follows -11, and 100
    // and 114 enclose the interval range 101 to 113.
    for (short code : { 999, 13, -12, 100, 114 })
    {
        const std::optional<ErrorException> error = Caught([code] { Create(code, false); });
        ExpectSupportError(error, "SQLTypeNotSupported", { "UNKNOWN", std::to_string(code) });
        // Checked separately because ExpectSupportError is given only the message key and its
        // parameters.
        EXPECT_EQ(63, error->GetStateKey());
    }
}

// TINYINT and BIGINT switch their sign-dependent fields, and only those.
TEST_F(SqlTypeMetadataFactoryTest, SignSwitchChangesTheTwinFields)
{
    // Going unsigned drops the place for a minus sign, so the display size falls from 4 to 3 while
    // the column size is 3 for either sign.
    std::unique_ptr<SqlTypeMetadata> tinyint = Create(SQL_TINYINT, false);
    tinyint->SetIsUnsigned(true);
    EXPECT_EQ(TDW_SQL_UTINYINT, tinyint->GetTDWType());
    EXPECT_EQ("UTINYINT", Utf8(tinyint->GetLocalTypeName()));
    EXPECT_EQ(3u, tinyint->GetDisplaySize(0));
    EXPECT_EQ(3u, tinyint->GetColumnSize(0));
    EXPECT_TRUE(tinyint->IsUnsigned());

    // For BIGINT the column size and precision move from 20 to 19. Display size and octet length
    // are 20 and the length is 19 for both signs, so these must not move.
    std::unique_ptr<SqlTypeMetadata> bigint = Create(SQL_BIGINT, true);
    EXPECT_EQ(20u, bigint->GetColumnSize(0));
    EXPECT_EQ(20, bigint->GetPrecision());
    bigint->SetIsUnsigned(false);
    EXPECT_EQ(TDW_SQL_SBIGINT, bigint->GetTDWType());
    EXPECT_EQ("SBIGINT", Utf8(bigint->GetLocalTypeName()));
    EXPECT_EQ(19u, bigint->GetColumnSize(0));
    EXPECT_EQ(19, bigint->GetPrecision());
    EXPECT_EQ(20u, bigint->GetDisplaySize(0));
    EXPECT_EQ(20u, bigint->GetOctetLength());
    EXPECT_EQ(19u, bigint->GetLengthOrIntervalPrecision());

    // SMALLINT and INTEGER differ between the signs in type number, name and display size; their
    // column size and precision are the same for both.
    struct Twin { short code; int signedTdw; int unsignedTdw; unsigned int signedDisplay; unsigned int unsignedDisplay; };
    for (const Twin& twin : { Twin{ 5, 52, 53, 6, 5 }, Twin{ 4, 54, 55, 11, 10 } })
    {
        std::unique_ptr<SqlTypeMetadata> m = Create(twin.code, false);
        // Neither twin has 2 as its default precision, so a switch that reloaded all defaults
        // would show up as 5 or 10.
        m->SetPrecision(2);
        m->SetIsUnsigned(true);
        EXPECT_EQ(twin.unsignedTdw, m->GetTDWType());
        EXPECT_EQ(twin.unsignedDisplay, m->GetDisplaySize(0));
        EXPECT_EQ(2, m->GetPrecision()) << "only the twin fields change";
        // The switch has to work in both directions on the same object, bringing back the signed
        // number and the wider display size.
        m->SetIsUnsigned(false);
        EXPECT_EQ(twin.signedTdw, m->GetTDWType());
        EXPECT_EQ(twin.signedDisplay, m->GetDisplaySize(0));
    }

    // A type without twins changes only the flag.
    std::unique_ptr<SqlTypeMetadata> varchar = Create(SQL_VARCHAR, false);
    // VARCHAR is unsigned after creation although false was passed, so this call really changes
    // the flag.
    varchar->SetIsUnsigned(false);
    EXPECT_FALSE(varchar->IsUnsigned());
    EXPECT_EQ(TDW_SQL_VARCHAR, varchar->GetTDWType());
}

// A factory whose sign hook takes over.
class HookedSignFactory : public SqlTypeMetadataFactory
{
public:
    // Lets the test tell a hook that was skipped from one that ran and changed nothing.
    int m_signCalls = 0;

protected:
    // Returning true reports the sign as dealt with, and the built-in switch to the twin type is
    // then left out. This hook leaves the description untouched, which makes that omission
    // visible.
    bool SetCustomTypeSign(SqlTypeMetadata&, bool) override
    {
        ++m_signCalls;
        return true;
    }
};

TEST_F(SqlTypeMetadataFactoryTest, SignHookRunsOnlyWhenTheSignChanges)
{
    HookedSignFactory factory;
    std::unique_ptr<SqlTypeMetadata> m(factory.CreateNewSqlTypeMetadata(SQL_TINYINT, false, TDW_BUFFER_OWNED));
    // The description is already signed, so there is nothing to change and the hook is not asked.
    // The count of zero also shows that creating the description did not call it.
    factory.SetTypeSign(*m, false);
    EXPECT_EQ(0, factory.m_signCalls);
    factory.SetTypeSign(*m, true);
    EXPECT_EQ(1, factory.m_signCalls);
    // Had the built-in switch run after the hook, the type would now be TDW_SQL_UTINYINT.
    EXPECT_EQ(TDW_SQL_STINYINT, m->GetTDWType()) << "the hook did the work";
}

// Tells, for one code, which values set beforehand survive a call of SetTypeDefaults with that
// same code. A false flag means the type's default returns, which is 0 for the scale.
struct PutBackCase
{
    short code;
    bool keepsLength;
    bool keepsPrecision;
    bool keepsScale;
};

// What SetTypeDefaults puts back, code by code.
const PutBackCase PUT_BACK_CASES[] = {
    { -10, true, true, true }, { -9, true, true, true }, { -8, true, true, true },
    { -1, true, true, true }, { -7, true, true, true }, { -6, true, true, true },
    { 5, true, true, true }, { 4, true, true, true }, { -5, true, true, true },
    { 1, false, false, true }, { 12, false, false, true }, { -2, false, false, true },
    { -3, false, false, true }, { -4, false, false, true }, { 7, false, false, true },
    { 6, false, false, true }, { 8, false, false, true }, { -11, false, false, true },
    { 101, false, false, true }, { 106, false, false, true }, { 110, false, false, true },
    { 113, false, false, true }, { 9, true, false, false }, { 91, true, false, false },
    { 10, true, false, false }, { 92, true, false, false }, { 11, true, false, false },
    { 93, true, false, false }, { 2, false, false, false }, { 3, false, false, false },
};

// The cases fall into four groups. Wide strings, LONGVARCHAR, BIT and the integers keep all three
// values; CHAR, VARCHAR, binary, approximate, GUID and interval types keep only the scale;
// datetime types keep only the length; NUMERIC and DECIMAL keep none. LONGVARCHAR therefore
// differs from the other narrow strings.
TEST_F(SqlTypeMetadataFactoryTest, SetTypeDefaultsPutsBackWhatTheTypeKeeps)
{
    for (const PutBackCase& c : PUT_BACK_CASES)
    {
        SCOPED_TRACE(c.code);
        std::unique_ptr<SqlTypeMetadata> m = Create(c.code, false);
        // Both defaults are read before the setters run, as this description no longer holds them
        // afterwards.
        const SQLULEN defaultLength = m->GetLengthOrIntervalPrecision();
        const short defaultPrecision = m->GetPrecision();
        // Values every type accepts: an interval's leading precision of 5, a
        // fraction precision of 3.
        m->SetLengthOrIntervalPrecision(5);
        m->SetPrecision(3);
        m->SetScale(4);
        // The code is the one used at creation, so a changed value comes from the reset and not
        // from a change of type.
        Factory().SetTypeDefaults(c.code, *m);
        EXPECT_EQ(c.keepsLength ? 5u : defaultLength, m->GetLengthOrIntervalPrecision());
        EXPECT_EQ(c.keepsPrecision ? 3 : defaultPrecision, m->GetPrecision());
        // DECIMAL ends with length 38, precision 38 and scale 0, while SQL_TYPE_TIME ends with
        // length 5, precision 0 and scale 0.
        EXPECT_EQ(c.keepsScale ? 4 : 0, m->GetScale());
    }
}

TEST_F(SqlTypeMetadataFactoryTest, SetTypeDefaultsRetypesADescription)
{
    // VARCHAR loses its length, WVARCHAR keeps it.
    std::unique_ptr<SqlTypeMetadata> varchar = Create(SQL_VARCHAR, false);
    varchar->SetLengthOrIntervalPrecision(100);
    Factory().SetTypeDefaults(SQL_VARCHAR, *varchar);
    EXPECT_EQ(1u, varchar->GetLengthOrIntervalPrecision());
    std::unique_ptr<SqlTypeMetadata> wvarchar = Create(SQL_WVARCHAR, false);
    wvarchar->SetLengthOrIntervalPrecision(100);
    Factory().SetTypeDefaults(SQL_WVARCHAR, *wvarchar);
    EXPECT_EQ(100u, wvarchar->GetLengthOrIntervalPrecision());

    // A description of no type becomes the unsigned TINYINT; a signed one stays signed.
    std::unique_ptr<SqlTypeMetadata> untyped = Create(0, false);
    // SetTypeDefaults has no sign argument and goes by the flag already in the description. Code 0
    // produces an unsigned description, hence the unsigned twin.
    Factory().SetTypeDefaults(SQL_TINYINT, *untyped);
    EXPECT_EQ(TDW_SQL_UTINYINT, untyped->GetTDWType());
    std::unique_ptr<SqlTypeMetadata> signedTiny = Create(SQL_TINYINT, false);
    Factory().SetTypeDefaults(SQL_TINYINT, *signedTiny);
    EXPECT_EQ(TDW_SQL_STINYINT, signedTiny->GetTDWType());

    // The ownership of the description is kept; the full defaults of the new type apply.
    std::unique_ptr<SqlTypeMetadata> attached = Create(SQL_INTEGER, false);
    // Set after creation because SQL_INTEGER ignores the ownership argument and would report
    // owned.
    attached->SetBufferOwnership(TDW_BUFFER_ATTACHED);
    Factory().SetTypeDefaults(SQL_CHAR, *attached);
    EXPECT_EQ(TDW_SQL_CHAR, attached->GetTDWType());
    EXPECT_EQ(TDW_BUFFER_ATTACHED, attached->GetBufferOwnership());
    // The type flags are replaced and not added to, so an INTEGER turned into CHAR no longer
    // counts as an integer.
    EXPECT_TRUE(attached->IsCharacterType());
    EXPECT_FALSE(attached->IsIntegerType());
    EXPECT_EQ("CHAR", Utf8(attached->GetLocalTypeName()));
}

// A refused call does not roll the description back. Code 0 leaves it without a TDW type and 999
// leaves the refused code as its SQL type, so after catching the error the description cannot be
// taken for the INTEGER it was.
TEST_F(SqlTypeMetadataFactoryTest, SetTypeDefaultsRejectsCodeZeroAfterClearingTheType)
{
    std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTEGER, false);
    ExpectSupportError(Caught([&] { Factory().SetTypeDefaults(0, *m); }), "SQLTypeNotSupported",
                       { "UNKNOWN", "0" });
    EXPECT_EQ(TDW_SQL_NOTYPE, m->GetTDWType());

    std::unique_ptr<SqlTypeMetadata> n = Create(SQL_INTEGER, false);
    ExpectSupportError(Caught([&] { Factory().SetTypeDefaults(999, *n); }), "SQLTypeNotSupported",
                       { "UNKNOWN", "999" });
    EXPECT_EQ(999, n->GetSqlType()) << "the first step of the set-up has run";
}

TEST_F(SqlTypeMetadataFactoryTest, NumericPrecisionKeepsTheOctetLength)
{
    std::unique_ptr<SqlTypeMetadata> numeric = Create(SQL_NUMERIC, false);
    // The octet length follows the precision as precision plus two: the default of 38 gave 40, and
    // 10 gives 12, the same as the display size.
    numeric->SetPrecision(10);
    EXPECT_EQ(10u, numeric->GetColumnSize(0));
    EXPECT_EQ(12u, numeric->GetDisplaySize(0));
    EXPECT_EQ(12u, numeric->GetOctetLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
