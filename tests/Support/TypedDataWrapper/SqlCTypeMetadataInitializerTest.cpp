/*
 * Pins the metadata defaults that SqlCTypeMetadataInitializer gives each ODBC C type, and what a
 * later ResetTypeDefaults keeps from before. One golden table serves both the new-metadata test
 * and the retyping test; a second table says which changed values survive a reset to the same
 * type. The fixture gives the application and the driver manager different encodings, so a result
 * shows which of the two was used. Further tests cover unknown codes, kept encodings and the
 * agreement of buffer sizes with the ODBC structures.
 */
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::FlagsOf;
using TypedDataTest::Utf8;

// The C defaults. Encoding 'A' is the application's, 'D' the driver manager's.
struct CDefaultsGolden
{
    short cType;
    // The internal type code. Several C codes may share one, as -28 and -6 do with 6, or 9 and 91
    // with 18.
    int tdwType;
    bool fixedLength;
    unsigned int fixedOctetLength;
    short precision;
    // For the interval rows this is the interval precision, 2 throughout; the metadata keeps both
    // meanings in one value.
    unsigned int length;
    short scale;
    // 10 for the exact numeric type, 2 for the approximate ones and 0 where no radix applies.
    unsigned int radix;
    // The flag names as FlagsOf joins them, separated by commas; empty when none is set.
    const char* flags;
    char encoding;
    bool requiresPrecision;
};

// The intervals that include seconds, 106, 110, 112 and 113, differ from the other intervals by
// having precision and scale 6 instead of 0.
const CDefaultsGolden C_DEFAULTS_GOLDEN[] = {
    { 1, 0, false, 0, 1, 1, 0, 0, "character", 'A', false },
    { -8, 2, false, 0, 0, 0, 0, 0, "wide", 'D', false },
    { -2, 3, false, 0, 1, 1, 0, 0, "binary", 'D', false },
    { -7, 1, true, 1, 0, 0, 0, 0, "", 'D', true },
    { 2, 4, true, 19, 38, 38, 0, 10, "exact", 'D', true },
    { -26, 5, true, 1, 0, 0, 0, 0, "integer", 'D', false },
    { -28, 6, true, 1, 0, 0, 0, 0, "integer", 'D', false },
    { -6, 6, true, 1, 0, 0, 0, 0, "integer", 'D', false },
    { -25, 8, true, 8, 0, 0, 0, 0, "integer", 'D', false },
    { -27, 9, true, 8, 0, 0, 0, 0, "integer", 'D', false },
    { -15, 10, true, 2, 0, 0, 0, 0, "integer", 'D', false },
    { 5, 10, true, 2, 0, 0, 0, 0, "integer", 'D', false },
    { -17, 11, true, 2, 0, 0, 0, 0, "integer", 'D', false },
    { -16, 13, true, 4, 0, 0, 0, 0, "integer", 'D', false },
    { 4, 13, true, 4, 0, 0, 0, 0, "integer", 'D', false },
    { -18, 14, true, 4, 0, 0, 0, 0, "integer", 'D', false },
    { 7, 16, true, 4, 24, 24, 0, 2, "approximate", 'D', true },
    { 8, 17, true, 8, 53, 53, 0, 2, "approximate", 'D', true },
    { 9, 18, true, 6, 0, 0, 0, 0, "datetime", 'D', false },
    { 91, 18, true, 6, 0, 0, 0, 0, "datetime", 'D', false },
    { 10, 19, true, 6, 0, 0, 0, 0, "datetime,time", 'D', true },
    { 92, 19, true, 6, 0, 0, 0, 0, "datetime,time", 'D', true },
    { 11, 20, true, 16, 6, 0, 6, 0, "datetime,time", 'D', true },
    { 93, 20, true, 16, 6, 0, 6, 0, "datetime,time", 'D', true },
    { -11, 34, false, 8, 16, 16, 0, 0, "", 'D', true },
    { 99, 35, false, 0, 0, 0, 0, 0, "", 'D', false },
    { 101, 32, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 102, 30, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 103, 21, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 104, 25, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 105, 28, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 106, 31, true, 28, 6, 2, 6, 0, "interval", 'D', true },
    { 107, 33, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 108, 22, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 109, 23, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 110, 24, true, 28, 6, 2, 6, 0, "interval", 'D', true },
    { 111, 26, true, 28, 0, 2, 0, 0, "interval", 'D', true },
    { 112, 27, true, 28, 6, 2, 6, 0, "interval", 'D', true },
    { 113, 29, true, 28, 6, 2, 6, 0, "interval", 'D', true },
};

class SqlCTypeMetadataInitializerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // Both encodings are process-wide statics, so they are saved here and restored in TearDown.
    // They must differ from each other, or the encoding column could not tell the two sources
    // apart.
    void SetUp() override
    {
        m_savedApp = orvex_wstring::s_appCharEncoding;
        m_savedDriverManager = orvex_wstring::s_driverManagerEncoding;
        orvex_wstring::s_appCharEncoding = ENC_LATIN1;
        orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    }

    // The framework runs this even after a failed assertion, so the changed encodings do not leak
    // into other tests.
    void TearDown() override
    {
        orvex_wstring::s_appCharEncoding = m_savedApp;
        orvex_wstring::s_driverManagerEncoding = m_savedDriverManager;
    }

    // Uses only non-fatal expectations, so one wrong row reports all its differing fields and the
    // remaining rows still run.
    static void ExpectDefaults(const CDefaultsGolden& golden, const SqlCTypeMetadata& m)
    {
        EXPECT_EQ(golden.cType, m.GetCType());
        EXPECT_EQ(golden.tdwType, m.GetTDWType());
        EXPECT_EQ(golden.fixedLength, m.IsFixedLength());
        EXPECT_EQ(golden.fixedOctetLength, m.GetFixedOctetLength());
        EXPECT_EQ(golden.precision, m.GetPrecision());
        EXPECT_EQ(golden.length, m.GetLengthOrIntervalPrecision());
        EXPECT_EQ(golden.scale, m.GetScale());
        EXPECT_EQ(golden.radix, m.GetNumPrecRadix());
        EXPECT_EQ(golden.flags, FlagsOf(m));
        EXPECT_EQ('A' == golden.encoding ? ENC_LATIN1 : ENC_UTF_16LE, m.GetEncoding());
        EXPECT_EQ(golden.requiresPrecision, m.RequiresPrecision());
        // The last three checks have no column in the table because the answer is the same for
        // each type: no octet length yet, and length and precision still marked as defaults.
        EXPECT_EQ(0u, m.GetOctetLength());
        EXPECT_TRUE(m.IsLengthOrIntervalPrecisionDefault());
        EXPECT_TRUE(m.IsPrecisionDefault());
    }

private:
    EncodingType m_savedApp = ENC_UTF_8;
    EncodingType m_savedDriverManager = ENC_UTF_8;
};

TEST_F(SqlCTypeMetadataInitializerTest, EveryCTypeGetsItsDefaults)
{
    for (const CDefaultsGolden& golden : C_DEFAULTS_GOLDEN)
    {
        // Adds the C type to each failure message in this iteration; without it a failure would
        // not say which row it came from.
        SCOPED_TRACE(golden.cType);
        SqlCTypeMetadata m;
        SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(golden.cType, m, true);
        ExpectDefaults(golden, m);
    }
}

// Re-typing from any other type gives the same description as a new one.
TEST_F(SqlCTypeMetadataInitializerTest, RetypingGivesTheDefaultsOfTheNewType)
{
    for (const CDefaultsGolden& golden : C_DEFAULTS_GOLDEN)
    {
        SCOPED_TRACE(golden.cType);
        SqlCTypeMetadata m;
        // The earlier type must differ from the new one, or the reset would take the path for an
        // unchanged type. Text serves for all rows except text itself, which starts as binary.
        const short previous = SQL_C_CHAR == golden.cType ? SQL_C_BINARY : SQL_C_CHAR;
        SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(previous, m, true);
        SqlCTypeMetadataInitializer::ResetTypeDefaults(golden.cType, m);
        // Text and binary can be compared in full. A reset keeps their scale, but the earlier
        // type's scale is 0 as well, so it matches the table. SQL_C_SLONG, in contrast, keeps the
        // length and precision of 1 from SQL_C_CHAR where its row says 0.
        if (SQL_C_CHAR == golden.cType || SQL_C_BINARY == golden.cType)
        {
            ExpectDefaults(golden, m);
        }
        else
        {
            // Put-back types keep the previous type's length, precision or
            // scale; compare what the defaults fix.
            EXPECT_EQ(golden.tdwType, m.GetTDWType());
            EXPECT_EQ(golden.flags, FlagsOf(m));
            EXPECT_EQ(golden.fixedOctetLength, m.GetFixedOctetLength());
            EXPECT_EQ(golden.requiresPrecision, m.RequiresPrecision());
        }
    }
}

