/*
 * Tests the description objects once they are filled: the sizes they report, the values their
 * setters refuse and what an assignment carries over. Column and display size depend on the type,
 * the stored precisions and the length argument, so the tests set the precisions first and ask for
 * sizes afterwards. Range checks depend on the type family and come in two stages, some in the
 * setters and others only in CheckValidity. C type descriptions are included where their checks
 * differ from the SQL ones.
 */
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ExpectSupportError;
using TypedDataTest::Utf8;

class SqlTypeMetadataTest : public ::testing::Test
{
protected:
    // Create goes through the factory singleton, so it has to exist before the first test.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // Passes false for the sign, which matters for SQL_INTEGER: the signed form displays in 11
    // characters and the unsigned one in 10.
    static std::unique_ptr<SqlTypeMetadata> Create(short code)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                code, false, TDW_BUFFER_OWNED));
    }
};

struct SizeCase
{
    short code;
    // Applied only to interval types; rows of other types hold 0.
    SQLULEN leadingPrecision;
    // Fraction digits for time, timestamp and interval types, but the total number of digits for
    // DECIMAL.
    short precision;
    unsigned int columnSize;
    unsigned int displaySize;
};

// Column and display size formulas, with the length argument 10.
const SizeCase SIZE_CASES[] = {
    { SQL_TYPE_TIMESTAMP, 0, 9, 29, 29 },
    { SQL_TYPE_TIMESTAMP, 0, 0, 19, 19 },
    { SQL_TIMESTAMP, 0, 3, 23, 23 },
    { SQL_TYPE_TIME, 0, 0, 8, 8 },
    { SQL_TYPE_TIME, 0, 3, 12, 12 },
    { SQL_DECIMAL, 0, 20, 20, 22 },
    { SQL_VARCHAR, 0, 1, 10, 10 },
    { SQL_WVARCHAR, 0, 0, 10, 10 },
    { SQL_VARBINARY, 0, 1, 10, 20 },
    { SQL_INTERVAL_YEAR, 5, 0, 5, 6 },
    { SQL_INTERVAL_MINUTE, 9, 0, 9, 10 },
    { SQL_INTERVAL_SECOND, 4, 2, 7, 8 },
    { SQL_INTERVAL_YEAR_TO_MONTH, 4, 0, 7, 8 },
    { SQL_INTERVAL_DAY_TO_HOUR, 2, 0, 5, 6 },
    { SQL_INTERVAL_HOUR_TO_MINUTE, 3, 0, 6, 7 },
    { SQL_INTERVAL_DAY_TO_MINUTE, 2, 0, 8, 9 },
    { SQL_INTERVAL_DAY_TO_SECOND, 2, 6, 18, 19 },
    { SQL_INTERVAL_HOUR_TO_SECOND, 2, 6, 15, 16 },
    { SQL_INTERVAL_MINUTE_TO_SECOND, 3, 1, 8, 9 },
    { SQL_INTEGER, 0, 10, 10, 11 },
};

// A fraction adds its digits and one for the point: a timestamp takes 19 at precision 0 and 19 + 1
// + 9 = 29 at precision 9. An interval adds 3 for each field after the leading one, so
// MINUTE_TO_SECOND with leading precision 3 and one fraction digit takes 3 + 3 + 1 + 1 = 8, and 9
// to display.
TEST_F(SqlTypeMetadataTest, ColumnAndDisplaySizes)
{
    for (const SizeCase& c : SIZE_CASES)
    {
        SCOPED_TRACE(c.code);
        std::unique_ptr<SqlTypeMetadata> m = Create(c.code);
        // For other types the same setter stores a plain length, and their rows have none to
        // offer.
        if (m->IsIntervalType())
        {
            m->SetLengthOrIntervalPrecision(c.leadingPrecision);
        }
        m->SetPrecision(c.precision);
        EXPECT_EQ(c.columnSize, m->GetColumnSize(10));
        EXPECT_EQ(c.displaySize, m->GetDisplaySize(10));
    }
}

