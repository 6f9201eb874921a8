// The indexed joins against the nested-loop joins on seeded random tables, the first probe
// streaming its matches, and a join abandoned during its first probe then read again.

#include "ETIndexedTestSupport.h"
#include "ETThrownText.h"

#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Materializer/ETIndexUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::Conjunct;
using ETTestSupport::IndexedInput;
using ETTestSupport::IntJoinCondition;
using ETTestSupport::MakeIntTable;
using ETTestSupport::OptInt;
using ETTestSupport::ReadInt;
using Orvex::DSI::MemoryManager;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

// Builds the same join twice from the same rows and compares what the two trees deliver as text.
// JoinPair creates and opens both trees. ReadAll drains a tree through RowText into strings, and
// Sorted takes away differences in delivery order before rows are compared. Reading moves the
// join's own cursor, so a second pass over a tree needs a Reset first. The remaining tests use
// small hand-written tables, where the number of rows copied into the index, the NULL padding and
// the exact row order can be checked.
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
typedef std::vector<std::vector<OptInt>> Rows;

enum class Kind
{
    Inner,
    LeftOuter,
    RightOuter
};

// Reads the row the join stands on, so a Move must have succeeded before. Columns are parted by a
// bar and a missing value is spelled out: 7, 0 and no value give "7|0|NULL".
std::string RowText(ETRelationalExpr& join)
{
    std::string text;
    for (std::uint16_t column = 0; column < join.GetColumnCount(); ++column)
    {
        const OptInt value = ReadInt(join, column);
        text += (column ? "|" : "") + (value ? std::to_string(*value) : std::string("NULL"));
    }
    return text;
}

// Moves before it reads, so a row the join already stands on is left out. It collects from the
// next row to the end and leaves the join exhausted.
std::vector<std::string> ReadAll(ETRelationalExpr& join)
{
    std::vector<std::string> rows;
    while (join.Move(NEXT))
    {
        rows.push_back(RowText(join));
    }
    return rows;
}

// Takes a copy, so the caller's order is kept. The order is that of text, not of numbers, which is
// enough to compare two results; duplicates stay, so a match delivered twice still shows as a
// difference.
std::vector<std::string> Sorted(std::vector<std::string> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The seek of the conjuncts read as "driving op indexed": equalities first, the range last.
DSIExtSeekType SeekTypeOf(const std::vector<Conjunct>& conjuncts)
{
    // Each conjunct's operator is applied to the type left by the one before, starting from
    // equality, so the order of the conjuncts matters.
    DSIExtSeekType type = DSIEXT_SEEK_EQUAL;
    for (const Conjunct& c : conjuncts)
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(SetSeekType(c.m_op, false, type));
    }
    return type;
}