TEST_F(SqlCTypeMetadataInitializerTest, UnknownCTypesAreRejected)
{
    // These codes lie in gaps of the golden table or just outside its ranges: 100 and 114 enclose
    // the intervals, and -29 is one below the lowest code.
    for (short cType : { 0, 3, 6, 100, 114, -29, -1 })
    {
        SqlCTypeMetadata m;
        const std::optional<ErrorException> error =
            Caught([&] { SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(cType, m, true); });
        // Fatal, because the lines below read the error; the parameter count is asserted for the
        // same reason before it is indexed.
        ASSERT_TRUE(error.has_value()) << cType;
        EXPECT_EQ("InvalidArgumentParam", Utf8(error->GetMessageKeyOrText()));
        ASSERT_EQ(3u, error->GetMessageParams().size());
        EXPECT_EQ("in_sqlCType", Utf8(error->GetMessageParams()[0]));
        EXPECT_EQ("TypedDataWrapper/SqlCTypeMetadataInitializer", Utf8(error->GetMessageParams()[1]));
        // A rejected call does not leave the metadata untouched: the new C type is already stored
        // when the exception is thrown.
        EXPECT_EQ(cType, m.GetCType()) << "the first step has run";
        EXPECT_THROW(SqlCTypeMetadataInitializer::ResetTypeDefaults(cType, m),
                     InvalidArgumentException);
    }
}

// Each flag tells whether a value changed by the caller survives a reset to the same C type. False
// means it returns to the default.
struct CPutBackCase
{
    short cType;
    bool keepsLength;
    bool keepsPrecision;
    bool keepsScale;
};

// Four patterns occur. Text, binary, GUID and floating-point types keep only the scale; the
// numeric type and the intervals keep nothing; dates, times and timestamps keep only the length;
// the rest keep all three. Three intervals stand for the family, one without seconds and two with.
const CPutBackCase C_PUT_BACK_CASES[] = {
    { 1, false, false, true }, { 7, false, false, true }, { 8, false, false, true },
    { -11, false, false, true }, { -2, false, false, true }, { 2, false, false, false },
    { 101, false, false, false }, { 106, false, false, false }, { 113, false, false, false },
    { 4, true, true, true }, { 5, true, true, true }, { 99, true, true, true },
    { -8, true, true, true }, { -7, true, true, true }, { -6, true, true, true },
    { -15, true, true, true }, { -16, true, true, true }, { -17, true, true, true },
    { -18, true, true, true }, { -25, true, true, true }, { -26, true, true, true },
    { -27, true, true, true }, { -28, true, true, true }, { 9, true, false, false },
    { 10, true, false, false }, { 11, true, false, false }, { 91, true, false, false },
    { 92, true, false, false }, { 93, true, false, false },
};

TEST_F(SqlCTypeMetadataInitializerTest, ResetTypeDefaultsPutsBackWhatTheTypeKeeps)
{
    for (const CPutBackCase& c : C_PUT_BACK_CASES)
    {
        SCOPED_TRACE(c.cType);
        SqlCTypeMetadata defaults;
        SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(c.cType, defaults, true);
        // Starts from the defaults and then sets 77, 7 and 3, which equal no default of the listed
        // types, so kept and reset values cannot be confused. Type 2 returns to 38, 38 and 0, type
        // 4 keeps 77, 7 and 3, and type 91 keeps 77 but returns to 0 and 0.
        SqlCTypeMetadata m = defaults;
        m.SetLengthOrIntervalPrecision(77);
        m.SetPrecision(7);
        m.SetScale(3);
        SqlCTypeMetadataInitializer::ResetTypeDefaults(c.cType, m);
        EXPECT_EQ(c.keepsLength ? 77u : defaults.GetLengthOrIntervalPrecision(),
                  m.GetLengthOrIntervalPrecision());
        EXPECT_EQ(c.keepsPrecision ? 7 : defaults.GetPrecision(), m.GetPrecision());
        EXPECT_EQ(c.keepsScale ? 3 : defaults.GetScale(), m.GetScale());
    }
}

