// The cached table access: the source is read once, later passes and bookmarks are served from
// the copy.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestTable.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETCachedTable.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownText;
using Orvex::DSI::MemoryManager;
using Orvex::Support::SharedPtr;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
const Orvex::DSI::DSICursorType SCROLLABLE_CURSOR = static_cast<Orvex::DSI::DSICursorType>(3);

// Table "t": id (row i holds i), an unneeded "skip" and a long "doc" whose value in row i is
// `docLength` bytes that tell the row and the offset apart (NULL in row 1).
SharedPtr<InMemoryTestTable> MakeSource(std::size_t rows, InMemoryTestTable::Options options = {},
    std::size_t docLength = 20, std::vector<std::uint16_t> needed = {0, 2})
{
    SharedPtr<InMemoryTestTable> table(new InMemoryTestTable(
        "t", {{"id", SQL_INTEGER}, {"skip", SQL_VARCHAR}, {"doc", SQL_LONGVARCHAR}}, options));
    // Row 1 gets no doc value and so stays NULL there, which puts a NULL into every source of two
    // or more rows.
    for (std::size_t i = 0; i < rows; ++i)
    {
        const std::size_t row = table->AddRow();
        table->SetFixed<std::int32_t>(row, 0, static_cast<std::int32_t>(i));
        table->SetBytes(row, 1, "skip");
        if (1 != i)
        {
            std::string doc(docLength, ' ');
            for (std::size_t k = 0; k < docLength; ++k)
            {
                // Row 0 starts with 'a' and row 2 with 'g'. The k / 26 shifts the alphabet by one
                // after each run, so byte 26 of row 0 is 'b' and not 'a' again. A piece taken from
                // the wrong row or from an offset wrong by 26 is therefore noticed.
                doc[k] = static_cast<char>('a' + (i * 3 + k + k / 26) % 26);
            }
            table->SetBytes(row, 2, doc);
        }
    }
    // The marks must be set before an ETCachedTable is built on the source, since it settles its
    // columns on construction.
    for (std::uint16_t column : needed)
    {
        table->SetDataNeeded(column, true);
    }
    return table;
}

std::string Doc(const InMemoryTestTable& table, std::size_t row)
{
    // Cell is not const, but it is just read here. Going to the cell directly keeps the expected
    // values out of the RetrieveData counts that tests check on the source.
    InMemoryTestTable& source = const_cast<InMemoryTestTable&>(table);
    Orvex::Support::SqlData* cell = source.Cell(row, 2);
    return cell->IsNull() ? "NULL" : std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
}

// "id:doc" of the current row.
std::string CurrentRow(ETRelationalExpr& relation)
{
    // Columns are asked for by their numbers in the source, 0 and 2, although the copy holds them
    // side by side.
    auto id = MakeRequest(SQL_INTEGER);
    relation.RetrieveData(0, *id);
    auto doc = MakeRequest(SQL_LONGVARCHAR);
    relation.RetrieveData(2, *doc);
    return (id->GetSqlData()->IsNull() ? "NULL" : std::to_string(ETTestSupport::HeldValue<std::int32_t>(*id))) + ":" +
           Shown(*doc);
}

// The rows of up to `count` further moves.
std::vector<std::string> Read(ETRelationalExpr& relation, std::size_t count = ~std::size_t(0))
{
    std::vector<std::string> rows;
    // The count is checked before the move. Read(table, 3) thus makes exactly three moves and
    // stops on the third row; the other order would pull a fourth row from the source and spoil
    // the move counts. Without a count the loop ends with the move that finds the end.
    while ((rows.size() < count) && relation.Move(NEXT))
    {
        rows.push_back(CurrentRow(relation));
    }
    return rows;
}

// Covers the rows from `from` up to but not including `to`; row 1 is "1:NULL".
std::vector<std::string> Expected(const InMemoryTestTable& table, std::size_t from, std::size_t to)
{
    std::vector<std::string> rows;
    for (std::size_t i = from; i < to; ++i)
    {
        rows.push_back(std::to_string(i) + ":" + Doc(table, i));
    }
    return rows;
}

class ETCachedTableTest : public ::testing::Test
{
protected:
    ETCachedTableTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    Orvex::DSI::Test::StorageEnvironment m_env;
};

