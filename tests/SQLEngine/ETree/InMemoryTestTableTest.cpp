/*
 * Checks the in-memory table on its own, so that engine tests built on it can rely on its cursor,
 * bookmarks, reads and call log. MakeTable fills a table in which the id of a row equals its
 * number, which lets CurrentId prove that the cursor and the data agree. Refusals are compared as
 * text, made of the error key and its parameters or place. ListedBookmarks stands in for the
 * engine's bookmark source and hands out rows in a chosen order.
 */
#include "InMemoryTestTable.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/ByteOrderBookmarkComparator.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "Support/SharedPtr.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

using ETTestSupport::InMemoryTestTable;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;
using Orvex::DSI::DSIDirection;

namespace {

// Must equal the path the table puts into its errors, or the comparisons of refused calls fail.
const std::string TABLE_SOURCE = "tests/SQLEngine/ETree/InMemoryTestTable.cpp";

// Table "t" with an integer column "id" (row i holds i) and a character column "name" ("r<i>",
// NULL in row 1), over `rows` rows.
Orvex::Support::SharedPtr<InMemoryTestTable> MakeTable(std::size_t rows,
                                                       InMemoryTestTable::Options options = {})
{
    Orvex::Support::SharedPtr<InMemoryTestTable> table(
        new InMemoryTestTable("t", {{"id", SQL_INTEGER}, {"name", SQL_VARCHAR}}, options));
    for (std::size_t i = 0; i < rows; ++i)
    {
        // The filling calls are not logged and do not move the cursor, so a test starts with an
        // empty log and before the first row.
        const std::size_t row = table->AddRow();
        table->SetFixed<std::int32_t>(row, 0, static_cast<std::int32_t>(i));
        if (1 != i)
        {
            table->SetBytes(row, 1, "r" + std::to_string(i));
        }
    }
    return table;
}

// The id of the current row.
std::int32_t CurrentId(InMemoryTestTable& table)
{
    // The holder has the id column's type, because RetrieveData refuses any other. Without a
    // current row the refusal passes through to the caller.
    auto request = MakeRequest(SQL_INTEGER);
    table.RetrieveData(0, request->GetSqlData(), 0, -1);
    return ETTestSupport::HeldValue<std::int32_t>(*request);
}

// The flag adds bookmarks to a table that moves in every direction; the other options keep their
// defaults.
InMemoryTestTable::Options Scrollable(bool bookmarks = false)
{
    InMemoryTestTable::Options options;
    options.m_scrollable = true;
    options.m_hasBookmarks = bookmarks;
    return options;
}

// Hands out the listed row numbers as bookmarks.
class ListedBookmarks : public Orvex::SQLEngine::DSIExtBookmarkSource
{
public:
    // The base gets the address of a static comparator, which exists independently of this
    // object's members.
    explicit ListedBookmarks(std::vector<std::uint64_t> rows)
        : Orvex::SQLEngine::DSIExtBookmarkSource(&s_comparator), m_rows(std::move(rows))
    {
    }
    // The list may be in any order and hold repeats, so no sorting is promised and the given order
    // has to be kept.
    bool IsInBookmarkComparatorOrder() const override { return false; }
    bool MustRespectOrder() const override { return true; }
    bool Reset() override
    {
        m_next = 0;
        SetBookmark(nullptr);
        return false;
    }
    bool MoveNext() override
    {
        if (m_next >= m_rows.size())
        {
            SetBookmark(nullptr);
            return false;
        }
        // The number is copied into a member, so the bookmark handed out stays readable until the
        // next move overwrites it. Its eight bytes match the table's 64-bit row number.
        std::memcpy(m_bookmark, &m_rows[m_next++], sizeof(m_bookmark));
        SetBookmark(m_bookmark);
        return true;
    }

private:
    static SQLEngineTestSupport::ByteOrderBookmarkComparator s_comparator;