// The same join two ways: nested loops over plain tables, and indexed, whose indexed operand is
// the right one for inner and left outer joins and the left one for a right outer join. With
// `keysReadTheIndexedSide` the index keys read the indexed result itself, as the re-pointed
// references of a materialized condition do.
class JoinPair
{
public:
    JoinPair(Kind kind, const Rows& left, const Rows& right, const std::vector<Conjunct>& conjuncts,
        bool keysReadTheIndexedSide = false)
    {
        // Conjuncts are written from the driving side, whichever operand that is. For a right
        // outer join, {1, LT, 1} therefore means right column 1 less than left column 1.
        const bool rightOuter = (Kind::RightOuter == kind);
        const Rows& drivingRows = rightOuter ? right : left;
        const Rows& indexedRows = rightOuter ? left : right;

        ETRelationalExpr* drivingPlain = new ETTable(SharedPtr<DSIExtResultSet>(MakeIntTable("d", 2, drivingRows)), false);
        // The flag is true for both outer kinds, the same choice as Kind::Inner != kind for the
        // indexed input below: this is the operand whose columns read NULL for a driving row
        // without a match.
        ETRelationalExpr* indexedPlain = new ETTable(SharedPtr<DSIExtResultSet>(MakeIntTable("i", 2, indexedRows)), rightOuter || Kind::LeftOuter == kind);
        // The condition takes the raw pointers before the AutoPtrs own the tables. They stay valid
        // because the moves below only hand ownership on to the join.
        AutoPtr<ETBooleanExpr> plainCondition(new IntJoinCondition(conjuncts, drivingPlain, indexedPlain));
        AutoPtr<ETRelationalExpr> d(drivingPlain);
        AutoPtr<ETRelationalExpr> i(indexedPlain);
        switch (kind)
        {
            case Kind::Inner:
                m_plain.reset(new ETInnerJoin(std::move(d), std::move(i), std::move(plainCondition)));
                break;
            case Kind::LeftOuter:
                m_plain.reset(new ETLeftOuterJoin(std::move(d), std::move(i), std::move(plainCondition)));
                break;
            case Kind::RightOuter:
                // The operands go in swapped, so the indexed rows are still the left operand and
                // their columns come first in the output.
                m_plain.reset(new ETRightOuterJoin(std::move(i), std::move(d), std::move(plainCondition)));
                break;
        }

        // Index key columns follow the order of the conjuncts, as do the driving keys and types
        // below; the nth driving key is compared with the nth index column.
        std::vector<std::uint16_t> indexedKeys;
        for (const Conjunct& c : conjuncts)
        {
            indexedKeys.push_back(c.m_indexedColumn);
        }
        m_indexedInput.reset(new IndexedInput(
            MakeIntTable("i", 2, indexedRows), indexedKeys, Kind::Inner != kind, keysReadTheIndexedSide));
        ETIndexedResult* indexed = m_indexedInput->Release();
        // The indexed join gets tables of its own over the same rows, so reading one join does not
        // move the cursors of the other.
        ETRelationalExpr* driving = new ETTable(SharedPtr<DSIExtResultSet>(MakeIntTable("d", 2, drivingRows)), false);
        std::vector<ETValueExpr*> keys;
        std::vector<SqlTypeMetadata*> types;
        for (const Conjunct& c : conjuncts)
        {
            // The join receives these references as raw pointers only. m_drivingKeys owns them and
            // has to keep them alive as long as the join may probe.
            m_drivingKeys.emplace_back(new ETColumnRef(driving, c.m_drivingColumn, false));
            keys.push_back(m_drivingKeys.back().Get());
            types.push_back(driving->GetColumn(c.m_drivingColumn)->GetMetadata());
        }
        m_condition = new IntJoinCondition(conjuncts, driving, indexed);
        AutoPtr<ETBooleanExpr> condition(m_condition);
        AutoPtr<ETRelationalExpr> dr(driving);
        AutoPtr<ETRelationalExpr> ix(indexed);
        const DSIExtSeekType type = SeekTypeOf(conjuncts);
        switch (kind)
        {
            case Kind::Inner:
                m_indexed.reset(new ETIndexedInnerJoin(std::move(dr), std::move(ix), std::move(condition), keys, types, type));
                break;
            case Kind::LeftOuter:
                m_indexed.reset(new ETIndexedLeftOuterJoin(std::move(dr), std::move(ix), std::move(condition), keys, types, type));
                break;
            case Kind::RightOuter:
                m_indexed.reset(new ETIndexedRightOuterJoin(std::move(ix), std::move(dr), std::move(condition), keys, types, type));
                break;
        }
        // Both joins are opened here, so a test can call Move at once.
        m_plain->Open(Orvex::DSI::DSICursorType(0));
        m_indexed->Open(Orvex::DSI::DSICursorType(0));
    }

    // Closes both joins while the keys and the indexed input they were built from still exist.
    ~JoinPair()
    {
        m_indexed->Close();
        m_plain->Close();
    }

    ETRelationalExpr& Plain() { return *m_plain; }
    ETRelationalExpr& Indexed() { return *m_indexed; }
    int Evaluations() const { return m_condition->Evaluations(); }

private:
    // Declaration order matters: members are destroyed in reverse, so both joins go before the
    // driving keys and the IndexedInput.
    std::unique_ptr<IndexedInput> m_indexedInput;
    std::vector<SharedPtr<ETValueExpr>> m_drivingKeys;
    // Not owned: the indexed join holds the condition, so this pointer is good only while
    // m_indexed lives.
    IntJoinCondition* m_condition = nullptr;
    std::unique_ptr<ETRelationalExpr> m_plain;
    std::unique_ptr<ETRelationalExpr> m_indexed;
};

