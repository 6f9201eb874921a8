// MAX and MIN over typed values, character values and binary values, driven group by group as
// the aggregation operator drives them.

#include "../ETValueTestSupport.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/ETree/Aggregates/ETExtremeCharAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMinAggrFn.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWBufferOwnership.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using Cell = std::optional<std::string>;

// Carries no data: the type alone tells the test that the exception came from the operand and
// passed out of Update unchanged.
struct OperandFailure
{
};

// The operand of an aggregate: the current row's value (bytes, or NULL), delivered whole as a
// value node delivers numbers, datetimes and whole strings; it can be told to fail.
class RowValue : public ETValueExpr
{
public:
    // Takes effect at the next read. The failure flag is separate, so a value can be set while
    // reads are still made to fail.
    void Set(const Cell& value) { m_value = value; }
    void FailReads(bool fails) { m_fails = fails; }

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("RowValue"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("RowValue"); }
    void Open() override { m_isOpen = true; }
    void Close() override { m_isOpen = false; }
    bool IsOpen() override { return m_isOpen; }
    // Copies the whole value on each call and returns false in both the NULL and the value case.
    // The open flag is not consulted, so a read does not depend on Open having been called.
    bool RetrieveData(ETDataRequest& request) override
    {
        // Checked before the request is touched, so a failed read leaves the request's data as it
        // was.
        if (m_fails)
        {
            throw OperandFailure();
        }
        Orvex::Support::SqlData* data = request.GetSqlData();
        if (!m_value)
        {
            data->SetNull(true);
            return false;
        }
        // The length comes first and the buffer pointer is fetched afterwards, so the copy below
        // uses the pointer that is valid for this length.
        data->SetLength(static_cast<unsigned int>(m_value->size()));
        // An empty string is a value, not NULL: its length is zero and there are no bytes to copy.
        if (!m_value->empty())
        {
            std::memcpy(data->GetBuffer(), m_value->data(), m_value->size());
        }
        return false;
    }

private:
    // No content means SQL NULL; a contained empty string means a value of length zero.
    Cell m_value;
    bool m_fails = false;
    bool m_isOpen = false;
};

// The caller owns the result. The aggregates are handed it as a raw pointer, so it has to outlive
// each aggregate built on it. The type factories are set up before the first metadata object is
// requested.
std::unique_ptr<SqlTypeMetadata> MakeType(short sqlType, bool isUnsigned = false)
{
    ETTestSupport::EnsureTypeFactories();
    return std::unique_ptr<SqlTypeMetadata>(Orvex::Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Orvex::Support::TDWBufferOwnership(0)));
}

// Takes the value's in-memory bytes, sizeof(T) of them, which is the form RowValue copies into the
// request. T must therefore be a type that can be rebuilt from its own bytes.
template <typename T>
Cell Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// What the aggregation operator does with one aggregate over one group: Reset as the group starts,
// Update once per row while the operand stands on that row, then the group's result.
std::unique_ptr<ETDataRequest> RunGroup(
    ETAggregateFn& aggregate, RowValue& operand, const std::vector<Cell>& rows, SqlTypeMetadata& type)
{
    // The aggregate must already be open. Starting with Reset lets the same aggregate run several
    // groups in turn, and with no rows it is the only step before the result is read.
    aggregate.Reset();
    for (const Cell& row : rows)
    {
        // The operand must be the very object the aggregate reads from, and the row must be in
        // place before Update, because Update reads it.
        operand.Set(row);
        aggregate.Update();
    }
    std::unique_ptr<ETDataRequest> result(new ETDataRequest(&type, true));
    result->SetMaxSize(-1);
    // One call has to deliver the complete result, even for the values of more than 300 bytes used
    // below; the return value is not looked at.
    aggregate.RetrieveData(*result);
    return result;
}

// MAX and MIN of one group of T values (nullopt: a NULL row); nullopt for a NULL result.
template <typename T>
struct Extremes
{
    std::optional<T> m_max;
    std::optional<T> m_min;
};