    std::vector<std::uint64_t> m_rows;
    std::size_t m_next = 0;
    unsigned char m_bookmark[8] = {};
};

SQLEngineTestSupport::ByteOrderBookmarkComparator ListedBookmarks::s_comparator(8);

// One sequence of moves, with the answer of the last one and the position where the cursor must
// end.
struct MoveCase
{
    const char* m_name;
    std::vector<std::pair<DSIDirection, std::intptr_t>> m_moves;
    bool m_onRow; // the answer of the last move
    std::intptr_t m_position;
};

class InMemoryTestTableMoveTest : public ::testing::TestWithParam<MoveCase>
{
};

// Over five rows (0..4), from before the first row.
TEST_P(InMemoryTestTableMoveTest, LandsWhereTheMovesLead)
{
    auto table = MakeTable(5, Scrollable());
    bool onRow = false;
    for (const auto& move : GetParam().m_moves)
    {
        onRow = table->Move(move.first, move.second);
    }
    EXPECT_EQ(GetParam().m_onRow, onRow);
    EXPECT_EQ(GetParam().m_position, table->GetPosition());
    if (onRow)
    {
        // Ids equal row numbers, so this shows that the data read belongs to the reported
        // position.
        EXPECT_EQ(GetParam().m_position, CurrentId(*table));
    }
}

// In "PastTheEnd" six moves from -1 pass rows 0 to 4 and stop at 5. In "PriorAfterTheEnd" absolute
// 9 means row 8, which is cut to 5, and one step back gives 4. "AbsoluteBeforeTheStart" computes 5
// - 6 = -1. The huge relative offsets are first cut to 6 and -6: 4 + 6 = 10 ends at 5, and 0 - 6
// ends at -1.
INSTANTIATE_TEST_SUITE_P(
    Directions, InMemoryTestTableMoveTest,
    ::testing::Values(
        MoveCase{"NextFromStart", {{Orvex::DSI::DIR_NEXT, 0}}, true, 0},
        MoveCase{"PastTheEnd",
                 std::vector<std::pair<DSIDirection, std::intptr_t>>(6, {Orvex::DSI::DIR_NEXT, 0}), false, 5},
        MoveCase{"Last", {{Orvex::DSI::DIR_LAST, 0}}, true, 4},
        MoveCase{"PriorOfFirst", {{Orvex::DSI::DIR_FIRST, 0}, {Orvex::DSI::DIR_PRIOR, 0}}, false, -1},
        MoveCase{"PriorAfterTheEnd", {{Orvex::DSI::DIR_ABSOLUTE, 9}, {Orvex::DSI::DIR_PRIOR, 0}}, true, 4},
        MoveCase{"AbsoluteFromOne", {{Orvex::DSI::DIR_ABSOLUTE, 2}}, true, 1},
        MoveCase{"AbsoluteFromTheEnd", {{Orvex::DSI::DIR_ABSOLUTE, -2}}, true, 3},
        MoveCase{"AbsoluteZero", {{Orvex::DSI::DIR_LAST, 0}, {Orvex::DSI::DIR_ABSOLUTE, 0}}, false, -1},
        MoveCase{"AbsoluteBeforeTheStart", {{Orvex::DSI::DIR_ABSOLUTE, -6}}, false, -1},
        MoveCase{"RelativeBack", {{Orvex::DSI::DIR_LAST, 0}, {Orvex::DSI::DIR_RELATIVE, -3}}, true, 1},
        MoveCase{"RelativePastTheEnd", {{Orvex::DSI::DIR_FIRST, 0}, {Orvex::DSI::DIR_RELATIVE, 7}}, false, 5},
        MoveCase{"RelativeHugeForward",
                 {{Orvex::DSI::DIR_LAST, 0}, {Orvex::DSI::DIR_RELATIVE, INTPTR_MAX}},
                 false,
                 5},
        MoveCase{"RelativeHugeBack",
                 {{Orvex::DSI::DIR_FIRST, 0}, {Orvex::DSI::DIR_RELATIVE, INTPTR_MIN}},
                 false,
                 -1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.m_name); });

// Each refusal must name the rejected cursor type or direction by its number, and a scrollable
// table must accept the same cursor type.
TEST(InMemoryTestTableTest, ForwardOnlyRefusesOtherDirectionsAndCursorTypes)
{
    auto table = MakeTable(3);
    EXPECT_EQ("CursorTypeNotSupported|1",
              ThrownText([&] { table->SetCursorType(Orvex::DSI::DSICursorType(1)); }));
    EXPECT_EQ("nothing thrown", ThrownText([&] { table->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY); }));
    // Puts the cursor on row 0, so that a refused move which still changed the position would show
    // in the id read at the end.
    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
    for (DSIDirection direction : {Orvex::DSI::DIR_FIRST, Orvex::DSI::DIR_LAST, Orvex::DSI::DIR_PRIOR,
                                   Orvex::DSI::DIR_ABSOLUTE, Orvex::DSI::DIR_RELATIVE})
    {
        EXPECT_EQ("ResultSetTraverseDirNotSupported|" + std::to_string(static_cast<int>(direction)),
                  ThrownText([&] { table->Move(direction, 1); }));
    }
    // A refused move leaves the cursor where it stood.
    EXPECT_EQ(0, CurrentId(*table));