// Uses the engine's raw output with a remainder instead of a standard distribution, whose results
// may differ between libraries, so a seed gives the same rows everywhere. The small value ranges
// make keys repeat, so one probe can have several matches.
Rows RandomRows(std::mt19937& random, std::size_t count, int aValues, int bValues)
{
    Rows rows;
    for (std::size_t i = 0; i < count; ++i)
    {
        // About one value in six is NULL; otherwise it lies in 0 to aValues - 1, for example 0 to
        // 5 when aValues is 6.
        const OptInt a = (0 == random() % 6) ? OptInt() : OptInt(static_cast<std::int32_t>(random() % aValues));
        const OptInt b = (0 == random() % 6) ? OptInt() : OptInt(static_cast<std::int32_t>(random() % bValues));
        rows.push_back({a, b});
    }
    return rows;
}

// One parameter of the oracle test. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits.
struct JoinCase
{
    const char* m_name;
    Kind m_kind;
    std::vector<Conjunct> m_conjuncts;
};

// The environment is a fixture member, so it exists before a test body builds its tables and
// outlives every JoinPair made there.
class ETIndexedJoinOracleTest : public ::testing::TestWithParam<JoinCase>
{
protected:
    ETIndexedJoinOracleTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100) {}
    Orvex::DSI::Test::StorageEnvironment m_env;
};

TEST_P(ETIndexedJoinOracleTest, DeliversWhatTheNestedLoopJoinDelivers)
{
    for (unsigned seed = 1; seed <= 4; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed * 7919u);
        // The row counts differ per seed and per side: seed 1 gives 45 left and 53 right rows,
        // seed 4 gives 60 and 62.
        const Rows left = RandomRows(random, 40 + seed * 5, 6, 8);
        const Rows right = RandomRows(random, 50 + seed * 3, 6, 8);
        JoinPair pair(GetParam().m_kind, left, right, GetParam().m_conjuncts);
        const std::vector<std::string> expected = Sorted(ReadAll(pair.Plain()));
        // Two empty results would be equal and prove nothing, so a seed without any joined row
        // fails.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected, Sorted(ReadAll(pair.Indexed())));
        // Read again after a reset: every driving row now probes the finished index.
        pair.Indexed().Reset();
        // The plain join is read only once; its sorted rows serve as the expectation for both
        // passes.
        EXPECT_EQ(expected, Sorted(ReadAll(pair.Indexed())));
    }
}

const SEComparisonType EQ = SE_COMP_EQUAL;
const SEComparisonType LT = SE_COMP_LESS_THAN;
const SEComparisonType LE = SE_COMP_LESS_THAN_OR_EQUAL;
const SEComparisonType GT = SE_COMP_GREATER_THAN;
const SEComparisonType GE = SE_COMP_GREATER_THAN_OR_EQUAL;

// Where a case has a range conjunct it stands last, as SeekTypeOf needs. LeftOuterEqualAndGreater
// crosses the columns (driving 0 with indexed 1, driving 1 with indexed 0), so mixing up the two
// sides' column numbers would show.
INSTANTIATE_TEST_SUITE_P(Conditions, ETIndexedJoinOracleTest,
    ::testing::Values(JoinCase{"InnerEqual", Kind::Inner, {{0, EQ, 0}}},
        JoinCase{"InnerTwoEqualities", Kind::Inner, {{0, EQ, 0}, {1, EQ, 1}}},
        JoinCase{"InnerEqualAndLess", Kind::Inner, {{0, EQ, 0}, {1, LT, 1}}},
        JoinCase{"InnerEqualAndLessOrEqual", Kind::Inner, {{0, EQ, 0}, {1, LE, 1}}},
        JoinCase{"InnerEqualAndGreater", Kind::Inner, {{0, EQ, 0}, {1, GT, 1}}},
        JoinCase{"InnerEqualAndGreaterOrEqual", Kind::Inner, {{0, EQ, 0}, {1, GE, 1}}},
        JoinCase{"InnerLess", Kind::Inner, {{1, LT, 1}}}, JoinCase{"InnerGreater", Kind::Inner, {{1, GT, 0}}},
        JoinCase{"LeftOuterEqual", Kind::LeftOuter, {{0, EQ, 0}}},
        JoinCase{"LeftOuterEqualAndGreater", Kind::LeftOuter, {{0, EQ, 1}, {1, GT, 0}}},
        JoinCase{"LeftOuterLessOrEqual", Kind::LeftOuter, {{1, LE, 1}}},
        JoinCase{"RightOuterEqual", Kind::RightOuter, {{0, EQ, 0}}},
        JoinCase{"RightOuterEqualAndLess", Kind::RightOuter, {{0, EQ, 0}, {1, LT, 1}}},
        JoinCase{"RightOuterGreaterOrEqual", Kind::RightOuter, {{1, GE, 1}}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.m_name); });

