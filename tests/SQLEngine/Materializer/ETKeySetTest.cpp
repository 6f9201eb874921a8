/*
 * Checks how single cells and whole rows are ordered for sorting. The cell tests get a comparator
 * from the type table, or construct a binary or character one directly, and pass it raw bytes with
 * lengths; the answer is -1, 0 or 1. The row tests append rows to a swap-managed store, build an
 * ETKeySet from column, direction and null collation, and let ETRowComparator compare row offsets.
 * Rows must be added first, because both comparator bases are set to the buffer of the block that
 * the last Add recorded.
 */
#include "SortTestHelpers.h"

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/Materializer/ETBinaryCellComparator.h"
#include "SQLEngine/Materializer/ETCellComparatorTable.h"
#include "SQLEngine/Materializer/ETCellComparatorT.h"
#include "SQLEngine/Materializer/ETCharCellComparator.h"
#include "SQLEngine/Materializer/ETTrimCharCellComparator.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::RowBlock;
using Orvex::DSI::SwapManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::SqlTypeMetadata;

namespace {

std::unique_ptr<SqlTypeMetadata> TypeOf(short sqlType, bool isUnsigned = false)
{
    // The type singletons have to exist before the factory is asked for metadata.
    Orvex::DSI::Test::EnsureTypeSingletons();
    return std::unique_ptr<SqlTypeMetadata>(Orvex::Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Orvex::Support::TDWBufferOwnership(0)));
}

// The metadata is destroyed on return, so it serves to choose the comparator and must not be
// needed by it afterwards. The character flag is an output that these tests do not look at.
std::unique_ptr<ICellComparator> ComparatorOf(short sqlType, bool isUnsigned = false)
{
    std::unique_ptr<SqlTypeMetadata> type = TypeOf(sqlType, isUnsigned);
    bool isCharacter = false;
    return std::unique_ptr<ICellComparator>(
        ETCellComparatorTable::MakeNonCharacterComparator(type.get(), isCharacter, "test", 1));
}

// Hands over the object's own bytes and size, the form in which a comparator sees a stored cell.
// Naming T at the call fixes the width: with signed char, the literal -1 is passed as one byte.
template <typename T>
int CompareValues(const ICellComparator& comparator, const T& left, const T& right)
{
    return comparator.Compare(reinterpret_cast<const unsigned char*>(&left), sizeof(T),
        reinterpret_cast<const unsigned char*>(&right), sizeof(T));
}

// Typed comparators: the type table's choice for signed and unsigned metadata.
TEST(ETCellComparatorTest, IntegersFollowTheMetadataSignedness)
{
    EXPECT_EQ(-1, CompareValues<signed char>(*ComparatorOf(SQL_TINYINT), -1, 1));
    // Read as signed, 255 would be -1 and sort before 1, giving the opposite answer. The 65535 and
    // 0xFFFFFFFF cases below work the same way.
    EXPECT_EQ(1, CompareValues<unsigned char>(*ComparatorOf(SQL_TINYINT, true), 255, 1));
    EXPECT_EQ(-1, CompareValues<short>(*ComparatorOf(SQL_SMALLINT), -300, 2));
    EXPECT_EQ(1, CompareValues<unsigned short>(*ComparatorOf(SQL_SMALLINT, true), 65535, 2));
    EXPECT_EQ(-1, CompareValues<int>(*ComparatorOf(SQL_INTEGER), -5, 5));
    EXPECT_EQ(1, CompareValues<unsigned int>(*ComparatorOf(SQL_INTEGER, true), 0xFFFFFFFFu, 5));
    // The low 32 bits of INT64_MIN are zero, so a comparison narrowed to int would call the two
    // values equal.
    EXPECT_EQ(-1, CompareValues<long long>(*ComparatorOf(SQL_BIGINT), INT64_MIN, 0));
    EXPECT_EQ(1, CompareValues<unsigned long long>(*ComparatorOf(SQL_BIGINT, true), UINT64_MAX, 0));
    EXPECT_EQ(0, CompareValues<int>(*ComparatorOf(SQL_INTEGER), 7, 7));
}