TEST_F(ETCachedTableTest, ReadHalfwayResetAndFinishedReadsTheSourceOnce)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(6);
    ETCachedTable table(source, false);
    // Announces before Open that the rows will be read again, which is what makes the copy worth
    // keeping.
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 3), Read(table, 3));

    table.Reset();
    // Rows 0 to 2 now come from the copy and rows 3 to 5 from the source, which continues where
    // the first pass stopped. The change-over must neither skip nor repeat a row.
    EXPECT_EQ(Expected(*source, 0, 6), Read(table));
    table.Reset();
    EXPECT_EQ(Expected(*source, 0, 6), Read(table));
    // Six rows and the move that found the end; the source was never rewound.
    EXPECT_EQ(7, source->Calls("Move"));
    EXPECT_EQ(0, source->Calls("Reset"));
    table.Close();
    EXPECT_EQ(1, source->Calls("CloseCursor"));
}

TEST_F(ETCachedTableTest, ClosedHalfReadAndReopenedGivesEveryRowOnce)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(6);
    ETCachedTable table(source, false);
    // Here the copy has to survive Close, not just Reset.
    table.SetCanReopenAfterClose();
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 3), Read(table, 3));
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    // An incomplete copy keeps the source where it stopped.
    EXPECT_EQ(0, source->Calls("CloseCursor"));

    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(table.IsOpen());
    // Three rows from the kept copy and three from the source, plus the move that finds the end: 3
    // + 3 + 1 = 7 in total.
    EXPECT_EQ(Expected(*source, 0, 6), Read(table));
    EXPECT_EQ(7, source->Calls("Move"));
    table.Close();
    EXPECT_EQ(1, source->Calls("CloseCursor"));
    // The copy is complete and the source closed, so this opening must manage without it.
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 6), Read(table));
    EXPECT_EQ(7, source->Calls("Move"));
}

TEST_F(ETCachedTableTest, LongValuesComeBackWholeFromTheCopyOfAColumnSubset)
{
    // Column 2 of the source is column 1 of the copy: its long tail must come from source column 2.
    SharedPtr<InMemoryTestTable> source = MakeSource(3, {}, 5000);
    ETCachedTable table(source, false);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 3), Read(table));
    // From here on any call on the source would be logged, so an empty log proves that the long
    // values are whole in the copy.
    source->ClearCallLog();
    table.Reset();
    EXPECT_EQ(Expected(*source, 0, 3), Read(table));
    EXPECT_TRUE(source->CallLog().empty());

    // In pieces, from the copy.
    table.Reset();
    ASSERT_TRUE(table.Move(NEXT));
    std::string pieces;
    auto doc = MakeRequest(SQL_LONGVARCHAR, 0, 999);
    bool more = true;
    while (more)
    {
        // The answer says whether more of the value follows. With 999 bytes a piece, 5000 bytes
        // take six calls: five full pieces make 4995 bytes, the sixth brings the last 5.
        more = table.RetrieveData(2, *doc);
        pieces += Shown(*doc);
        doc->SetOffset(doc->GetOffset() + 999);
    }
    EXPECT_EQ(Doc(*source, 0), pieces);
    EXPECT_TRUE(table.IsOffsetSupported());
}

TEST_F(ETCachedTableTest, AnOuterJoinSideKeepsItsLongValuesWhole)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(3, {}, 5000);
    // The same two passes as above with the outer join mode on, which must not cut a long value
    // either.
    ETCachedTable table(source, true);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 3), Read(table));
    table.Reset();
    EXPECT_EQ(Expected(*source, 0, 3), Read(table));
}

TEST_F(ETCachedTableTest, AColumnNotNeededAtConstructionIsRefused)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(2);
    ETCachedTable table(source, false);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_TRUE(table.Move(NEXT));
    auto skip = MakeRequest(SQL_VARCHAR);
    // Column 1 exists in the source but was not marked as needed. Just the first 15 characters,
    // the length of "InvalidArgument", are compared, so the rest of the text may change.
    EXPECT_EQ("InvalidArgument", ThrownText([&] { table.RetrieveData(1, *skip); }).substr(0, 15));
}

TEST_F(ETCachedTableTest, OuterJoinSideWithoutRowAnswersNull)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(1);
    ETCachedTable table(source, true);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // No move yet, so there is no row. An outer join side answers NULL for its columns here, after
    // the end and again after a reset.
    EXPECT_EQ("NULL:NULL", CurrentRow(table));
    ASSERT_TRUE(table.Move(NEXT));
    EXPECT_EQ("0:" + Doc(*source, 0), CurrentRow(table));
    ASSERT_FALSE(table.Move(NEXT));
    EXPECT_EQ("NULL:NULL", CurrentRow(table));
    auto id = MakeRequest(SQL_INTEGER);
    // Column 3 is past the last one. It is refused even though there is no row, so the NULL answer
    // must not hide a wrong column number.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETCachedTable|333", ThrownText([&] { table.RetrieveData(3, *id); }));
    table.Reset();
    EXPECT_EQ("NULL:NULL", CurrentRow(table));
    ASSERT_TRUE(table.Move(NEXT));
    EXPECT_EQ("0:" + Doc(*source, 0), CurrentRow(table));
}