class ETIndexedJoinTest : public ::testing::Test
{
protected:
    ETIndexedJoinTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100) {}
    Orvex::DSI::Test::StorageEnvironment m_env;
};

// The first driving row's matches come while the right operand is still being copied.
TEST_F(ETIndexedJoinTest, FirstProbeStreamsWhileTheIndexFills)
{
    // Key 7 appears twice on each side, so the first driving row streams its matches and the
    // second must find the same two by lookup. Key 2 has no partner.
    const Rows left{{7, 0}, {7, 1}, {2, 2}};
    const Rows right{{1, 10}, {7, 11}, {3, 12}, {4, 13}, {7, 14}, {5, 15}};
    JoinPair pair(Kind::Inner, left, right, {{0, EQ, 0}});
    ETRelationalExpr& join = pair.Indexed();
    ASSERT_TRUE(join.Move(NEXT));
    EXPECT_EQ("7|0|7|11", RowText(join));
    // Only the first two right rows are copied so far.
    ETIndexedResult* indexed = static_cast<ETIndexedResult*>(join.GetChild(1));
    EXPECT_EQ(2u, indexed->GetRowCount());
    EXPECT_TRUE(indexed->IsFilling());
    ASSERT_TRUE(join.Move(NEXT));
    EXPECT_EQ("7|0|7|14", RowText(join));
    // The next 7 is the fifth right row, so three more rows were copied to reach it; {5, 15} is
    // still waiting in the input.
    EXPECT_EQ(5u, indexed->GetRowCount());
    // The second driving row finds the same rows through the finished index.
    ASSERT_TRUE(join.Move(NEXT));
    // Looking for a third match for {7, 0} copied the last right row and ended the filling before
    // {7, 1} probed.
    EXPECT_FALSE(indexed->IsFilling());
    EXPECT_EQ("7|1|7|11", RowText(join));
    ASSERT_TRUE(join.Move(NEXT));
    EXPECT_EQ("7|1|7|14", RowText(join));
    // The last driving row, {2, 2}, matches nothing, and an inner join drops it.
    EXPECT_FALSE(join.Move(NEXT));
}

// A consumer that takes one row (TOP 1, EXISTS) and resets the join: the next pass must see every
// match, also those of rows the abandoned probe had already copied.
TEST_F(ETIndexedJoinTest, JoinAbandonedDuringItsFirstProbeThenResetDeliversEverything)
{
    const Rows left{{7, 0}, {3, 1}, {7, 2}};
    const Rows right{{3, 10}, {7, 11}, {3, 12}, {7, 13}, {9, 14}};
    // Every left key has a partner, so both kinds must give the same six rows: two matches for
    // each of the three left rows.
    for (Kind kind : {Kind::Inner, Kind::LeftOuter})
    {
        JoinPair pair(kind, left, right, {{0, EQ, 0}});
        ETRelationalExpr& join = pair.Indexed();
        ASSERT_TRUE(join.Move(NEXT));
        EXPECT_EQ("7|0|7|11", RowText(join));
        // At this point {3, 10} and {7, 11} have been copied. The driving row {3, 1} needs the
        // first of them in the next pass, so rows passed over by the abandoned probe must be in
        // the index too.
        join.Reset();
        EXPECT_EQ(Sorted(ReadAll(pair.Plain())), Sorted(ReadAll(join)));
    }
}