// Encodes the rows once, then runs them through a new MAX node and a new MIN node, so neither pass
// sees the other's state. T has to match the SQL type and signedness, because both the rows and
// the result are raw T bytes.
template <typename T>
Extremes<T> TypedExtremes(short sqlType, bool isUnsigned, const std::vector<std::optional<T>>& values)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, isUnsigned);
    std::vector<Cell> rows;
    for (const std::optional<T>& value : values)
    {
        rows.push_back(value ? Bytes(*value) : Cell());
    }
    Extremes<T> out;
    for (const bool isMax : {true, false})
    {
        // The plain pointer is kept because Set exists only on RowValue, while the shared pointer
        // owns the object. It stays valid as long as operand lives, which is to the end of this
        // pass.
        RowValue* scripted = new RowValue();
        SharedPtr<ETValueExpr> operand(scripted);
        std::unique_ptr<ETAggregateFn> aggregate;
        if (isMax)
        {
            aggregate.reset(new ETMaxAggrFn<T>(operand, type.get()));
        }
        else
        {
            aggregate.reset(new ETMinAggrFn<T>(operand, type.get()));
        }
        aggregate->Open();
        std::unique_ptr<ETDataRequest> result =
            RunGroup(*aggregate, *scripted, rows, *type);
        std::optional<T> value;
        // A NULL result has no value to read, so it is tested first and leaves the optional empty.
        if (!result->GetSqlData()->IsNull())
        {
            value = ETTestSupport::HeldValue<T>(*result);
        }
        (isMax ? out.m_max : out.m_min) = value;
    }
    return out;
}

TEST(ETExtremeAggrFnTest, IntegersCompareWithTheirSignedness)
{
    // The same two bytes, 01 and FF, are used in both tiny cases. Read as signed, FF is -1 and
    // becomes MIN; read as unsigned, it is 255 and becomes MAX.
    const auto signedTiny = TypedExtremes<std::int8_t>(SQL_TINYINT, false, {1, -1});
    EXPECT_EQ(-1, *signedTiny.m_min);
    EXPECT_EQ(1, *signedTiny.m_max);
    const auto unsignedTiny = TypedExtremes<std::uint8_t>(SQL_TINYINT, true, {1, 255});
    EXPECT_EQ(255, *unsignedTiny.m_max);
    EXPECT_EQ(1, *unsignedTiny.m_min);
    const auto bits = TypedExtremes<std::uint8_t>(SQL_BIT, false, {0, 1, 0});
    EXPECT_EQ(1, *bits.m_max);
    EXPECT_EQ(0, *bits.m_min);
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // A signed comparison would take the top value for -1 and make it MIN instead of MAX. The NULL
    // row in the middle must not disturb the kept value.
    const auto unsignedBig = TypedExtremes<std::uint64_t>(SQL_BIGINT, true, {top, 0, std::nullopt, 1});
    EXPECT_EQ(top, *unsignedBig.m_max);
    EXPECT_EQ(0u, *unsignedBig.m_min);
    // The reverse check: an unsigned comparison would make -1 the MAX and 0 the MIN.
    const auto signedBig =
        TypedExtremes<std::int64_t>(SQL_BIGINT, false, {std::numeric_limits<std::int64_t>::min(), 0, -1});
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), *signedBig.m_min);
    EXPECT_EQ(0, *signedBig.m_max);
}

TEST(ETExtremeAggrFnTest, AGroupWithoutValuesGivesNullAndOneValueGivesItself)
{
    // The first group never calls Update, the second calls it twice with NULL. Both must end with
    // no kept value.
    for (const auto& values : std::vector<std::vector<std::optional<std::int32_t>>>{{}, {std::nullopt, std::nullopt}})
    {
        const auto extremes = TypedExtremes<std::int32_t>(SQL_INTEGER, false, values);
        EXPECT_FALSE(extremes.m_max.has_value());
        EXPECT_FALSE(extremes.m_min.has_value());
    }
    // The leading NULL must not count as a first value, and the trailing NULL must not erase 42.
    const auto one = TypedExtremes<std::int32_t>(SQL_INTEGER, false, {std::nullopt, 42, std::nullopt});
    EXPECT_EQ(42, *one.m_max);
    EXPECT_EQ(42, *one.m_min);
}