// A type carrying the interval flag under an SQL code that is no interval
// falls back to the stored sizes.
TEST_F(SqlTypeMetadataTest, IntervalFlagWithoutIntervalCodeUsesStoredSizes)
{
    std::unique_ptr<SqlTypeMetadata> m = Create(SQL_INTERVAL_DAY);
    // Changes the code alone. The interval flag set at creation stays, which produces the mismatch
    // under test.
    m->SetSqlType(SQL_INTEGER);
    m->SetColumnSize(42);
    m->SetDisplaySize(43);
    EXPECT_EQ(42u, m->GetColumnSize(10));
    EXPECT_EQ(43u, m->GetDisplaySize(10));
}

TEST_F(SqlTypeMetadataTest, PrecisionChecksByTypeFamily)
{
    std::unique_ptr<SqlTypeMetadata> timestamp = Create(SQL_TYPE_TIMESTAMP);
    ExpectSupportError(Caught([&] { timestamp->SetPrecision(10); }), "MaxPrecisionExceeded",
                       { "10", "9" });
    // The check above covers key and parameters; this one pins the exception class, on which a
    // catch clause depends.
    EXPECT_THROW(timestamp->SetPrecision(10), BadPrecisionException);
    ExpectSupportError(Caught([&] { timestamp->SetPrecision(-1); }), "PrecLessThanZero", {});
    EXPECT_EQ(6, timestamp->GetPrecision()) << "a refused value is not stored";
    timestamp->SetPrecision(9);
    EXPECT_EQ(9, timestamp->GetPrecision());

    std::unique_ptr<SqlTypeMetadata> interval = Create(SQL_INTERVAL_DAY_TO_SECOND);
    ExpectSupportError(Caught([&] { interval->SetPrecision(10); }), "MaxPrecisionExceeded",
                       { "10", "9" });
    ExpectSupportError(Caught([&] { interval->SetPrecision(-1); }), "PrecLessThanZero", {});
    // The leading precision has a setter of its own with the same upper limit of 9. After the
    // refused 10 the default of 2 must still be there.
    ExpectSupportError(Caught([&] { interval->SetLengthOrIntervalPrecision(10); }),
                       "MaxPrecisionExceeded", { "10", "9" });
    EXPECT_EQ(2u, interval->GetLengthOrIntervalPrecision());
    // The refused value is reported as the unsigned number it is.
    ExpectSupportError(Caught([&] { interval->SetLengthOrIntervalPrecision(~SQLULEN(0)); }),
                       "MaxPrecisionExceeded", { std::to_string(~SQLULEN(0)), "9" });
    interval->SetLengthOrIntervalPrecision(9);
    EXPECT_EQ(9u, interval->GetLengthOrIntervalPrecision());

    std::unique_ptr<SqlTypeMetadata> decimal = Create(SQL_DECIMAL);
    // DECIMAL ties its octet length to the precision, 20 + 2 = 22. The refused -1 must leave it at
    // 22, so the check has to come before the update.
    decimal->SetPrecision(20);
    EXPECT_EQ(22u, decimal->GetOctetLength());
    ExpectSupportError(Caught([&] { decimal->SetPrecision(-1); }), "PrecLessThanZero", {});
    EXPECT_EQ(22u, decimal->GetOctetLength());

    std::unique_ptr<SqlTypeMetadata> varchar = Create(SQL_VARCHAR);
    // VARCHAR has no such limits: -1 and a length of 1000000, both refused for an interval, are
    // stored as given.
    varchar->SetPrecision(-1);
    EXPECT_EQ(-1, varchar->GetPrecision());
    varchar->SetLengthOrIntervalPrecision(1000000);
    EXPECT_EQ(1000000u, varchar->GetLengthOrIntervalPrecision());
}