// The outer joins' index side reads NULL while it is on no row; the rows it copies must still
// give their own keys.
TEST_F(ETIndexedJoinTest, IndexKeysReadThroughTheIndexedResult)
{
    const std::vector<JoinCase> cases{{"LeftOuterEqual", Kind::LeftOuter, {{0, EQ, 0}}},
        {"RightOuterEqualAndLess", Kind::RightOuter, {{0, EQ, 0}, {1, LT, 1}}},
        {"InnerEqualAndGreater", Kind::Inner, {{0, EQ, 0}, {1, GT, 1}}}};
    for (const JoinCase& c : cases)
    {
        for (unsigned seed = 1; seed <= 2; ++seed)
        {
            SCOPED_TRACE(std::string(c.m_name) + " " + std::to_string(seed));
            std::mt19937 random(seed * 104729u);
            const Rows left = RandomRows(random, 30, 5, 6);
            const Rows right = RandomRows(random, 40, 5, 6);
            // The last argument makes the index keys read through the indexed result; the plain
            // join is built the same way as ever.
            JoinPair pair(c.m_kind, left, right, c.m_conjuncts, true);
            EXPECT_EQ(Sorted(ReadAll(pair.Plain())), Sorted(ReadAll(pair.Indexed())));
        }
    }
}

TEST_F(ETIndexedJoinTest, NullDrivingKeysAndAnEmptyIndexedSide)
{
    {
        // Both sides have a NULL key, and NULL equals nothing, so they do not pair. The left outer
        // join keeps the driving row with NULLs on the right.
        JoinPair pair(Kind::LeftOuter, {{OptInt(), 0}, {1, 1}}, {{OptInt(), 5}, {1, 6}}, {{0, EQ, 0}});
        // The NULL row is driven first but sorts last, since digits come before letters in text
        // order.
        EXPECT_EQ((std::vector<std::string>{"1|1|1|6", "NULL|0|NULL|NULL"}), Sorted(ReadAll(pair.Indexed())));
    }
    {
        JoinPair pair(Kind::Inner, {{OptInt(), 0}, {1, 1}}, {{OptInt(), 5}, {1, 6}}, {{0, EQ, 0}});
        // The inner join drops the driving row with the NULL key altogether.
        EXPECT_EQ((std::vector<std::string>{"1|1|1|6"}), ReadAll(pair.Indexed()));
    }
    {
        JoinPair pair(Kind::LeftOuter, {{1, 0}, {2, 1}}, {}, {{0, EQ, 0}});
        // Compared unsorted: with no indexed rows, each driving row comes out once, in input
        // order.
        EXPECT_EQ((std::vector<std::string>{"1|0|NULL|NULL", "2|1|NULL|NULL"}), ReadAll(pair.Indexed()));
    }
    {
        // Left operand's columns first; right rows without a partner have NULL left columns.
        JoinPair pair(Kind::RightOuter, {{1, 0}}, {{1, 5}, {2, 6}}, {{0, EQ, 0}});
        EXPECT_EQ((std::vector<std::string>{"1|0|1|5", "NULL|NULL|2|6"}), ReadAll(pair.Indexed()));
    }
}

TEST_F(ETIndexedJoinTest, RefusesAnOperandWithoutAnIndex)
{
    // An empty table is enough, since the refusal comes from the constructor and nothing is opened
    // or read.
    SharedPtr<DSIExtResultSet> table(MakeIntTable("t", 2, {}));
    auto make = [&] {
        ETRelationalExpr* left = new ETTable(table, false);
        // The right operand is a plain table where the join requires an indexed result; this is
        // what makes the constructor throw.
        ETRelationalExpr* right = new ETTable(table, false);
        ETColumnRef key(left, 0, false);
        ETIndexedInnerJoin join(AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right),
            AutoPtr<ETBooleanExpr>(new IntJoinCondition({}, left, right)), {&key},
            {left->GetColumn(0)->GetMetadata()}, DSIEXT_SEEK_EQUAL);
    };
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETIndexedInnerJoin|31", ETTestSupport::ThrownText(make));
}

} // namespace