    auto scrollable = MakeTable(3, Scrollable());
    EXPECT_EQ("nothing thrown", ThrownText([&] { scrollable->SetCursorType(Orvex::DSI::DSICursorType(1)); }));
}

TEST(InMemoryTestTableTest, ResetAndCloseStartBeforeTheFirstRowAgain)
{
    auto table = MakeTable(3);
    // Both rewinds take no arguments and return nothing, so one loop over member pointers holds
    // them to the same expectations.
    for (auto rewind : {&InMemoryTestTable::Reset, &InMemoryTestTable::CloseCursor})
    {
        ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
        ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
        ((*table).*rewind)();
        EXPECT_EQ(-1, table->GetPosition());
        // The position is -1, so the read inside CurrentId is refused, and the error names
        // RetrieveData as the place.
        EXPECT_EQ("InvalidOperation|RetrieveData|" + TABLE_SOURCE, ThrownPlace([&] { CurrentId(*table); }));
        ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
        EXPECT_EQ(0, CurrentId(*table));
        // Returns to the start, so the second round begins as the first did.
        table->Reset();
    }
}

TEST(InMemoryTestTableTest, BookmarksLeadBackToTheirRow)
{
    auto table = MakeTable(4, Scrollable(true));
    ASSERT_EQ(8u, table->GetBookmarkSize());
    // Absolute offsets count from 1, so 3 is row 2, the number the bookmark then holds.
    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_ABSOLUTE, 3));
    std::vector<unsigned char> bookmark(table->GetBookmarkSize());
    table->GetBookmark(bookmark.data());
    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_FIRST, 0));
    EXPECT_TRUE(table->GotoBookmark(bookmark.data()));
    EXPECT_EQ(2, CurrentId(*table));

    // A bookmark past the rows finds none and leaves no row to read.
    const std::uint64_t past = 4;
    // Rows are 0 to 3, so 4 is the first number without a row. The cursor then stands at 4, after
    // the last row, and GetBookmark has nothing to give.
    std::memcpy(bookmark.data(), &past, sizeof(past));
    EXPECT_FALSE(table->GotoBookmark(bookmark.data()));
    EXPECT_EQ("InvalidOperation|GetBookmark|" + TABLE_SOURCE,
              ThrownPlace([&] { table->GetBookmark(bookmark.data()); }));
}

TEST(InMemoryTestTableTest, WithoutBookmarksEveryBookmarkCallIsRefused)
{
    auto table = MakeTable(2);
    EXPECT_EQ(0u, table->GetBookmarkSize());
    // With the cursor on a row, a missing row cannot be the reason for the refusal; only the
    // missing bookmarks can.
    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
    // A real buffer is passed, because GotoBookmark would refuse a null pointer for that reason
    // alone.
    unsigned char bookmark[8] = {};
    EXPECT_EQ("InvalidOperation|GetBookmark|" + TABLE_SOURCE,
              ThrownPlace([&] { table->GetBookmark(bookmark); }));
    EXPECT_EQ("InvalidOperation|GotoBookmark|" + TABLE_SOURCE,
              ThrownPlace([&] { table->GotoBookmark(bookmark); }));
    // The source has to be an object, as null is accepted even by a table without bookmarks.
    ListedBookmarks source({0});
    EXPECT_EQ("InvalidOperation|SetBookmarkSource|" + TABLE_SOURCE,
              ThrownPlace([&] { table->SetBookmarkSource(&source); }));
}

TEST(InMemoryTestTableTest, BookmarkSourceChoosesTheRowsAndTheirOrder)
{
    // The table stays forward-only: a source works with next moves and needs no scrolling.
    InMemoryTestTable::Options options;
    options.m_hasBookmarks = true;
    auto table = MakeTable(4, options);
    // The list is unsorted, names row 3 twice and includes a row that does not exist, so order,
    // repeats and skipping are tested together.
    ListedBookmarks source({3, 9, 0, 3});
    table->SetBookmarkSource(&source);
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<std::int32_t> ids;
        while (table->Move(Orvex::DSI::DIR_NEXT, 0))
        {
            ids.push_back(CurrentId(*table));
        }
        // Row 9 does not exist and is skipped.
        EXPECT_EQ((std::vector<std::int32_t>{3, 0, 3}), ids) << "pass " << pass;
        // Rewinds the source as well as the cursor; otherwise the second pass would find the list
        // used up.
        table->Reset();
    }
    // Closing drops the source: every row again.
    table->CloseCursor();
    int rows = 0;
    while (table->Move(Orvex::DSI::DIR_NEXT, 0))
    {
        // Without the source the ids come as 0, 1, 2, 3, each compared with the number of rows
        // seen so far.
        EXPECT_EQ(rows++, CurrentId(*table));
    }
    EXPECT_EQ(4, rows);
}