TEST_F(ETCachedTableTest, BookmarksAreSixtyFourBitPositionsInTheCopy)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(10);
    ETCachedTable table(source, false);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_EQ(8, table.GetBookmarkSize());
    std::vector<std::string> rows = Read(table, 3);
    unsigned char third[8];
    table.GetBookmark(third);
    // Moves on to row 6, so that going to the bookmark is a real step back to row 2.
    Read(table, 4);
    ASSERT_TRUE(table.GotoBookmark(third));
    EXPECT_EQ(rows[2], CurrentRow(table));
    // Moves go on from the bookmarked row.
    EXPECT_EQ(Expected(*source, 3, 10), Read(table));

    // Past 32 bits: no row of the copy, and the position is kept whole rather than wrapped onto row 5.
    const std::uint64_t far = (std::uint64_t(1) << 32) + 5;
    unsigned char bookmark[8];
    std::memcpy(bookmark, &far, sizeof(far));
    // Cut to 32 bits the position would be 5, which is a row of this copy, and the call would
    // wrongly succeed.
    EXPECT_FALSE(table.GotoBookmark(bookmark));
    unsigned char back[8];
    table.GetBookmark(back);
    EXPECT_EQ(0, std::memcmp(bookmark, back, sizeof(back)));
    // The positions belong to the copy, so the source must not be asked to interpret them.
    EXPECT_EQ(0, source->Calls("GotoBookmark"));
}

TEST_F(ETCachedTableTest, WithoutNeededColumnsRowsAreOnlyCounted)
{
    SharedPtr<InMemoryTestTable> source = MakeSource(4, {}, 20, {});
    ETCachedTable table(source, false);
    table.SetCanBeReset(true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    int rows = 0;
    while (table.Move(NEXT))
    {
        ++rows;
    }
    EXPECT_EQ(4, rows);
    table.Reset();
    rows = 0;
    while (table.Move(NEXT))
    {
        ++rows;
    }
    EXPECT_EQ(4, rows);
    // Four rows and the end on the first pass; the second one runs on the remembered count alone.
    EXPECT_EQ(5, source->Calls("Move"));
    unsigned char bookmark[8] = {};
    // Rows without stored columns still have positions to go to.
    EXPECT_TRUE(table.GotoBookmark(bookmark));
}

TEST_F(ETCachedTableTest, ReadOnceOverSourceBookmarksDropsTheCopy)
{
    InMemoryTestTable::Options options;
    options.m_scrollable = true;
    options.m_hasBookmarks = true;
    SharedPtr<InMemoryTestTable> source = MakeSource(3, options);
    // Neither a reset nor a reopening is announced, and the source has bookmarks of its own, so
    // nothing calls for a copy.
    ETCachedTable table(source, false);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(Expected(*source, 0, 3), Read(table));
    // Two columns in three rows, each value fetched from the source once.
    EXPECT_EQ(2 * 3, source->Calls("RetrieveData"));
    table.Reset();
    // Without a copy the rewind goes to the source, unlike in the tests above, where its Reset is
    // not called.
    EXPECT_EQ(1, source->Calls("Reset"));
    ASSERT_TRUE(table.Move(NEXT));
    unsigned char bookmark[8];
    table.GetBookmark(bookmark);
    EXPECT_EQ(1, source->Calls("GetBookmark"));
    // With the copy, offsets were supported by the table itself; here the answer must be the
    // source's.
    EXPECT_EQ(source->IsOffsetSupported(), table.IsOffsetSupported());
    table.Close();
    EXPECT_EQ(1, source->Calls("CloseCursor"));
}

TEST_F(ETCachedTableTest, IsLoggedAsTheTableItReads)
{
    ETCachedTable table(MakeSource(0), false);
    EXPECT_EQ(ET_NT_CACHED_TABLE, table.GetNodeType());
    // The log names the table and not the cache in front of it, so the node type is what tells
    // them apart.
    EXPECT_EQ("ETTable: TestCatalog.TestSchema.t", ETTreeLog::DumpToString(&table).GetAsUTF8());
}

} // namespace
