// The indexed result: the first probe streams its matches while the input is copied, later probes
// are index lookups, and a probe left unfinished does not hide rows from the next one.

#include "ETIndexedTestSupport.h"
#include "ETThrownText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::IndexedInput;
using ETTestSupport::IntKey;
using ETTestSupport::MakeIntTable;
using ETTestSupport::OptInt;
using ETTestSupport::ReadInt;
using Orvex::DSI::MemoryManager;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};

class ETIndexedResultTest : public ::testing::Test
{
protected:
    ETIndexedResultTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100) {}

    // Rows (id, key): ids 0..n-1 in input order.
    static IndexedInput* MakeInput(
        const std::vector<OptInt>& keys, bool nullWhenNotOnRow = false, bool keysReadTheResult = false)
    {
        std::vector<std::vector<OptInt>> rows;
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            rows.push_back({static_cast<std::int32_t>(i), keys[i]});
        }
        return new IndexedInput(MakeIntTable("t", 2, rows), {1}, nullWhenNotOnRow, keysReadTheResult);
    }

    // The ids of the current row and of every row the following moves give.
    static std::vector<std::int32_t> IdsFromHere(ETIndexedResult& result, bool onRow)
    {
        std::vector<std::int32_t> ids;
        if (onRow)
        {
            ids.push_back(*ReadInt(result, 0));
        }
        while (result.Move(NEXT))
        {
            ids.push_back(*ReadInt(result, 0));
        }
        return ids;
    }

    Orvex::DSI::Test::StorageEnvironment m_env;
};

TEST_F(ETIndexedResultTest, FirstEqualityProbeStreamsItsMatchesWhileCopying)
{
    std::unique_ptr<IndexedInput> input(MakeInput({5, 7, 1, 9, 7, 3}));
    ETIndexedResult& result = input->Result();
    result.Open(Orvex::DSI::DSICursorType(0));
    auto key = IntKey({7});
    result.Reset();
    ASSERT_TRUE(result.Seek(*key, DSIEXT_SEEK_EQUAL));
    EXPECT_EQ(1, *ReadInt(result, 0));
    EXPECT_EQ(2u, result.GetRowCount());
    EXPECT_TRUE(result.IsFilling());
    ASSERT_TRUE(result.Move(NEXT));
    EXPECT_EQ(4, *ReadInt(result, 0));
    EXPECT_EQ(5u, result.GetRowCount());
    EXPECT_FALSE(result.Move(NEXT));
    EXPECT_EQ(6u, result.GetRowCount());
    EXPECT_FALSE(result.IsFilling());

    // Now an index lookup, then the rest of the index in key order.
    result.Reset();
    ASSERT_TRUE(result.Seek(*key, DSIEXT_SEEK_EQUAL));
    EXPECT_EQ((std::vector<std::int32_t>{1, 4, 3}), IdsFromHere(result, true));
    auto three = IntKey({3});
    result.Reset();
    ASSERT_TRUE(result.Seek(*three, DSIEXT_SEEK_GREATER));
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 4, 3}), IdsFromHere(result, true));
    result.Close();
}

// Kinds that need every row copy the whole input first; the others answer from the rows copied.
TEST_F(ETIndexedResultTest, FirstProbeOfEveryKind)
{
    struct ProbeCase
    {
        DSIExtSeekType m_type;
        OptInt m_key;
        std::vector<std::int32_t> m_ids;
        std::size_t m_copiedAtAnswer;
    };
    const std::vector<OptInt> keys{5, OptInt(), 1, 9, 7, 3};
    const std::vector<ProbeCase> cases{
        {DSIEXT_SEEK_FIRST, OptInt(), {1, 2, 5, 0, 4, 3}, 6},
        {DSIEXT_SEEK_FIRST_NOT_NULL, OptInt(), {2, 5, 0, 4, 3}, 6},
        {DSIEXT_SEEK_LAST, OptInt(), {3}, 6},
        {DSIEXT_SEEK_EQUAL, 9, {3}, 4},
        {DSIEXT_SEEK_GREATER, 5, {3, 4}, 4},
        {DSIEXT_SEEK_GREATER_EQUAL, 5, {0, 3, 4}, 1},
        {DSIEXT_SEEK_EQUAL, 4, {}, 6},
    };
    for (const ProbeCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.m_type));
        std::unique_ptr<IndexedInput> input(MakeInput(keys));
        ETIndexedResult& result = input->Result();
        result.Open(Orvex::DSI::DSICursorType(0));
        auto key = IntKey({c.m_key});
        result.Reset();
        const bool found = result.Seek(*key, c.m_type);
        EXPECT_EQ(c.m_copiedAtAnswer, result.GetRowCount());
        EXPECT_EQ(c.m_ids, IdsFromHere(result, found));
        EXPECT_FALSE(result.IsFilling());
    }
}