TEST(InMemoryTestTableTest, LongValuesReadInPiecesEqualTheWholeValue)
{
    // Running numbers such as "0,1,2," make the text differ from place to place, so a piece taken
    // from a wrong offset is noticed. The loop stops at 300002 bytes, when the number that passes
    // 300000 has been added.
    std::string whole;
    for (std::size_t i = 0; whole.size() < 300000; ++i)
    {
        whole += std::to_string(i) + ",";
    }
    for (short type : {SQL_LONGVARCHAR, SQL_LONGVARBINARY, SQL_WLONGVARCHAR})
    {
        InMemoryTestTable table("long", {{"v", type}});
        table.SetBytes(table.AddRow(), 0, whole);
        ASSERT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
        // The value needs four full pieces, 262128 bytes, and a last one of 37874.
        const std::intptr_t pieceSize = 65532;
        std::string read;
        bool more = true;
        // A table that never ends a value must fail here, not loop.
        for (std::size_t pieces = 0; more; ++pieces)
        {
            // 300002 / 65532 is 4 in whole numbers, so pieces 0 to 4 are allowed and a sixth read
            // fails the test.
            ASSERT_LE(pieces, whole.size() / static_cast<std::size_t>(pieceSize)) << type;
            auto request = MakeRequest(type);
            // The bytes read so far are the next offset, so the pieces must join without gap or
            // overlap.
            more = table.RetrieveData(0, request->GetSqlData(), static_cast<std::intptr_t>(read.size()),
                                      pieceSize);
            const std::string piece = Shown(*request);
            // While more is announced a piece has to be full; just the last one may be shorter.
            ASSERT_TRUE(!more || (static_cast<std::size_t>(pieceSize) == piece.size())) << type;
            ASSERT_FALSE(piece.empty() && more) << type;
            read += piece;
        }
        EXPECT_EQ(whole, read) << type;
        // Unlimited from an offset: the rest; past the end: nothing, no more data.
        auto rest = MakeRequest(type);
        // 299990 leaves 12 bytes. The offset 400000 below is cut to the value's length, which
        // gives an empty value and not a NULL.
        EXPECT_FALSE(table.RetrieveData(0, rest->GetSqlData(), 299990, -1));
        EXPECT_EQ(whole.substr(299990), Shown(*rest));
        EXPECT_FALSE(table.RetrieveData(0, rest->GetSqlData(), 400000, 10));
        EXPECT_EQ("", Shown(*rest));
    }
}

TEST(InMemoryTestTableTest, CellsReadBackWithTheirTypeNullOrNot)
{
    auto table = MakeTable(2);
    InMemoryTestTable doubles("d", {{"x", SQL_DOUBLE}});
    doubles.SetFixed<double>(doubles.AddRow(), 0, 2.5);
    ASSERT_TRUE(doubles.Move(Orvex::DSI::DIR_NEXT, 0));
    auto real = MakeRequest(SQL_DOUBLE);
    // Fixed-size values come whole, whatever the piece asked for.
    EXPECT_FALSE(doubles.RetrieveData(0, real->GetSqlData(), 0, 1));
    // 2.5 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(2.5, ETTestSupport::HeldValue<double>(*real));

    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
    auto text = MakeRequest(SQL_VARCHAR);
    EXPECT_FALSE(table->RetrieveData(1, text->GetSqlData(), 0, -1));
    EXPECT_EQ("r0", Shown(*text));
    // Moves to row 1, the one MakeTable leaves without a name.
    ASSERT_TRUE(table->Move(Orvex::DSI::DIR_NEXT, 0));
    // The holder held a value before: the NULL must still show.
    EXPECT_FALSE(table->RetrieveData(1, text->GetSqlData(), 0, -1));
    EXPECT_EQ("NULL", Shown(*text));

    // A holder of another type, a column past the last, a negative offset: refused, not written.
    auto wrongType = MakeRequest(SQL_BIGINT);
    EXPECT_EQ("InvalidArgument|" + TABLE_SOURCE,
              ThrownPlace([&] { table->RetrieveData(0, wrongType->GetSqlData(), 0, -1); }));
    // The table has columns 0 and 1, so 2 is the first number past them. The cursor is on row 1
    // during these calls, so the refusal comes from the argument and not from the position.
    EXPECT_EQ("InvalidArgument|" + TABLE_SOURCE,
              ThrownPlace([&] { table->RetrieveData(2, text->GetSqlData(), 0, -1); }));
    EXPECT_EQ("InvalidArgument|" + TABLE_SOURCE,
              ThrownPlace([&] { table->RetrieveData(1, text->GetSqlData(), -1, -1); }));
    // Filling a cell with a value of the wrong size or bytes into a fixed-size cell.
    EXPECT_EQ("InvalidArgument|" + TABLE_SOURCE,
              ThrownPlace([&] { table->SetFixed<std::int64_t>(0, 0, 1); }));
    // The id cell has a fixed size, so bytes are refused by its type, even though "1" could be
    // read as a number.
    EXPECT_EQ("InvalidOperation|SetBytes|" + TABLE_SOURCE, ThrownPlace([&] { table->SetBytes(0, 0, "1"); }));
}