TEST_F(SqlCTypeMetadataInitializerTest, SameTypeKeepsEncodingAndFlags)
{
    SqlCTypeMetadata m;
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(SQL_C_CHAR, m, true);
    // A third encoding, different from both that the fixture installs, so it can only be found
    // afterwards if the reset left it alone.
    m.SetEncoding(ENC_CP1252);
    m.SetScale(2);
    m.SetPrecision(9);
    m.SetLengthOrIntervalPrecision(9);
    SqlCTypeMetadataInitializer::ResetTypeDefaults(SQL_C_CHAR, m);
    EXPECT_EQ(ENC_CP1252, m.GetEncoding());
    EXPECT_EQ("character", FlagsOf(m));
    EXPECT_EQ(2, m.GetScale());
    // Precision and length return to 1 while the scale of 2 stays, as the put-back row for type 1
    // says.
    EXPECT_EQ(1, m.GetPrecision());
    EXPECT_EQ(1u, m.GetLengthOrIntervalPrecision());

    // Intervals with seconds take the driver manager's encoding even so.
    SqlCTypeMetadata interval;
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(SQL_C_INTERVAL_SECOND, interval, true);
    interval.SetEncoding(ENC_CP1252);
    SqlCTypeMetadataInitializer::ResetTypeDefaults(SQL_C_INTERVAL_SECOND, interval);
    EXPECT_EQ(ENC_UTF_16LE, interval.GetEncoding());
    // An interval without seconds is the counterpart: it keeps the encoding the caller set.
    SqlCTypeMetadata day;
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(SQL_C_INTERVAL_DAY, day, true);
    day.SetEncoding(ENC_CP1252);
    SqlCTypeMetadataInitializer::ResetTypeDefaults(SQL_C_INTERVAL_DAY, day);
    EXPECT_EQ(ENC_CP1252, day.GetEncoding());
}

// The C buffer sizes agree with the ODBC structures on this platform.
TEST_F(SqlCTypeMetadataInitializerTest, FixedOctetLengthsMatchTheOdbcLayouts)
{
    // The sizes come from the ODBC headers, not from the golden table, so the two confirm each
    // other. SQL_NUMERIC_STRUCT, for instance, is three single bytes and a 16-byte value, which
    // makes the 19 of the table.
    struct Layout { short cType; size_t size; };
    for (const Layout& layout : { Layout{ SQL_C_SLONG, sizeof(SQLINTEGER) },
                                  Layout{ SQL_C_ULONG, sizeof(SQLUINTEGER) },
                                  Layout{ SQL_C_LONG, sizeof(SQLINTEGER) },
                                  Layout{ SQL_C_SSHORT, sizeof(SQLSMALLINT) },
                                  Layout{ SQL_C_SBIGINT, sizeof(SQLBIGINT) },
                                  Layout{ SQL_C_UBIGINT, sizeof(SQLUBIGINT) },
                                  Layout{ SQL_C_FLOAT, sizeof(SQLREAL) },
                                  Layout{ SQL_C_DOUBLE, sizeof(SQLDOUBLE) },
                                  Layout{ SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT) },
                                  Layout{ SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT) },
                                  Layout{ SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT) },
                                  Layout{ SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT) },
                                  Layout{ SQL_C_INTERVAL_DAY_TO_SECOND, sizeof(SQL_INTERVAL_STRUCT) } })
    {
        SqlCTypeMetadata m;
        SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(layout.cType, m, true);
        EXPECT_EQ(layout.size, m.GetFixedOctetLength()) << layout.cType;
    }
    // Checked at compile time. SQLINTEGER stays at four bytes on 64-bit platforms, while the
    // length types grow with the pointer.
    static_assert(sizeof(SQLINTEGER) == 4, "SQL_C_SLONG is 32-bit");
    static_assert(sizeof(SQLLEN) == sizeof(void*) && sizeof(SQLULEN) == sizeof(void*), "lengths are pointer-sized");
}

} // namespace
} // namespace Support
} // namespace Orvex