// A consumer that stops during the first probe (TOP, EXISTS) and resets: the next probe must see
// the rows that were copied before it as well as the rest.
TEST_F(ETIndexedResultTest, ProbeAfterAnAbandonedFirstProbeSeesEveryRow)
{
    std::unique_ptr<IndexedInput> input(MakeInput({4, 7, 4, 7, 2, 4}));
    ETIndexedResult& result = input->Result();
    result.Open(Orvex::DSI::DSICursorType(0));
    auto seven = IntKey({7});
    result.Reset();
    ASSERT_TRUE(result.Seek(*seven, DSIEXT_SEEK_EQUAL));
    EXPECT_EQ(1, *ReadInt(result, 0));

    auto four = IntKey({4});
    result.Reset();
    ASSERT_TRUE(result.Seek(*four, DSIEXT_SEEK_EQUAL));
    EXPECT_EQ((std::vector<std::int32_t>{0, 2, 5, 1, 3}), IdsFromHere(result, true));
    EXPECT_EQ(6u, result.GetRowCount());

    result.Reset();
    ASSERT_TRUE(result.Seek(*seven, DSIEXT_SEEK_EQUAL));
    EXPECT_EQ(1, *ReadInt(result, 0));
    ASSERT_TRUE(result.Move(NEXT));
    EXPECT_EQ(3, *ReadInt(result, 0));
}

TEST_F(ETIndexedResultTest, EmptyInputFindsNothingForAnyKind)
{
    for (int type = 0; type <= 5; ++type)
    {
        SCOPED_TRACE(type);
        std::unique_ptr<IndexedInput> input(MakeInput({}));
        ETIndexedResult& result = input->Result();
        result.Open(Orvex::DSI::DSICursorType(0));
        auto key = IntKey({1});
        result.Reset();
        EXPECT_FALSE(result.Seek(*key, DSIExtSeekType(type)));
        EXPECT_FALSE(result.Move(NEXT));
        result.Reset();
        EXPECT_FALSE(result.Seek(*key, DSIExtSeekType(type)));
    }
}

TEST_F(ETIndexedResultTest, OuterJoinSideReadsNullAfterAFailedSeek)
{
    std::unique_ptr<IndexedInput> input(MakeInput({1, 2}, true));
    ETIndexedResult& result = input->Result();
    result.Open(Orvex::DSI::DSICursorType(0));
    auto key = IntKey({8});
    result.Reset();
    ASSERT_FALSE(result.Seek(*key, DSIEXT_SEEK_EQUAL));
    EXPECT_FALSE(ReadInt(result, 0).has_value());
    EXPECT_FALSE(ReadInt(result, 1).has_value());
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETIndexedResult|246",
        ETTestSupport::ThrownText([&] { ReadInt(result, 2); }));
}

// A join condition re-pointed at the indexed result reads the key of a row being copied through
// the result: on the index side of an outer join, where a failed seek reads NULL, the row being
// copied is still the current one.
TEST_F(ETIndexedResultTest, KeysReadThroughTheResultSeeTheRowBeingCopied)
{
    for (bool nullWhenNotOnRow : {false, true})
    {
        SCOPED_TRACE(nullWhenNotOnRow);
        std::unique_ptr<IndexedInput> input(MakeInput({5, 7, 1, 9, 7, 3}, nullWhenNotOnRow, true));
        ETIndexedResult& result = input->Result();
        result.Open(Orvex::DSI::DSICursorType(0));
        auto seven = IntKey({7});
        result.Reset();
        ASSERT_TRUE(result.Seek(*seven, DSIEXT_SEEK_EQUAL));
        EXPECT_EQ((std::vector<std::int32_t>{1, 4}), IdsFromHere(result, true));
        result.Reset();
        ASSERT_TRUE(result.Seek(*seven, DSIEXT_SEEK_EQUAL));
        EXPECT_EQ((std::vector<std::int32_t>{1, 4, 3}), IdsFromHere(result, true));
        auto one = IntKey({1});
        result.Reset();
        ASSERT_TRUE(result.Seek(*one, DSIEXT_SEEK_EQUAL));
        EXPECT_EQ(2, *ReadInt(result, 0));
    }
}

TEST_F(ETIndexedResultTest, SecondOpenKeepsTheCopyAndCloseDropsIt)
{
    std::unique_ptr<IndexedInput> input(MakeInput({3, 1, 2}));
    ETIndexedResult& result = input->Result();
    result.Open(Orvex::DSI::DSICursorType(0));
    auto one = IntKey({1});
    result.Reset();
    ASSERT_TRUE(result.Seek(*one, DSIEXT_SEEK_EQUAL));
    result.Open(Orvex::DSI::DSICursorType(0));
    EXPECT_EQ(2u, result.GetRowCount());
    EXPECT_TRUE(result.IsOpen());
    result.Close();
    EXPECT_FALSE(result.IsOpen());
    EXPECT_FALSE(input->Input()->IsOpen());
}

// Bookmarks carry the table's 64-bit row number and lead back to that row, whatever the index.
TEST_F(ETIndexedResultTest, BookmarksLeadBackToTheirRow)
{
    std::unique_ptr<IndexedInput> input(MakeInput({30, 10, 20}));
    ETIndexedResult& result = input->Result();
    EXPECT_EQ(8u, result.GetBookmarkSize());
    result.Open(Orvex::DSI::DSICursorType(0));
    auto key = IntKey({OptInt()});
    result.Reset();
    ASSERT_TRUE(result.Seek(*key, DSIEXT_SEEK_FIRST));
    EXPECT_EQ(1, *ReadInt(result, 0));
    unsigned char bookmark[8];
    result.GetBookmark(bookmark);
    std::uint64_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    EXPECT_EQ(1u, row);
    ASSERT_TRUE(result.Move(NEXT));
    ASSERT_TRUE(result.Move(NEXT));
    EXPECT_EQ(0, *ReadInt(result, 0));
    ASSERT_TRUE(result.GotoBookmark(bookmark));
    EXPECT_EQ(1, *ReadInt(result, 0));
}

} // namespace