// NaN sorts after every number and equals NaN, so sorting stays well defined.
TEST(ETCellComparatorTest, NaNSortsAfterAllNumbersAndEqualsNaN)
{
    // A bare less-than is false both ways for NaN, which would make it equivalent to every number.
    // That breaks the ordering std::sort requires, hence the fixed place after infinity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::unique_ptr<ICellComparator> doubles = ComparatorOf(SQL_DOUBLE);
    EXPECT_EQ(1, CompareValues(*doubles, nan, inf));
    EXPECT_EQ(-1, CompareValues(*doubles, -inf, nan));
    EXPECT_EQ(-1, CompareValues(*doubles, 1e300, nan));
    EXPECT_EQ(0, CompareValues(*doubles, nan, nan));
    EXPECT_EQ(-1, CompareValues(*doubles, -inf, 0.0));
    std::unique_ptr<ICellComparator> floats = ComparatorOf(SQL_REAL);
    EXPECT_EQ(1, CompareValues(*floats, std::numeric_limits<float>::quiet_NaN(), 3.0f));
    EXPECT_EQ(0, CompareValues(*floats, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()));

    // A mixed list sorts the same whatever its starting order.
    std::vector<double> values{nan, 2.0, -inf, nan, 0.5, inf, -1.0};
    // Turns the three-way answer into the strict less-than that std::sort takes; equal values, two
    // NaNs included, must give false.
    auto less = [&](double a, double b) { return CompareValues(*doubles, a, b) < 0; };
    std::sort(values.begin(), values.end(), less);
    // The sorted list is -inf, -1, 0.5, 2, inf, NaN, NaN, so infinity lands at index 4 and the two
    // NaNs at 5 and 6. They are checked with isnan because NaN never compares equal.
    EXPECT_EQ(-inf, values[0]);
    EXPECT_EQ(inf, values[4]);
    EXPECT_TRUE(std::isnan(values[5]) && std::isnan(values[6]));
}

TEST(ETCellComparatorTest, IntervalsAndGuidsCompareByValue)
{
    // The sign is held apart from the magnitude. A comparator that looked at m_value alone would
    // put 5 after 3 and miss that the first interval is minus five.
    Orvex::Support::TDWSingleFieldInterval minusFive;
    minusFive.m_value = 5;
    minusFive.m_isNegative = true;
    Orvex::Support::TDWSingleFieldInterval three;
    three.m_value = 3;
    three.m_isNegative = false;
    std::unique_ptr<ICellComparator> days = ComparatorOf(SQL_INTERVAL_DAY);
    EXPECT_EQ(-1, CompareValues(*days, minusFive, three));
    EXPECT_EQ(1, CompareValues(*days, three, minusFive));

    Orvex::Support::TDWGuid low;
    Orvex::Support::TDWGuid high;
    low.m_data1 = 1;
    high.m_data1 = 2;
    std::unique_ptr<ICellComparator> guids = ComparatorOf(SQL_GUID);
    EXPECT_EQ(-1, CompareValues(*guids, low, high));
    EXPECT_EQ(0, CompareValues(*guids, high, high));
}

// Copies the object representation, padding included, so the result has the size and layout the
// typed comparator reads back.
template <typename T>
std::vector<unsigned char> BytesOf(const T& value)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
    return std::vector<unsigned char>(bytes, bytes + sizeof(T));
}

Orvex::Support::TDWDaySecondInterval DaySecond(unsigned int day, unsigned int second, bool negative)
{
    Orvex::Support::TDWDaySecondInterval value;
    value.Day = day;
    value.Second = second;
    value.IsNegative = negative;
    return value;
}

Orvex::Support::TDWYearMonthInterval YearMonth(unsigned int year, unsigned int month, bool negative)
{
    Orvex::Support::TDWYearMonthInterval value;
    value.m_year = year;
    value.m_month = month;
    value.m_isNegative = negative;
    return value;
}

// The date is fixed and the hour varies, so a comparator that looked at the date alone would find
// two of these equal.
Orvex::Support::TDWTimestamp Timestamp(unsigned short hour)
{
    Orvex::Support::TDWTimestamp value;
    value.m_year = 2026;
    value.m_month = 12;
    value.m_day = 19;
    value.m_hour = hour;
    value.m_minute = 0;
    value.m_second = 0;
    value.m_fraction = 0;
    return value;
}

