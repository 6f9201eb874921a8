/*
 * Exercises seek conditions over a fake three-column index: which shapes are accepted, how key
 * segments are stored, how clones separate, and how simple and range column conditions refuse
 * misuse. The index supplies the column types and answers which condition it supports at which key
 * position, so a test fills m_supported before it builds a seek condition. Errors are compared as
 * text from EngineError, where "nothing thrown" means success. Comparing data pointers tells an
 * attached caller buffer from an owned copy.
 */
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/DSIExt/DSIExtSimpleColumnCondition.h"
#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"

#include "../AEBuilder/FakeDataEngine.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <set>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AutoPtr;
using Orvex::Support::AutoVector;
using Orvex::Support::orvex_wstring;

// Key columns INTEGER, VARCHAR(10), INTEGER over a table of the catalog fakes.
class FakeUseableIndex : public IUseableIndexMetadata
{
public:
    explicit FakeUseableIndex(bool partialKeySeek)
        : m_table("C", "", "t", {{"k0", SQL_INTEGER}, {"k1", SQL_VARCHAR, 10}, {"k2", SQL_INTEGER}}),
          m_partialKeySeek(partialKeySeek)
    {
        for (std::uint16_t i = 0; i < 3; ++i)
        {
            m_columns.push_back(new DSIExtIndexColumn(m_table.GetSelectColumns()->GetColumn(i), SORT_ASCENDING));
        }
    }

    const IUseableIndexMetadata* GetAsUseableIndexMetadata() const override { return this; }
    const AutoVector<DSIExtIndexColumn>& GetIndexColumns() const override { return m_columns; }
    const orvex_wstring& GetName() const override { return m_name; }
    DSIExtIndexType GetType() const override { return INDEX_OTHER; }
    bool IsPrimaryKey() const override { return false; }
    bool IsUnique() const override { return false; }
    bool IsUseable() const override { return true; }
    bool CanSeekNull(std::uint16_t) const override { return true; }
    bool CanFetchUncoveredColumns() const override { return true; }
    const std::set<std::uint16_t>& GetCoveredColumns() const override { return m_covered; }
    // The position is the zero-based place in the key. Only pairs listed in m_supported are
    // accepted, and the set starts empty, so a fresh index supports no column condition.
    bool SupportsColumnCondition(DSIExtColumnConditionType type, std::uint16_t position) const override
    {
        return 0 != m_supported.count(std::make_pair(type, position));
    }
    bool GetIndexOpenFlag() const override { return false; }
    bool SupportsPartialKeySeek() const override { return m_partialKeySeek; }

    // Lends a key column's own metadata, so that a range condition can be built with a matching
    // type; position 1 is the VARCHAR column. The position must be 0 to 2.
    Orvex::Support::SqlTypeMetadata& TypeOf(std::uint16_t position) { return *m_columns[position]->GetMetadata(); }

    std::set<std::pair<DSIExtColumnConditionType, std::uint16_t>> m_supported;

private:
    // Declared ahead of m_columns, so it is built before and destroyed after the index columns
    // made from its columns.
    FakeTable m_table;
    AutoVector<DSIExtIndexColumn> m_columns;
    orvex_wstring m_name{"idx"};
    std::set<std::uint16_t> m_covered;
    bool m_partialKeySeek;
};

// Each call makes a new condition and passes its ownership to the caller.
AutoPtr<DSIExtColumnCondition> NotNull()
{
    return AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(COLUMN_CONDITION_NOT_NULL));
}

// The length comes from the segment, so the data needs no terminator: "de" written over "abc"
// compares as two characters.
std::string Bytes(const DSIExtKeySegment& segment)
{
    return std::string(static_cast<const char*>(segment.m_data), segment.m_length);
}

struct ShapeCase
{
    const char* m_name;
    bool m_partialKeySeek;
    // Number of leading key columns matched by equality. A last column condition applies to the
    // column right after them, so with 2 equalities it falls on position 2.
    unsigned short m_equalityCount;
    bool m_withCondition;
    // What the index supports: a not-null condition on this key column, or -1 for none.
    int m_supportedAt;
    const char* m_error;
};

class SeekConditionShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(SeekConditionShapeTest, ShapeMustSuitTheIndex)
{
    const ShapeCase& c = GetParam();
    FakeUseableIndex index(c.m_partialKeySeek);
    if (c.m_supportedAt >= 0)
    {
        index.m_supported.insert(std::make_pair(COLUMN_CONDITION_NOT_NULL, static_cast<std::uint16_t>(c.m_supportedAt)));
    }
    // The seek condition is constructed inside the lambda so that its error is caught. The two
    // inner checks therefore run only for shapes that were accepted.
    const std::string error = EngineError([&] {
        DSIExtSeekCondition seek(index, c.m_equalityCount,
            c.m_withCondition ? NotNull() : AutoPtr<DSIExtColumnCondition>());
        EXPECT_EQ(c.m_equalityCount, seek.GetEqualitySegments().size());
        EXPECT_EQ(c.m_withCondition, seek.HasLastColumnCondition());
    });
    EXPECT_EQ(c.m_error, error);
}

// The equalities plus the optional condition must cover at least one and at most three columns. In
// MoreThanTheKey the equalities use positions 0 to 2, so the condition would need position 3 and
// is refused although the fake claims support there. Without partial seeks, 2 of 3 columns are
// refused while all 3 pass.
const ShapeCase SHAPE_CASES[] = {
    {"NothingToSeek", true, 0, false, -1, "InvalidArgument"},
    {"PureRangeOnFirstColumn", true, 0, true, 0, "nothing thrown"},
    {"WholeKey", true, 3, false, -1, "nothing thrown"},
    {"MoreThanTheKey", true, 3, true, 3, "InvalidArgument"},
    {"LastColumnConditionSupported", true, 2, true, 2, "nothing thrown"},
    {"LastColumnConditionOnAnotherColumn", true, 2, true, 1, "InvalidArgument"},
    {"PartialKeyRefused", false, 2, false, -1, "InvalidArgument"},
    {"WholeKeyWithoutPartialSeeks", false, 3, false, -1, "nothing thrown"},
};

// The row name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SeekConditionShapeTest, ::testing::ValuesIn(SHAPE_CASES),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.m_name); });

TEST(DSIExtSeekConditionTest, SegmentsReuseTheirBuffersAndCopyWhenAsked)
{
    Orvex::DSI::Test::EnsureCatalogSingletons();
    FakeUseableIndex index(true);
    DSIExtSeekCondition seek(index, 2, AutoPtr<DSIExtColumnCondition>());
    EXPECT_TRUE(seek.GetEqualitySegments()[0].IsNull());
    EXPECT_TRUE(seek.GetEqualitySegments()[1].IsNull());
    // Two equality columns give segments 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ("InvalidOperation", EngineError([&] { seek.SetSegment(2, DSIExtKeySegment("x", 1), false); }));

    // No copy: the segment is the caller's bytes.
    char name[] = "abc";
    seek.SetSegment(1, DSIExtKeySegment(name, 3), false);
    EXPECT_EQ(name, seek.GetEqualitySegments()[1].m_data);

    // A copy replaces the attached buffer ...
    seek.SetSegment(1, DSIExtKeySegment(name, 3), true);
    const void* owned = seek.GetEqualitySegments()[1].m_data;
    EXPECT_NE(name, owned);
    // Changing the caller's array to "xbc" shows that the owned buffer holds its own bytes.
    name[0] = 'x';
    EXPECT_EQ("abc", Bytes(seek.GetEqualitySegments()[1]));

    // ... which then keeps taking copies, also when none is asked for.
    seek.SetSegment(1, DSIExtKeySegment("de", 2), false);
    // The address is unchanged, so a pointer read earlier now sees the new, shorter value.
    EXPECT_EQ(owned, seek.GetEqualitySegments()[1].m_data);
    EXPECT_EQ("de", Bytes(seek.GetEqualitySegments()[1]));

    // An integer column always copies; a wrong width is refused and leaves no dangling segment.
    const std::int32_t key = 42;
    seek.SetSegment(0, DSIExtKeySegment(&key, 4), false);
    EXPECT_NE(&key, seek.GetEqualitySegments()[0].m_data);
    EXPECT_EQ(42, *static_cast<const std::int32_t*>(seek.GetEqualitySegments()[0].m_data));
    EXPECT_EQ("InvalidArgument", EngineError([&] { seek.SetSegment(0, DSIExtKeySegment("toolong!", 8), false); }));
    // The refused call must leave the earlier value in place, so the segment still reads 42.
    EXPECT_EQ(42, *static_cast<const std::int32_t*>(seek.GetEqualitySegments()[0].m_data));
}