TEST_F(SqlTypeMetadataTest, ValidityIsCheckedForExactNumericsOnly)
{
    std::unique_ptr<SqlTypeMetadata> decimal = Create(SQL_DECIMAL);
    // The setter stores a negative scale and the error appears only in CheckValidity, whereas a
    // negative precision is already refused by the setter of a DECIMAL.
    decimal->SetScale(-1);
    ExpectSupportError(Caught([&] { decimal->CheckValidity(); }), "ScaleLessThanZero", {});
    EXPECT_THROW(decimal->CheckValidity(), BadScaleException);

    std::unique_ptr<SqlTypeMetadata> varchar = Create(SQL_VARCHAR);
    varchar->SetScale(-1);
    varchar->SetPrecision(-1);
    EXPECT_NO_THROW(varchar->CheckValidity());

    SqlCTypeMetadata numeric;
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(SQL_C_NUMERIC, numeric, true);
    // The C numeric type allows a negative scale. Its precision setter lets -1 through, unlike
    // that of the SQL DECIMAL, so CheckValidity is where the value is caught.
    numeric.SetScale(-3);
    EXPECT_NO_THROW(numeric.CheckValidity());
    numeric.SetPrecision(-1);
    ExpectSupportError(Caught([&] { numeric.CheckValidity(); }), "PrecLessThanZero", {});

    SqlCTypeMetadata slong;
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(SQL_C_SLONG, slong, true);
    slong.SetPrecision(-1);
    EXPECT_NO_THROW(slong.CheckValidity());
}

TEST_F(SqlTypeMetadataTest, AssignmentCopiesEveryField)
{
    std::unique_ptr<SqlTypeMetadata> time = Create(SQL_TYPE_TIME);
    time->SetPrecision(3);
    time->SetBufferOwnership(TDW_BUFFER_ATTACHED);
    // The target starts as another type, so anything left over from INTEGER, such as its flag,
    // would be noticed.
    std::unique_ptr<SqlTypeMetadata> integer = Create(SQL_INTEGER);
    *integer = *time;
    EXPECT_EQ(TDW_SQL_TYPE_TIME, integer->GetTDWType());
    EXPECT_TRUE(integer->IsTimeType());
    EXPECT_FALSE(integer->IsIntegerType());
    EXPECT_EQ("SQL_TYPE_TIME", Utf8(integer->GetTypeName()));
    EXPECT_EQ("TYPE_TIME", Utf8(integer->GetLocalTypeName()));
    EXPECT_EQ("'", Utf8(integer->GetLiteralPrefix()));
    // The precision of 3 was copied as well: 8 + 1 + 3 = 12, where a default time gives 8.
    EXPECT_EQ(12u, integer->GetColumnSize(0));
    EXPECT_EQ(TDW_BUFFER_ATTACHED, integer->GetBufferOwnership());
    EXPECT_TRUE(integer->HasPrecision());
    EXPECT_EQ(SQL_DATETIME, integer->GetVerboseType());
    time->SetTypeName(orvex_wstring(L"changed"));
    EXPECT_EQ("SQL_TYPE_TIME", Utf8(integer->GetTypeName())) << "strings are copied by value";
}

TEST_F(SqlTypeMetadataTest, DefaultConstructionLeavesEmptyDescription)
{
    // Built without the factory, so the encoding is the ANSI default and not a database encoding.
    // The strings are empty but not null.
    SqlTypeMetadata m;
    EXPECT_EQ(0, m.GetSqlType());
    EXPECT_EQ(0u, m.GetOctetLength());
    EXPECT_EQ(ENC_DEFAULT_ANSI, m.GetEncoding());
    EXPECT_FALSE(m.HasPrecision());
    EXPECT_FALSE(m.GetTypeName().IsNull());
    EXPECT_EQ("", Utf8(m.GetTypeName()));
    EXPECT_EQ("", TypedDataTest::FlagsOf(m));
}

} // namespace
} // namespace Support
} // namespace Orvex