// The low value must sort strictly before the high one; the test expects -1, 1 and 0 from the
// pair.
struct TypedCase
{
    const char* name;
    short sqlType;
    std::vector<unsigned char> low;
    std::vector<unsigned char> high;
};

class ETTypedCellComparatorTest : public ::testing::TestWithParam<TypedCase>
{
};

// Each pair differs only where the type's own value type looks: a comparator of another
// width, sign or type would call the pair equal or misorder it.
TEST_P(ETTypedCellComparatorTest, OrdersByTheValueTypeOfItsSqlType)
{
    const TypedCase& c = GetParam();
    std::unique_ptr<ICellComparator> comparator = ComparatorOf(c.sqlType);
    const unsigned int lowLength = static_cast<unsigned int>(c.low.size());
    const unsigned int highLength = static_cast<unsigned int>(c.high.size());
    EXPECT_EQ(-1, comparator->Compare(c.low.data(), lowLength, c.high.data(), highLength));
    // The swapped call catches a comparator that answers -1 whatever it is given, and the
    // self-comparison after it one that never reports equality.
    EXPECT_EQ(1, comparator->Compare(c.high.data(), highLength, c.low.data(), lowLength));
    EXPECT_EQ(0, comparator->Compare(c.low.data(), lowLength, c.low.data(), lowLength));
}

