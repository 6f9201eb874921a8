/*
 * Checks the integer converters that need both a lower and an upper range check, driven by a
 * compile-time table of source and target widths. For each row, values at and just beyond the
 * target's limits pass through one converter in three directions, and a null source follows.
 * Targets are filled with known contents beforehand, so that a refused value can be shown to leave
 * them alone. A last test checks that the table itself is consistent.
 */
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvtMembers.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;

using NumToNumRangeCvtTest = ConversionTest::ConversionFixture;

// A C integer type of each width that SqlCData accepts.
short CTypeOfWidth(std::size_t bytes)
{
    // Codes are chosen by width alone, so an unsigned target is bound under the signed code of its
    // size and read back as T.
    return (1 == bytes) ? SQL_C_STINYINT : (2 == bytes) ? SQL_C_SSHORT : (4 == bytes) ? SQL_C_SLONG : SQL_C_SBIGINT;
}

template <std::size_t Row>
void CheckRow()
{
    using Cvt = NumToNumRangeCvtMember<Row>;
    using S = typename RangeCvtInteger<NUM_TO_NUM_RANGE_CVT_ROWS[Row].SourceBytes, true>::Type;
    using T = typename RangeCvtInteger<NUM_TO_NUM_RANGE_CVT_ROWS[Row].TargetBytes, NUM_TO_NUM_RANGE_CVT_ROWS[Row].TargetSigned>::Type;
    // The source is signed and wider than the target, so both limits, and the values one step
    // outside them, are representable in S. For short to unsigned char the probes include -1, 0,
    // 255 and 256, and the doubled one is 512, whose low byte is 0.
    const S minimum = static_cast<S>(std::numeric_limits<T>::min());
    const S maximum = static_cast<S>(std::numeric_limits<T>::max());
    struct Probe
    {
        S value;
        const char* result;
    };
    const Probe probes[] = {
        {std::numeric_limits<S>::min(), "NumericValOutOfRange/1"},
        {static_cast<S>(minimum - 1), "NumericValOutOfRange/1"},
        {minimum, "ok"},
        {0, "ok"},
        {maximum, "ok"},
        {static_cast<S>(maximum + 1), "NumericValOutOfRange/0"},
        {std::numeric_limits<S>::max(), "NumericValOutOfRange/0"},
        // A wide value whose low half alone would fit.
        {static_cast<S>(static_cast<S>(maximum + 1) * 2), "NumericValOutOfRange/0"},
    };
    const std::string row = "row " + std::to_string(Row);
    Cvt converter;
    for (const Probe& probe : probes)
    {
        const std::string name = row + " value " + std::to_string(static_cast<long long>(probe.value));
        // None of the probes equals 42, so a changed target cannot be mistaken for an untouched
        // one.
        const T old = static_cast<T>(42);
        const bool fits = (0 == std::strcmp("ok", probe.result));

        SqlFixedLengthType<S> sqlSource(nullptr);
        *static_cast<S*>(sqlSource.GetBuffer()) = probe.value;
        SqlFixedLengthType<T> sqlTarget(nullptr);
        *static_cast<T*>(sqlTarget.GetBuffer()) = old;
        // Clearing the length first proves that the converter sets it, on refusal as well as on
        // success.
        sqlTarget.SetConvertedLength(0);
        // The cast to one interface selects the direction of the conversion.
        EXPECT_EQ(probe.result, Describe(Result(static_cast<ISqlToSqlConverter&>(converter).Convert(sqlSource, sqlTarget)))) << name;
        EXPECT_EQ(fits ? static_cast<T>(probe.value) : old, *static_cast<T*>(sqlTarget.GetBuffer())) << name;
        EXPECT_EQ(sizeof(T), sqlTarget.GetConvertedLength()) << name;

        // The value belongs at offset 3, the bind offset. For a two-byte target it fills bytes 3
        // and 4, and byte 5 must keep its fill.
        unsigned char buffer[16];
        std::memset(buffer, 0x5A, sizeof(buffer));
        SqlCData cTarget(CTypeOfWidth(sizeof(T)));
        cTarget.SetDataBuffer(buffer);
        cTarget.SetBindOffset(3);
        EXPECT_EQ(probe.result, Describe(Result(static_cast<ISqlToCConverter&>(converter).Convert(sqlSource, cTarget)))) << name;
        EXPECT_EQ(sizeof(T), cTarget.GetConvertedLength()) << name;
        if (fits)
        {
            EXPECT_EQ(static_cast<T>(probe.value), ReadValue<T>(cTarget)) << name;
        }
        EXPECT_EQ(0x5A, buffer[3 + sizeof(T)]) << name << ": nothing past the value";

        // The SQL target still holds the outcome of the first direction, so it is put back to 42
        // before being used again.
        S parameter = probe.value;
        SqlCData cSource(CTypeOfWidth(sizeof(S)));
        cSource.SetDataBuffer(&parameter);
        *static_cast<T*>(sqlTarget.GetBuffer()) = old;
        EXPECT_EQ(probe.result, Describe(Result(static_cast<ICToSqlConverter&>(converter).Convert(cSource, sqlTarget)))) << name;
        EXPECT_EQ(fits ? static_cast<T>(probe.value) : old, *static_cast<T*>(sqlTarget.GetBuffer())) << name;
    }

    SqlFixedLengthType<S> nullSource(nullptr);
    nullSource.SetNull(true);
    SqlCData cTarget(CTypeOfWidth(sizeof(T)));
    // No data buffer is bound here, so the null path has to finish without one. It sets the flag
    // and leaves the length at 99.
    cTarget.SetConvertedLength(99);
    EXPECT_EQ(nullptr, Result(static_cast<ISqlToCConverter&>(converter).Convert(nullSource, cTarget))) << row;
    EXPECT_TRUE(cTarget.IsNull()) << row;
    EXPECT_EQ(99u, cTarget.GetConvertedLength()) << row;
}

// The row is a template argument, which a runtime loop could not supply, so the index sequence is
// expanded into one call per row.
template <std::size_t... Rows>
void CheckRows(std::index_sequence<Rows...>)
{
    (CheckRow<Rows>(), ...);
}

TEST_F(NumToNumRangeCvtTest, EveryMemberAtBothEndsOfItsTargetInEveryDirection)
{
    CheckRows(std::make_index_sequence<NUM_TO_NUM_RANGE_CVT_ROW_COUNT>());
}

TEST_F(NumToNumRangeCvtTest, TheRowsNameTheCellsOfTheirWidths)
{
    static_assert(12 == NUM_TO_NUM_RANGE_CVT_ROW_COUNT, "one row per pair of widths");
    static_assert(sizeof(SQLINTEGER) == 4, "SQL_C_SLONG holds 32 bits");
    for (const NumToNumRangeCvtRow& row : NUM_TO_NUM_RANGE_CVT_ROWS)
    {
        EXPECT_EQ(row.SqlToCSource, row.SqlToSqlSource);
        EXPECT_EQ(row.CToSqlTarget, row.SqlToSqlTarget);
        // CheckRow depends on this: with equal widths, stepping one past the target's limit could
        // leave the range of the source.
        EXPECT_GT(row.SourceBytes, row.TargetBytes);
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