// Cloning has to copy the filled segments and the last column condition deeply while keeping unset
// segments null. Both directions matter: the clone starts with equal values, and later writes to
// it must not reach the original.
TEST(DSIExtSeekConditionTest, ClonesAreIndependent)
{
    Orvex::DSI::Test::EnsureCatalogSingletons();
    FakeUseableIndex index(true);
    // The range follows two equality columns and so lands on position 2, where support has to be
    // registered before the constructor checks it.
    index.m_supported.insert(std::make_pair(COLUMN_CONDITION_RANGE, std::uint16_t(2)));
    AutoPtr<DSIExtColumnCondition> range(
        new DSIExtColumnRangeCondition(index.TypeOf(2), RANGE_ENDPOINT_INCLUSIVE, RANGE_ENDPOINT_EXCLUSIVE));
    DSIExtSeekCondition seek(index, 2, std::move(range));
    const std::int32_t key = 7;
    seek.SetSegment(0, DSIExtKeySegment(&key, 4), false);
    const std::int32_t low = 1;
    seek.GetLastColumnCondition()->GetAsColumnRange()->SetMinimumSegment(DSIExtKeySegment(&low, 4), false);

    AutoPtr<DSIExtSeekCondition> clone = seek.Clone();
    EXPECT_TRUE(clone->GetEqualitySegments()[1].IsNull());
    EXPECT_NE(seek.GetEqualitySegments()[0].m_data, clone->GetEqualitySegments()[0].m_data);
    EXPECT_EQ(7, *static_cast<const std::int32_t*>(clone->GetEqualitySegments()[0].m_data));
    // An assertion that stops the test, because the writes through clonedRange below would
    // otherwise change the original's condition.
    ASSERT_NE(seek.GetLastColumnCondition(), clone->GetLastColumnCondition());
    DSIExtColumnRangeCondition* clonedRange = clone->GetLastColumnCondition()->GetAsColumnRange();
    EXPECT_EQ(RANGE_ENDPOINT_EXCLUSIVE, clonedRange->GetMaximumType());
    EXPECT_EQ(1, *static_cast<const std::int32_t*>(clonedRange->GetMinimumSegment().m_data));

    // From here on only the clone is written. The original must still show 7, a null segment and a
    // minimum of 1.
    const std::int32_t other = 99;
    clone->SetSegment(0, DSIExtKeySegment(&other, 4), false);
    clone->SetSegment(1, DSIExtKeySegment("zz", 2), true);
    clonedRange->SetMinimumSegment(DSIExtKeySegment(&other, 4), false);
    EXPECT_EQ(7, *static_cast<const std::int32_t*>(seek.GetEqualitySegments()[0].m_data));
    EXPECT_TRUE(seek.GetEqualitySegments()[1].IsNull());
    EXPECT_EQ(1, *static_cast<const std::int32_t*>(
                     seek.GetLastColumnCondition()->GetAsColumnRange()->GetMinimumSegment().m_data));
}

// The slot for the last column condition is either filled or empty. Take and Get need it filled,
// Set needs it empty, and a call in the wrong state is an InvalidOperation.
TEST(DSIExtSeekConditionTest, LastColumnConditionMovesOutAndBackIn)
{
    FakeUseableIndex index(true);
    index.m_supported.insert(std::make_pair(COLUMN_CONDITION_NOT_NULL, std::uint16_t(1)));
    DSIExtSeekCondition seek(index, 1, NotNull());
    AutoPtr<DSIExtColumnCondition> taken = seek.TakeLastColumnCondition();
    EXPECT_FALSE(seek.HasLastColumnCondition());
    EXPECT_EQ("InvalidOperation", EngineError([&] { seek.TakeLastColumnCondition(); }));
    EXPECT_EQ("InvalidOperation", EngineError([&] { seek.GetLastColumnCondition(); }));
    // The slot is empty here, so the state is right and the null argument itself is what gets
    // refused, hence InvalidArgument.
    EXPECT_EQ("InvalidArgument", EngineError([&] { seek.SetLastColumnCondition(AutoPtr<DSIExtColumnCondition>()); }));
    seek.SetLastColumnCondition(std::move(taken));
    // A filled slot is not overwritten; the old condition has to be taken out first.
    EXPECT_EQ("InvalidOperation", EngineError([&] { seek.SetLastColumnCondition(NotNull()); }));
    EXPECT_EQ(COLUMN_CONDITION_NOT_NULL, seek.GetLastColumnCondition()->GetConditionType());
}