// Runs each case through every order of its rows, since an ordinary less-than is false whenever
// NaN is involved and would make the result depend on which row came first.
template <typename T>
void CheckNaNOrderIndependence(short sqlType)
{
    const T nan = std::numeric_limits<T>::quiet_NaN();
    struct Case
    {
        const char* m_name;
        std::vector<T> m_values;
        // NaN sorts after every number: MAX is NaN once one is met, MIN only when all are.
        bool m_maxIsNaN;
        // NaN here marks the case whose MIN is itself NaN, and selects the isnan check below.
        T m_min;
    };
    const std::vector<Case> cases = {
        {"NaN between numbers", {T(1.0), nan, T(0.5)}, true, T(0.5)},
        {"NaN and two numbers", {T(1.0), T(2.0), nan}, true, T(1.0)},
        {"only NaN", {nan, nan}, true, nan},
        {"NaN below negative infinity never", {-std::numeric_limits<T>::infinity(), nan}, true,
            -std::numeric_limits<T>::infinity()},
    };
    for (const Case& c : cases)
    {
        // Indexes are permuted rather than the values, because next_permutation needs a proper
        // ordering and NaN has none under less-than. Starting from ascending indexes, the loop
        // visits all orders: two for two rows, six for three.
        std::vector<std::size_t> order(c.m_values.size());
        for (std::size_t index = 0; index < order.size(); ++index)
        {
            order[index] = index;
        }
        do
        {
            std::vector<std::optional<T>> values;
            for (const std::size_t index : order)
            {
                values.push_back(c.m_values[index]);
            }
            const Extremes<T> extremes = TypedExtremes<T>(sqlType, false, values);
            EXPECT_EQ(c.m_maxIsNaN, std::isnan(*extremes.m_max)) << c.m_name;
            // NaN is unequal even to itself, so an equality check could not pass for this case.
            if (std::isnan(c.m_min))
            {
                EXPECT_TRUE(std::isnan(*extremes.m_min)) << c.m_name;
            }
            else
            {
                EXPECT_EQ(c.m_min, *extremes.m_min) << c.m_name;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(ETExtremeAggrFnTest, NaNSortsAfterEveryNumberWhateverTheRowOrder)
{
    CheckNaNOrderIndependence<double>(SQL_DOUBLE);
    CheckNaNOrderIndependence<float>(SQL_REAL);
}

TEST(ETExtremeAggrFnTest, TheLaterOfEqualValuesIsKept)
{
    // Negative and positive zero compare equal, so only the sign bit shows which row was kept.
    // With the positive zero last, both MAX and MIN must end up positive; the second group is the
    // mirror image.
    const auto positiveLast = TypedExtremes<double>(SQL_DOUBLE, false, {-0.0, 0.0});
    EXPECT_FALSE(std::signbit(*positiveLast.m_max));
    EXPECT_FALSE(std::signbit(*positiveLast.m_min));
    const auto negativeLast = TypedExtremes<double>(SQL_DOUBLE, false, {0.0, -0.0});
    EXPECT_TRUE(std::signbit(*negativeLast.m_max));
    EXPECT_TRUE(std::signbit(*negativeLast.m_min));
}

TEST(ETExtremeAggrFnTest, ExactNumericsDatetimesAndIntervalsUseTheirOwnOrder)
{
    using Orvex::Support::TDWExactNumericType;
    // The values have two, zero and three decimals, so they must be compared as numbers across
    // different scales.
    const auto exact = TypedExtremes<TDWExactNumericType>(SQL_DECIMAL, false,
        {TDWExactNumericType("1.50", true), TDWExactNumericType("-2", true), std::nullopt,
            TDWExactNumericType("10.001", true)});
    EXPECT_EQ("10.001", exact.m_max->ToString(true));
    EXPECT_EQ("-2", exact.m_min->ToString(true));

    using Orvex::Support::TDWTimestamp;
    // These two differ only in the fraction, 5 against 6, so the comparison has to reach the last
    // field. The 1999 value has a later month and day than both, so the year must be weighed
    // before them.
    const TDWTimestamp early(2024, 2, 29, 23, 59, 59, 5);
    const TDWTimestamp late(2024, 2, 29, 23, 59, 59, 6);
    const TDWTimestamp earliest(1999, 12, 31, 0, 0, 0, 0);
    const auto stamps = TypedExtremes<TDWTimestamp>(SQL_TYPE_TIMESTAMP, false, {late, earliest, early});
    EXPECT_EQ(6u, stamps.m_max->m_fraction);
    EXPECT_EQ(1999, stamps.m_min->m_year);

    // A negative zero interval lies below the positive zero, in either row order.
    using Orvex::Support::TDWDaySecondInterval;
    TDWDaySecondInterval negativeZero;
    negativeZero.IsNegative = true;
    const TDWDaySecondInterval zero;
    // If the two zeros counted as equal, the later row would win both aggregates and MAX and MIN
    // would share one sign, failing one of the checks in either order.
    for (const auto& values : std::vector<std::vector<std::optional<TDWDaySecondInterval>>>{
             {negativeZero, zero}, {zero, negativeZero}})
    {
        const auto intervals = TypedExtremes<TDWDaySecondInterval>(SQL_INTERVAL_DAY_TO_SECOND, false, values);
        EXPECT_FALSE(intervals.m_max->IsNegative);
        EXPECT_TRUE(intervals.m_min->IsNegative);
    }

    // Between two negative intervals the larger magnitude is the smaller value.
    TDWDaySecondInterval minusFive;
    // Day holds the magnitude and IsNegative the sign, so this is minus five days, and the checks
    // below look for 5 and not -5.
    minusFive.Day = 5;
    minusFive.IsNegative = true;
    TDWDaySecondInterval minusThree;
    minusThree.Day = 3;
    minusThree.IsNegative = true;
    const auto negatives =
        TypedExtremes<TDWDaySecondInterval>(SQL_INTERVAL_DAY_TO_SECOND, false, {minusThree, minusFive});
    EXPECT_EQ(3u, negatives.m_max->Day);
    EXPECT_EQ(5u, negatives.m_min->Day);
}

TEST(ETExtremeAggrFnTest, TheResultStaysUntilTheGroupChanges)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    RowValue* scripted = new RowValue();
    SharedPtr<ETValueExpr> operand(scripted);
    ETMaxAggrFn<std::int32_t> max(operand, type.get());
    max.Open();
    // RunGroup has already read the result once; the second read into the same request shows that
    // reading does not use up the kept value.
    std::unique_ptr<ETDataRequest> result = RunGroup(max, *scripted, {Bytes<std::int32_t>(7), Bytes<std::int32_t>(3)}, *type);
    max.RetrieveData(*result);
    EXPECT_EQ(7, ETTestSupport::HeldValue<std::int32_t>(*result));

    // An operand that fails leaves the kept value as it was.
    scripted->Set(Bytes<std::int32_t>(100));
    // The pending row is 100, larger than the kept 7, so a partly applied Update would show up in
    // the next result.
    scripted->FailReads(true);
    EXPECT_THROW(max.Update(), OperandFailure);
    scripted->FailReads(false);
    max.RetrieveData(*result);
    EXPECT_EQ(7, ETTestSupport::HeldValue<std::int32_t>(*result));

    // Reset, and Close with Open, start an empty group.
    max.Reset();
    // The NULL flag is cleared beforehand, so a NULL seen afterwards must have been set by
    // RetrieveData and not left over from earlier.
    result->GetSqlData()->SetNull(false);
    max.RetrieveData(*result);
    EXPECT_TRUE(result->GetSqlData()->IsNull());
    // Gives the aggregate a value to lose; without it, the NULL after Close and Open could simply
    // be the effect of the Reset above.
    RunGroup(max, *scripted, {Bytes<std::int32_t>(1)}, *type);
    max.Close();
    max.Open();
    result->GetSqlData()->SetNull(false);
    max.RetrieveData(*result);
    EXPECT_TRUE(result->GetSqlData()->IsNull());
}

// MAX and MIN of one group of byte values through the given node maker.
template <typename Make>
std::pair<std::string, std::string> ByteExtremes(short sqlType, const std::vector<Cell>& rows, Make&& make)
{
    // One type object serves both passes, so whatever the maker changes on it is still in place
    // for the second call.
    std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType);
    // Slot 0 holds MAX and slot 1 holds MIN, which become first and second of the returned pair.
    std::string shown[2];
    for (const bool isMax : {true, false})
    {
        RowValue* scripted = new RowValue();
        // The shared pointer passed here is a temporary, yet the operand is used again below. The
        // maker must therefore hand it to an aggregate that keeps it alive.
        std::unique_ptr<ETAggregateFn> aggregate = make(SharedPtr<ETValueExpr>(scripted), type.get(), isMax);
        aggregate->Open();
        // The result is compared as a string in which a NULL result reads as the text NULL; a row
        // holding those four letters would look the same.
        shown[isMax ? 0 : 1] = ETTestSupport::Shown(*RunGroup(*aggregate, *scripted, rows, *type));
    }
    return {shown[0], shown[1]};
}

// The factory is a local that ends with this call, so an aggregate may use it only while being
// constructed. A collator that cannot be made therefore shows up here and not at the first Update.
std::unique_ptr<ETAggregateFn> MakeCharExtreme(
    SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, bool isMax, const Orvex::DSI::DSIColumnMetadata& column)
{
    DSIExtCollatorFactory factory;
    if (isMax)
    {
        return std::unique_ptr<ETAggregateFn>(new ETExtremeCharAggrFn<ETMaxCharFunctor>(operand, type, column, &factory));
    }
    return std::unique_ptr<ETAggregateFn>(new ETExtremeCharAggrFn<ETMinCharFunctor>(operand, type, column, &factory));
}

// The rows of one group with the expected results as strings; for a group without values both
// expectations are the text NULL.
struct CharCase
{
    const char* m_name;
    std::vector<Cell> m_rows;
    std::string m_max;
    std::string m_min;
};

void CheckCharCases(const Orvex::DSI::DSIColumnMetadata& column, const std::vector<CharCase>& cases)
{
    for (const CharCase& c : cases)
    {
        const auto extremes = ByteExtremes(SQL_VARCHAR, c.m_rows,
            [&](SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, bool isMax) {
                return MakeCharExtreme(operand, type, isMax, column);
            });
        EXPECT_EQ(c.m_max, extremes.first) << c.m_name;
        EXPECT_EQ(c.m_min, extremes.second) << c.m_name;
    }
}

TEST(ETExtremeCharAggrFnTest, TheByteCollatorOrdersUnsignedBytesPrefixFirst)
{
    // 301 bytes long. It sorts below "n" on its first byte, so in the first long case MAX must
    // replace it with a single byte and report length 1.
    const std::string longValue = std::string(300, 'm') + "z";
    // For the case above 127, the first byte C3 is 195 and z is 122; compared as signed
    // characters, C3 would be negative and the two results would swap.
    CheckCharCases(Orvex::DSI::DSIColumnMetadata(), {
        {"a prefix first", {"ab", "abc"}, "abc", "ab"},
        {"trailing spaces count", {"a", "a "}, "a ", "a"},
        {"the empty string is a value", {"", "a", Cell()}, "a", ""},
        {"no values", {Cell(), Cell()}, "NULL", "NULL"},
        {"bytes above 127 after ASCII", {"\xC3\xA9", "z"}, "\xC3\xA9", "z"},
        // A kept value past the first buffer comes back whole, a later shorter one with its length.
        {"a long value, then a short one", {longValue, "a", "n"}, "n", "a"},
        {"a long value kept", {"a", longValue, "m"}, longValue, "a"},
    });
}

// Unlike the typed aggregates, which keep the later of equal values, the character ones replace
// the kept value only for a strictly better one. With "abc" then "ABC", both MAX and MIN return
// "abc".
TEST(ETExtremeCharAggrFnTest, ACaseInsensitiveCollationKeepsTheEarliestOfEqualValues)
{
    Orvex::DSI::DSIColumnMetadata column;
    column.m_collatingSequence.m_collatorKind = 1;
    column.m_collatingSequence.m_isCaseSensitive = false;
    // Byte order would give different answers: among B, a and C it would make "a" the MAX and "B"
    // the MIN, and it would place "A " below "a".
    CheckCharCases(column, {
        {"lower case first", {"abc", "ABC"}, "abc", "abc"},
        {"upper case first", {"ABC", "abc"}, "ABC", "ABC"},
        {"case does not order", {"B", "a", "C"}, "C", "a"},
        {"trailing spaces count", {"a", "A "}, "A ", "a"},
    });
}

// The bytes of a wide value, little-endian code units.
std::string Wide(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text)
    {
        // The low byte goes first whatever the machine's own byte order, so "A" becomes 41 00 and
        // U+00E4 becomes E4 00.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(ETExtremeCharAggrFnTest, WideValuesAreReadInTheirOwnEncoding)
{
    // A wide type whose values are UTF-16LE: the collator must read code units, not bytes.
    Orvex::DSI::DSIColumnMetadata column;
    column.m_collatingSequence.m_collatorKind = 1;
    column.m_collatingSequence.m_isCaseSensitive = false;
    // In the second case plain code unit order would put B, 0042, below U+00E4. The collator
    // places the marked letter with the a's, so B is the MAX.
    const std::vector<CharCase> cases = {
        {"the earliest of equal values", {Wide(u"ABC"), Wide(u"abc")}, Wide(u"ABC"), Wide(u"ABC")},
        {"a letter with a mark before the next letter", {Wide(u"\u00E4"), Wide(u"B")}, Wide(u"B"), Wide(u"\u00E4")},
        {"trailing spaces count", {Wide(u"a"), Wide(u"A ")}, Wide(u"A "), Wide(u"a")},
    };
    for (const CharCase& c : cases)
    {
        const auto extremes = ByteExtremes(SQL_WVARCHAR, c.m_rows,
            [&](SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, bool isMax) {
                // The encoding must be set before the node is built, because the collator is made
                // during construction.
                type->SetEncoding(Orvex::Support::ENC_UTF_16LE);
                return MakeCharExtreme(operand, type, isMax, column);
            });
        EXPECT_EQ(c.m_max, extremes.first) << c.m_name;
        EXPECT_EQ(c.m_min, extremes.second) << c.m_name;
    }
}

TEST(ETExtremeCharAggrFnTest, ACollatorThatCannotBeMadeFailsTheConstruction)
{
    Orvex::DSI::DSIColumnMetadata column;
    column.m_collatingSequence.m_collatorKind = 1;
    // A language name of 300 letters that no collator can be created for, while the rest of the
    // column description matches the kind used above.
    column.m_collatingSequence.m_language = std::string(300, 'q');
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    // A plain try block is used because the error's message key is checked as well as its type.
    // The failure line is reached only if construction succeeds.
    try
    {
        MakeCharExtreme(SharedPtr<ETValueExpr>(new RowValue()), type.get(), true, column);
        ADD_FAILURE() << "no error";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("CannotCreateCollator", e.GetMessageKeyOrText().GetAsUTF8());
    }
}

TEST(ETExtremeCharAggrFnTest, BinaryValuesAreKeptWholeInByteOrder)
{
    // Values built on this differ only at byte 301, so a comparison or a kept copy that stops
    // early would not tell them apart.
    const std::string shared(300, '\x01');
    struct Case
    {
        const char* m_name;
        short m_type;
        std::vector<Cell> m_rows;
        std::string m_max;
        std::string m_min;
    };
    // Strings containing zero bytes are given an explicit length, since a literal alone would end
    // at the first zero. In the last case both values begin with 00, so a comparison stopping
    // there would call them equal instead of ordering 01 before 02.
    const std::vector<Case> cases = {
        {"a prefix first", SQL_VARBINARY, {std::string("\x01\xFF", 2), std::string("\x01\xFF\x00", 3)},
            std::string("\x01\xFF\x00", 3), std::string("\x01\xFF", 2)},
        {"unsigned bytes", SQL_BINARY, {std::string("\x7F"), std::string("\x80")}, "\x80", "\x7F"},
        {"values past their first byte", SQL_VARBINARY, {shared + "\x02", shared + "\x03", shared + "\x01"},
            shared + "\x03", shared + "\x01"},
        {"zero bytes inside", SQL_BINARY, {std::string("\x00\x02", 2), std::string("\x00\x01", 2)},
            std::string("\x00\x02", 2), std::string("\x00\x01", 2)},
    };
    for (const Case& c : cases)
    {
        // Binary nodes are built from the operand and type alone, with no column description or
        // collator factory, and still order by unsigned bytes: 80 is above 7F.
        const auto extremes = ByteExtremes(c.m_type, c.m_rows, [](SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, bool isMax) {
            return isMax ? std::unique_ptr<ETAggregateFn>(new ETExtremeCharAggrFn<ETMaxCharFunctor>(operand, type))
                         : std::unique_ptr<ETAggregateFn>(new ETExtremeCharAggrFn<ETMinCharFunctor>(operand, type));
        });
        EXPECT_EQ(c.m_max, extremes.first) << c.m_name;
        EXPECT_EQ(c.m_min, extremes.second) << c.m_name;
    }
}

} // namespace