TEST(InMemoryTestTableTest, DescribesItselfAndKeepsTheFlagsItIsGiven)
{
    InMemoryTestTable::Options unknownCount;
    unknownCount.m_rowCountKnown = false;
    // The same three rows are counted with and without a known count; an unknown count shows as
    // all bits set, not as 0.
    for (const InMemoryTestTable::Options& options : {InMemoryTestTable::Options(), unknownCount})
    {
        auto table = MakeTable(3, options);
        EXPECT_EQ(options.m_rowCountKnown, table->HasRowCount());
        EXPECT_EQ(options.m_rowCountKnown ? std::uintptr_t(3) : ~std::uintptr_t(0), table->GetRowCount());
    }
    auto table = MakeTable(0);
    EXPECT_EQ(0u, table->GetRowCount());
    // In an empty table row 0 is already past the end, so the first move finds nothing.
    EXPECT_FALSE(table->Move(Orvex::DSI::DIR_NEXT, 0));
    ASSERT_EQ(2u, table->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(SQL_VARCHAR, table->GetSelectColumns()->GetColumn(1)->GetMetadata()->GetSqlType());
    Orvex::Support::orvex_wstring name;
    table->GetTableName(name);
    EXPECT_EQ("t", name.GetAsUTF8());
    EXPECT_EQ(0u, table->GetIndexes()->GetIndexCount());

    EXPECT_FALSE(table->GetDataNeeded(0));
    table->SetDataNeeded(1, true);
    EXPECT_FALSE(table->GetDataNeeded(0));
    EXPECT_TRUE(table->GetDataNeeded(1));
    // Setting column 1 made two flags; column 7 lies beyond them and beyond the table, and must
    // answer false without an error.
    EXPECT_FALSE(table->GetDataNeeded(7));
    table->SetDataNeeded(1, false);
    EXPECT_FALSE(table->GetDataNeeded(1));
}

TEST(InMemoryTestTableTest, LogsTheCallsInTheirOrder)
{
    // Relative moves and bookmarks both appear below, so the table needs both abilities.
    auto table = MakeTable(2, Scrollable(true));
    table->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    table->SetDataNeeded(1, true);
    table->SetFetchRowsetSize(10);
    table->Move(Orvex::DSI::DIR_NEXT, 0);
    unsigned char bookmark[8];
    table->GetBookmark(bookmark);
    auto text = MakeRequest(SQL_VARCHAR);
    // Offset and size differ here, so swapped numbers in the log line would be noticed.
    table->RetrieveData(1, text->GetSqlData(), 1, 5);
    table->Move(Orvex::DSI::DIR_RELATIVE, -1);
    table->GotoBookmark(bookmark);
    table->Reset();
    table->CloseCursor();
    // Cursor types and directions are logged as their enum numbers: the next move shows as 2 and
    // the relative one as 6. GotoBookmark shows the row held in the bookmark, here 0.
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "SetDataNeeded(1, 1)", "SetFetchRowsetSize(10)",
                                        "Move(2, 0)", "GetBookmark()", "RetrieveData(1, 1, 5)", "Move(6, -1)",
                                        "GotoBookmark(0)", "Reset()", "CloseCursor()"}),
              table->CallLog());
    // Calls counts lines by name whatever their arguments, so both moves count although their
    // directions differ.
    EXPECT_EQ(2, table->Calls("Move"));
    EXPECT_EQ(0, table->Calls("SetBookmarkSource"));
    table->ClearCallLog();
    EXPECT_TRUE(table->CallLog().empty());

    InMemoryTestTable::Options silent;
    silent.m_logsCalls = false;
    auto quiet = MakeTable(2, silent);
    ASSERT_TRUE(quiet->Move(Orvex::DSI::DIR_NEXT, 0));
    // Reading still works with the log off: the option silences the lines and changes nothing in
    // what the table does.
    EXPECT_EQ(0, CurrentId(*quiet));
    quiet->Reset();
    EXPECT_TRUE(quiet->CallLog().empty());
}

} // namespace