TEST(DSIExtColumnConditionTest, KindsAndTheirErrors)
{
    EXPECT_EQ("InvalidArgument", EngineError([] { DSIExtSimpleColumnCondition none(COLUMN_CONDITION_NONE); }));
    DSIExtSimpleColumnCondition notNull(COLUMN_CONDITION_NOT_NULL);
    // On a condition that is not a range this conversion throws instead of returning null; on a
    // range it returns the object itself, as checked below.
    EXPECT_EQ("InvalidOperation", EngineError([&] { notNull.GetAsColumnRange(); }));
    EXPECT_EQ(COLUMN_CONDITION_NOT_NULL, notNull.Clone()->GetConditionType());

    FakeUseableIndex index(true);
    Orvex::Support::SqlTypeMetadata& text = index.TypeOf(1);
    // A range needs at least one bounded end.
    EXPECT_EQ("InvalidArgument", EngineError([&] {
        DSIExtColumnRangeCondition both(text, RANGE_ENDPOINT_UNBOUNDED, RANGE_ENDPOINT_UNBOUNDED);
    }));

    DSIExtColumnRangeCondition atLeast(text, RANGE_ENDPOINT_INCLUSIVE, RANGE_ENDPOINT_UNBOUNDED);
    EXPECT_EQ(&atLeast, atLeast.GetAsColumnRange());
    // An unbounded end has no segment to read or write, so both calls fail on the maximum.
    EXPECT_EQ("InvalidOperation", EngineError([&] { atLeast.GetMaximumSegment(); }));
    EXPECT_EQ("InvalidOperation", EngineError([&] { atLeast.SetMaximumSegment(DSIExtKeySegment("a", 1), true); }));
    // The maximum is already unbounded, so this change would leave no bound at all. The setter
    // keeps the same rule as the constructor.
    EXPECT_EQ("InvalidArgument", EngineError([&] { atLeast.SetMinimumType(RANGE_ENDPOINT_UNBOUNDED); }));
    // A bounded end whose value was not set yet reads as a null segment and does not throw.
    EXPECT_TRUE(atLeast.GetMinimumSegment().IsNull());

    // Attached at first, a copy when asked.
    char low[] = "m";
    atLeast.SetMinimumSegment(DSIExtKeySegment(low, 1), false);
    EXPECT_EQ(low, atLeast.GetMinimumSegment().m_data);
    atLeast.SetMinimumSegment(DSIExtKeySegment(low, 1), true);
    EXPECT_NE(low, atLeast.GetMinimumSegment().m_data);
    EXPECT_EQ("m", Bytes(atLeast.GetMinimumSegment()));

    // An end made unbounded for a while keeps its buffer and value.
    DSIExtColumnRangeCondition between(text, RANGE_ENDPOINT_INCLUSIVE, RANGE_ENDPOINT_INCLUSIVE);
    between.SetMaximumSegment(DSIExtKeySegment("q", 1), true);
    // Allowed because the minimum is still inclusive.
    between.SetMaximumType(RANGE_ENDPOINT_UNBOUNDED);
    EXPECT_EQ("InvalidOperation", EngineError([&] { between.GetMaximumSegment(); }));
    // Cloned while the maximum is unbounded, so the hidden "q" has to travel with the copy and
    // reappear once the copy's maximum is bounded again.
    AutoPtr<DSIExtColumnCondition> copy = between.Clone();
    between.SetMaximumType(RANGE_ENDPOINT_EXCLUSIVE);
    EXPECT_EQ("q", Bytes(between.GetMaximumSegment()));
    DSIExtColumnRangeCondition* copied = copy->GetAsColumnRange();
    copied->SetMaximumType(RANGE_ENDPOINT_EXCLUSIVE);
    EXPECT_EQ("q", Bytes(copied->GetMaximumSegment()));
    EXPECT_NE(between.GetMaximumSegment().m_data, copied->GetMaximumSegment().m_data);
}

} // namespace