// The interval pairs are chosen so that ignoring the sign reverses them. Minus one day comes
// before plus one second although a day is longer, and minus two days comes before minus one day
// and 59 seconds because the larger negative magnitude is the smaller value.
INSTANTIATE_TEST_SUITE_P(Cases, ETTypedCellComparatorTest,
    ::testing::Values(TypedCase{"Bit", SQL_BIT, BytesOf<unsigned char>(0), BytesOf<unsigned char>(1)},
        // The low halves of both doubles are zero, so a 4-byte read sees them equal.
        TypedCase{"FloatIsDouble", SQL_FLOAT, BytesOf(-2.0), BytesOf(1.0)},
        TypedCase{"Double", SQL_DOUBLE, BytesOf(-2.0), BytesOf(1.0)},
        TypedCase{"Real", SQL_REAL, BytesOf(-2.0f), BytesOf(1.0f)},
        TypedCase{"Decimal", SQL_DECIMAL, BytesOf(Orvex::Support::TDWExactNumericType(static_cast<short>(-3))),
            BytesOf(Orvex::Support::TDWExactNumericType(static_cast<short>(2)))},
        TypedCase{"TimestampHours", SQL_TYPE_TIMESTAMP, BytesOf(Timestamp(1)), BytesOf(Timestamp(2))},
        TypedCase{"DayToSecondBothSigns", SQL_INTERVAL_DAY_TO_SECOND, BytesOf(DaySecond(1, 0, true)),
            BytesOf(DaySecond(0, 1, false))},
        TypedCase{"DayToSecondNegatives", SQL_INTERVAL_DAY_TO_SECOND, BytesOf(DaySecond(2, 0, true)),
            BytesOf(DaySecond(1, 59, true))},
        TypedCase{"YearToMonthBothSigns", SQL_INTERVAL_YEAR_TO_MONTH, BytesOf(YearMonth(1, 0, true)),
            BytesOf(YearMonth(0, 1, false))}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// The expected value is compared exactly, so the comparator must return -1, 0 or 1 and not merely
// the right sign.
struct BytesCase
{
    const char* name;
    std::vector<unsigned char> left;
    std::vector<unsigned char> right;
    int expected;
};

class ETBinaryCellComparatorTest : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(ETBinaryCellComparatorTest, ComparesUnsignedBytesThenLength)
{
    const BytesCase& c = GetParam();
    ETBinaryCellComparator comparator;
    // For an empty vector data() may be null, so the comparator has to go by the length before it
    // reads a byte.
    EXPECT_EQ(c.expected, comparator.Compare(c.left.data(), static_cast<unsigned int>(c.left.size()), c.right.data(),
                              static_cast<unsigned int>(c.right.size())));
}

// As signed char, 0x80 would be -128 and sort before 0x7F, so that case pins unsigned bytes. In 01
// FF against 02 00 the first byte settles it and the larger second byte has no say. Length counts
// only after an equal prefix, which puts the empty value before a single zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, ETBinaryCellComparatorTest,
    ::testing::Values(BytesCase{"PrefixFirst", {0x61, 0x62}, {0x61, 0x62, 0x63}, -1},
        BytesCase{"LongerLast", {0x61, 0x62, 0x63}, {0x61, 0x62}, 1},
        BytesCase{"HighByteAfterLow", {0x80}, {0x7F}, 1},
        BytesCase{"FirstDifferenceDecides", {0x01, 0xFF}, {0x02, 0x00}, -1},
        BytesCase{"EmptyEqual", {}, {}, 0},
        BytesCase{"EmptyFirst", {}, {0x00}, -1},
        BytesCase{"Equal", {0x10, 0x20}, {0x10, 0x20}, 0}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST(ETCellComparatorTest, TypesOutsideTheTableAreRefused)
{
    // The metadata is created as a valid INTEGER and switched afterwards, so the refusal comes
    // from the comparator table and not from the factory.
    std::unique_ptr<SqlTypeMetadata> type = TypeOf(SQL_INTEGER);
    type->SetSqlType(SQL_UNKNOWN_TYPE);
    bool isCharacter = false;
    try
    {
        ETCellComparatorTable::MakeNonCharacterComparator(type.get(), isCharacter, "TemporaryTable/ETKeySet", 9);
        // Reached only when nothing was thrown; without it a silently accepted type would pass the
        // test.
        ADD_FAILURE() << "no error";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidSqlDataType", e.GetMessageKeyOrText().GetAsUTF8());
        // A fatal check, so that the indexing below cannot run past a shorter parameter list. The
        // second parameter is the location text given in the call.
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("TemporaryTable/ETKeySet", e.GetMessageParams()[1].GetAsUTF8());
    }
}

// The flag says whether the two cells must compare as equal; when it is false, the direction of
// the difference is left open.
struct PadCase
{
    const char* name;
    Orvex::Support::EncodingType encoding;
    std::vector<unsigned char> padded;
    std::vector<unsigned char> plain;
    bool equal;
};

class ETTrimCharCellComparatorTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(ETTrimCharCellComparatorTest, TrailingPadsOfTheEncodingDoNotCount)
{
    const PadCase& c = GetParam();
    ETTrimCharCellComparator trimming(Orvex::Support::SharedPtr<ICollator>(new DSIExtCollator()), c.encoding);
    const int result = trimming.Compare(c.padded.data(), static_cast<unsigned int>(c.padded.size()), c.plain.data(),
        static_cast<unsigned int>(c.plain.size()));
    EXPECT_EQ(c.equal, 0 == result);
}

// A pad is one whole blank in the cell's encoding: one byte in UTF-8, Latin-1 and CP1252, two in
// UTF-16, four in UTF-32, with the byte order deciding where the 0x20 sits. Trimming works at the
// end only, so a leading blank still makes a difference, and a cell of nothing but pads equals an
// empty one.
INSTANTIATE_TEST_SUITE_P(Cases, ETTrimCharCellComparatorTest,
    ::testing::Values(PadCase{"Utf8", Orvex::Support::ENC_UTF_8, {'a', 'b', ' ', ' '}, {'a', 'b'}, true},
        PadCase{"Latin1", Orvex::Support::ENC_LATIN1, {'a', ' '}, {'a'}, true},
        PadCase{"Cp1252", Orvex::Support::ENC_CP1252, {'a', ' ', ' ', ' '}, {'a'}, true},
        PadCase{"Utf16LE", Orvex::Support::ENC_UTF_16LE, {'a', 0, 'b', 0, ' ', 0, ' ', 0}, {'a', 0, 'b', 0}, true},
        PadCase{"Utf16BE", Orvex::Support::ENC_UTF_16BE, {0, 'a', 0, ' '}, {0, 'a'}, true},
        PadCase{"Utf32LE", Orvex::Support::ENC_UTF_32LE, {'a', 0, 0, 0, ' ', 0, 0, 0}, {'a', 0, 0, 0}, true},
        PadCase{"Utf32BE", Orvex::Support::ENC_UTF_32BE, {0, 0, 0, 'a', 0, 0, 0, ' '}, {0, 0, 0, 'a'}, true},
        // A single 20 byte ends the UTF-16LE value 'a' followed by a 2000 code unit, no blank.
        PadCase{"Utf16LEHalfPadKept", Orvex::Support::ENC_UTF_16LE, {'a', 0, 0, ' '}, {'a', 0}, false},
        PadCase{"OnlyPadsBecomeEmpty", Orvex::Support::ENC_UTF_8, {' ', ' '}, {}, true},
        PadCase{"LeadingBlankCounts", Orvex::Support::ENC_UTF_8, {' ', 'a'}, {'a'}, false}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

TEST(ETCharCellComparatorTest, ComparesExactlyAndRefusesAnEmptyCollator)
{
    ETCharCellComparator exact(Orvex::Support::SharedPtr<ICollator>(new DSIExtCollator()));
    const unsigned char padded[] = {'a', 0, 'b', 0, ' ', 0, ' ', 0};
    // Both arguments point to the same buffer, with lengths 8 and 4, so they differ just by two
    // 16-bit blanks. The exact comparator counts them and finds the longer value greater.
    EXPECT_EQ(1, exact.Compare(padded, 8, padded, 4));
    // The missing collator is refused in the constructor, before a comparison could need it.
    EXPECT_SE_ERROR(ETCharCellComparator(Orvex::Support::SharedPtr<ICollator>()), "InvalidArgument");
    EXPECT_SE_ERROR(ETTrimCharCellComparator(Orvex::Support::SharedPtr<ICollator>(), Orvex::Support::ENC_UTF_8),
        "InvalidArgument");
}

// Rows of (INTEGER, VARCHAR(8)) in one block, ordered through a key set.
class ETKeySetTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order: the environment first, then the columns, then
    // the store that uses them. Destruction runs the other way, so the store goes while its
    // environment still stands.
    ETKeySetTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 100000000, 100),
        m_columns(MakeColumns({{SQL_INTEGER, 0}, {SQL_VARCHAR, 8}})),
        m_store(MakeStore(m_columns.get(), 65536, new ETMSSwapAssistant(0)))
    {
    }

    // Returns the row's offset within its block, not an address. m_block keeps the latest block
    // alone, so all rows of a test must fit into one block, or earlier offsets would be read
    // against the wrong buffer. An empty optional stands for a null cell.
    std::uintptr_t Add(const OptInt& number, const OptText& text)
    {
        RowBlock* block = m_store->AppendRow();
        WriteInt(block, 0, number);
        WriteText(block, 1, text);
        m_block = block;
        return static_cast<std::uintptr_t>(block->GetCurrentRowOffset());
    }

    // The rows' insertion numbers in the order the key set gives.
    std::vector<int> Order(const std::vector<std::pair<unsigned short, bool>>& keys, unsigned int nullCollation)
    {
        // Each pair in keys is a column number and whether it ascends; earlier pairs take
        // precedence.
        ETKeySet keySet(KeyInfos(m_columns.get(), *m_store, keys), nullptr, nullCollation);
        ETRowComparator comparator(keySet);
        // Row offsets mean nothing without a base. Left and right have separate ones, and here
        // both are the same block's buffer.
        comparator.SetLeftBase(m_block->GetBuffer());
        comparator.SetRightBase(m_block->GetBuffer());
        std::vector<int> order(m_rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
        {
            order[i] = static_cast<int>(i);
        }
        // A stable sort keeps rows with equal keys in insertion order, which leaves one possible
        // result to expect.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return comparator(m_rows[a], m_rows[b]); });
        return order;
    }

    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    std::unique_ptr<SwapManager> m_store;
    RowBlock* m_block = nullptr;
    // Each test fills this with the offsets from Add, so a position here is the insertion number
    // that Order returns.
    std::vector<std::uintptr_t> m_rows;
};

TEST_F(ETKeySetTest, MixedDirectionsUnderLowAndEndCollation)
{
    m_rows = {Add(std::nullopt, "b"), Add(1, "a"), Add(1, "c")};
    // Low collation puts the null of row 0 first under an ascending key. Rows 1 and 2 tie on 1,
    // and the descending text key then places "c" before "a", giving 0, 2, 1.
    EXPECT_EQ((std::vector<int>{0, 2, 1}), Order({{0, true}, {1, false}}, SQL_NC_LOW));
    // The same tie-break applies, but the null now goes to the end whatever the direction, giving
    // 2, 1, 0.
    EXPECT_EQ((std::vector<int>{2, 1, 0}), Order({{0, true}, {1, false}}, SQL_NC_END));
}

struct NullPlacementCase
{
    const char* name;
    unsigned int nullCollation;
    bool ascending;
    bool nullFirst;
};

// Takes the parameter through WithParamInterface because ETKeySetTest already derives from
// testing::Test, which TestWithParam would bring in a second time.
class ETKeySetNullPlacementTest : public ETKeySetTest, public ::testing::WithParamInterface<NullPlacementCase>
{
};

TEST_P(ETKeySetNullPlacementTest, NullGoesWhereTheCollationSays)
{
    const NullPlacementCase& c = GetParam();
    // The null is added in the middle, as row 1, so it cannot reach either end by simply staying
    // where it was.
    m_rows = {Add(5, "x"), Add(std::nullopt, "y"), Add(-3, "z")};
    const std::vector<int> order = Order({{0, c.ascending}}, c.nullCollation);
    EXPECT_EQ(1, c.nullFirst ? order.front() : order.back());
    // Ascending, -3 (row 2) comes before 5 (row 0); descending, the other way round. Checking the
    // rest without the null shows that its placement does not disturb the real values.
    const std::vector<int> values = c.ascending ? std::vector<int>{2, 0} : std::vector<int>{0, 2};
    std::vector<int> withoutNull;
    std::copy_if(order.begin(), order.end(), std::back_inserter(withoutNull), [](int i) { return i != 1; });
    EXPECT_EQ(values, withoutNull);
}

// High and low treat null as an extreme value, so a descending key moves it to the opposite end.
// Start and end name a fixed place that the direction does not change.
INSTANTIATE_TEST_SUITE_P(Cases, ETKeySetNullPlacementTest,
    ::testing::Values(NullPlacementCase{"HighAscending", SQL_NC_HIGH, true, false},
        NullPlacementCase{"HighDescending", SQL_NC_HIGH, false, true},
        NullPlacementCase{"LowAscending", SQL_NC_LOW, true, true},
        NullPlacementCase{"LowDescending", SQL_NC_LOW, false, false},
        NullPlacementCase{"StartAscending", SQL_NC_START, true, true},
        NullPlacementCase{"StartDescending", SQL_NC_START, false, true},
        NullPlacementCase{"EndAscending", SQL_NC_END, true, false},
        NullPlacementCase{"EndDescending", SQL_NC_END, false, false}),
    [](const ::testing::TestParamInfo<NullPlacementCase>& info) { return std::string(info.param.name); });

TEST_F(ETKeySetTest, RefusesBadNullCollationEmptyKeysAndMissingMetadata)
{
    Add(1, "a");
    // The ODBC null collation values are 0, 1, 2 and 4, so 3 falls in the gap before SQL_NC_END
    // and 5 lies beyond it. A plain range check up to 4 would let the 3 through.
    EXPECT_SE_ERROR(ETKeySet(KeyInfos(m_columns.get(), *m_store, {{0, true}}), nullptr, 3), "InvalidArgument");
    EXPECT_SE_ERROR(ETKeySet(KeyInfos(m_columns.get(), *m_store, {{0, true}}), nullptr, 5), "InvalidArgument");
    EXPECT_SE_ERROR(ETKeySet(std::vector<ETColumnKeyInfo>(), nullptr, SQL_NC_LOW), "InvalidArgument");
    // The list is not empty here, but its one default-constructed key carries no column metadata.
    EXPECT_SE_ERROR(ETKeySet(std::vector<ETColumnKeyInfo>{ETColumnKeyInfo()}, nullptr, SQL_NC_LOW), "InvalidArgument");
    EXPECT_SE_ERROR(ETColumnKeyInfo(0, nullptr, Orvex::DSI::DSICollatingSequence(), true), "InvalidArgument");
    EXPECT_SE_ERROR(ETColumnKey(0, nullptr, false, false, true, true), "InvalidArgument");
    EXPECT_SE_ERROR(ETKeySet(nullptr, 0), "InvalidArgument");
}

TEST_F(ETKeySetTest, SelfIsNotLessAndAllNullKeysAreEqual)
{
    m_rows = {Add(std::nullopt, std::nullopt), Add(std::nullopt, std::nullopt), Add(2, "q")};
    ETKeySet keySet(KeyInfos(m_columns.get(), *m_store, {{0, true}, {1, false}}), nullptr, SQL_NC_LOW);
    ETRowComparator comparator(keySet);
    EXPECT_TRUE(comparator.IsKeySetSet());
    comparator.SetLeftBase(m_block->GetBuffer());
    comparator.SetRightBase(m_block->GetBuffer());
    // A sort needs a strict ordering, so a row is never less than itself. With a descending second
    // key, simply inverting a less-than would turn equality into true.
    EXPECT_FALSE(comparator(m_rows[2], m_rows[2]));
    EXPECT_FALSE(comparator(m_rows[0], m_rows[1]));
    EXPECT_FALSE(comparator(m_rows[1], m_rows[0]));
    // For ordering, null equals null, unlike in an SQL comparison where the result would be
    // unknown. Both keys are null in rows 0 and 1, so neither sorts before the other.
    EXPECT_TRUE(comparator.AreEqual(m_rows[0], m_rows[1]));
    EXPECT_FALSE(comparator.AreEqual(m_rows[0], m_rows[2]));
    EXPECT_TRUE(comparator.AreEqual(m_rows[2], m_rows[2]));
}

// Orders integers backwards, standing in for a data engine's own comparator.
class ReverseIntComparator : public ICellComparator
{
public:
    // The cells are copied out because a cell's address need not be aligned for int. The lengths
    // are ignored, which is sound only for a fixed four-byte INTEGER cell.
    int Compare(const unsigned char* left, unsigned int, const unsigned char* right, unsigned int) const override
    {
        int l = 0;
        int r = 0;
        std::memcpy(&l, left, sizeof(l));
        std::memcpy(&r, right, sizeof(r));
        return (l < r) ? 1 : ((r < l) ? -1 : 0);
    }
};

class ReverseIntFactory : public ICellComparatorFactory
{
public:
    // Returns null for types other than INTEGER, which leaves the choice of comparator to the key
    // set; the VARCHAR key in the test below takes that path.
    ICellComparator* MakeNewCellComparator(SqlTypeMetadata* type) override
    {
        return (SQL_INTEGER == type->GetSqlType()) ? new ReverseIntComparator() : nullptr;
    }
};

class ReverseIntProvider : public DSIExtCustomBehaviorProvider
{
public:
    void InitializeCellComparatorFactory() override
    {
        m_cellComparatorFactory = Orvex::Support::AutoPtr<ICellComparatorFactory>(new ReverseIntFactory());
    }
};

TEST_F(ETKeySetTest, AProviderComparatorReplacesTheTypedOne)
{
    m_rows = {Add(1, "a"), Add(3, "a"), Add(2, "a")};
    ReverseIntProvider provider;
    // The factories come into being through these calls, so both must run before the key set is
    // built from the provider.
    provider.InitializeCellComparatorFactory();
    provider.InitializeCollatorFactory();
    ETKeySet keySet(KeyInfos(m_columns.get(), *m_store, {{0, true}, {1, true}}), &provider, SQL_NC_LOW);
    ETRowComparator comparator(keySet);
    comparator.SetLeftBase(m_block->GetBuffer());
    comparator.SetRightBase(m_block->GetBuffer());
    // The rows hold 1, 3 and 2. Under the reversed comparator an ascending key gives 3, 2, 1, so
    // row 1 precedes row 2 and row 2 precedes row 0; the built-in integer comparator would answer
    // false to both.
    EXPECT_TRUE(comparator(m_rows[1], m_rows[2]));
    EXPECT_TRUE(comparator(m_rows[2], m_rows[0]));
    // The flag follows the column type, VARCHAR against INTEGER, and the replaced comparator on
    // the first key does not alter it.
    EXPECT_TRUE(keySet.GetKeySet()[1].m_isVariableLength);
    EXPECT_FALSE(keySet.GetKeySet()[0].m_isVariableLength);
}

} // namespace
