/*
 * Checks a forward-only result set base class through two fakes: a table whose rows are just a
 * counter, and a bookmark source that replays a fixed list. Move takes rows from the table's own
 * MoveToNextRow or, once a source is set, from the source's bookmarks, which GotoBookmark
 * resolves. The fakes count rewinds, closes and resets and record visited rows, which shows which
 * path ran. Thrown turns an engine error into comparable text.
 */
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

#include "SQLEngine/ByteOrderBookmarkComparator.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Orvex::DSI::DSIDirection;
using Orvex::SQLEngine::DSIExtBookmarkSource;
using Orvex::SQLEngine::DSIExtSimpleResultSet;
using Orvex::Support::orvex_wstring;

namespace {

// A table of `rows` rows; with bookmarks, a bookmark is the row number as one byte and only
// the listed rows still exist.
class CountingTable : public DSIExtSimpleResultSet
{
public:
    // The flag behind deleted is written by the destructor, so it has to outlive the table. An
    // empty liveRows makes a table without bookmarks.
    CountingTable(int rows, std::vector<int> liveRows = {}, bool* deleted = nullptr)
        : m_rows(rows), m_liveRows(std::move(liveRows)), m_deleted(deleted)
    {
    }

    ~CountingTable() override
    {
        if (nullptr != m_deleted)
        {
            *m_deleted = true;
        }
    }

    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return static_cast<std::uintptr_t>(m_rows); }
    Orvex::DSI::IColumns* GetSelectColumns() override { return nullptr; }
    void GetCatalogName(orvex_wstring& out) override { out = orvex_wstring("c"); }
    void GetSchemaName(orvex_wstring& out) override { out = orvex_wstring("s"); }
    void GetTableName(orvex_wstring& out) override { out = orvex_wstring("t"); }

    // Size 0 means the table has no bookmarks, which makes SetBookmarkSource refuse a source.
    unsigned short GetBookmarkSize() override { return m_liveRows.empty() ? 0 : 1; }
    // False means the row is gone, and Move then tries the next bookmark. Only rows that were
    // found are recorded, and m_position stays untouched.
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        for (int row : m_liveRows)
        {
            if (row == *bookmark)
            {
                m_visited.push_back(row);
                return true;
            }
        }
        return false;
    }

    int Row() const { return GetCurrentRow(); }

    int m_position = 0;
    int m_closes = 0;
    int m_rewinds = 0;
    std::vector<int> m_visited;

protected:
    void DoCloseCursor() override { ++m_closes; }
    // Reached through Reset while no bookmark source is set; with a source, Reset goes to the
    // source and m_rewinds stays as it was.
    void MoveToBeforeFirstRow() override
    {
        ++m_rewinds;
        m_position = 0;
    }
    // Counts first, then compares: with 2 rows the calls reach 1 and 2 and succeed, and the third
    // reaches 3 and fails.
    bool MoveToNextRow() override { return ++m_position <= m_rows; }

private:
    int m_rows;
    std::vector<int> m_liveRows;
    bool* m_deleted;
};

class ListedBookmarks : public DSIExtBookmarkSource
{
public:
    // A negative entry stands for a missing bookmark.
    explicit ListedBookmarks(std::vector<int> bookmarks)
        : DSIExtBookmarkSource(&s_comparator), m_bookmarks(std::move(bookmarks))
    {
    }

    bool IsInBookmarkComparatorOrder() const override { return false; }
    bool MustRespectOrder() const override { return true; }
    bool Reset() override
    {
        ++m_resets;
        m_position = -1;
        SetBookmark(nullptr);
        return false;
    }
    // The result says whether the list has another entry, not whether that entry has a bookmark.
    // For {-1} the first call returns true with a null bookmark; past the end it returns false,
    // also with null.
    bool MoveNext() override
    {
        const bool more = ++m_position < static_cast<int>(m_bookmarks.size());
        const bool present = more && (m_bookmarks[m_position] >= 0);
        m_current = present ? static_cast<unsigned char>(m_bookmarks[m_position]) : 0;
        // The address passed on is that of a member, so the byte remains in place after this call
        // returns.
        SetBookmark(present ? &m_current : nullptr);
        return more;
    }

    int m_resets = 0;

private:
    // Static because its address goes to the base class constructor, which runs before any member
    // of this class exists.
    static SQLEngineTestSupport::ByteOrderBookmarkComparator s_comparator;

    std::vector<int> m_bookmarks;
    int m_position = -1;
    unsigned char m_current = 0;
};

SQLEngineTestSupport::ByteOrderBookmarkComparator ListedBookmarks::s_comparator(1);

// Gives the message key of the error. For the two keys listed, the first parameter is appended, as
// in "CursorTypeNotSupported 2", so tests can check which value was refused. Other exception types
// pass through.
template <typename F>
std::string Thrown(F&& action)
{
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        if ("ResultSetTraverseDirNotSupported" == text || "CursorTypeNotSupported" == text)
        {
            text += " " + e.GetMessageParams().at(0).GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

TEST(DSIExtSimpleResultSetTest, MovesOnlyForward)
{
    CountingTable table(2);
    for (int direction : {0, 1, 3, 4, 6})
    {
        EXPECT_EQ("ResultSetTraverseDirNotSupported " + std::to_string(direction),
            Thrown([&] { table.Move(DSIDirection(direction), 1); }));
    }
    // Refused moves must not change the position, which is -1 before the first row and counts from
    // zero after it.
    EXPECT_EQ(-1, table.Row());
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_EQ(1, table.Row());
    EXPECT_FALSE(table.Move(Orvex::DSI::DIR_NEXT, 0));

    table.Reset();
    EXPECT_EQ(1, table.m_rewinds);
    EXPECT_EQ(-1, table.Row());
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    // Closing drops the current row as well: the position goes from 0 back to -1.
    table.CloseCursor();
    EXPECT_EQ(1, table.m_closes);
    EXPECT_EQ(-1, table.Row());

    table.SetCursorType(Orvex::DSI::DSICursorType(0));
    EXPECT_EQ("CursorTypeNotSupported 2", Thrown([&] { table.SetCursorType(Orvex::DSI::DSICursorType(2)); }));
}

TEST(DSIExtSimpleResultSetTest, DataNeededGrowsOnDemand)
{
    CountingTable table(0);
    // Columns that were never set read as not needed, up to the largest 16-bit number, without an
    // error.
    EXPECT_FALSE(table.GetDataNeeded(0));
    EXPECT_FALSE(table.GetDataNeeded(65535));
    // Marking column 5 first must leave columns 0 to 4 unmarked.
    table.SetDataNeeded(5, true);
    for (std::uint16_t column = 0; column < 5; ++column)
    {
        EXPECT_FALSE(table.GetDataNeeded(column)) << column;
    }
    EXPECT_TRUE(table.GetDataNeeded(5));
    EXPECT_FALSE(table.GetDataNeeded(6));
    table.SetDataNeeded(2, true);
    table.SetDataNeeded(5, false);
    EXPECT_TRUE(table.GetDataNeeded(2));
    EXPECT_FALSE(table.GetDataNeeded(5));
}

TEST(DSIExtSimpleResultSetTest, BookmarkSourceChoosesTheRowsAndSkipsDeadOnes)
{
    CountingTable table(10, {1, 3, 7});
    // Rows 1 and 3 are live, 9 and 8 are not. The second Move passes over 9 and lands on 3; the
    // third passes over 8, reaches the end and fails.
    ListedBookmarks bookmarks({1, 9, 3, 8});
    table.SetBookmarkSource(&bookmarks);
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_FALSE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_EQ((std::vector<int>{1, 3}), table.m_visited);
    // The table's own cursor did not advance while the bookmarks chose the rows.
    EXPECT_EQ(0, table.m_position);

    table.Reset();
    // A count of exactly 1 also shows that setting the source did not reset it.
    EXPECT_EQ(1, bookmarks.m_resets);
    EXPECT_EQ(0, table.m_rewinds);

    // An entry without a bookmark is an error, unlike a bookmark whose row is gone, which is
    // skipped.
    ListedBookmarks broken({-1});
    table.SetBookmarkSource(&broken);
    EXPECT_EQ("InvalidOperation", Thrown([&] { table.Move(Orvex::DSI::DIR_NEXT, 0); }));

    // Closing forgets the source: rows come from the table again.
    table.CloseCursor();
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_EQ(1, table.m_position);
}

TEST(DSIExtSimpleResultSetTest, TableWithoutBookmarksRefusesABookmarkSource)
{
    CountingTable table(1);
    ListedBookmarks bookmarks({0});
    EXPECT_EQ("InvalidOperation", Thrown([&] { table.SetBookmarkSource(&bookmarks); }));
    // A null source is accepted even here and leaves the table reading its own rows.
    table.SetBookmarkSource(nullptr);
    EXPECT_TRUE(table.Move(Orvex::DSI::DIR_NEXT, 0));
}

TEST(DSIExtSimpleResultSetTest, UnsupportedOperationsAreInternalErrors)
{
    CountingTable table(1);
    std::vector<orvex_wstring> noColumns;
    std::vector<Orvex::SQLEngine::DSIExtIndexColumn> indexColumns;
    // Each action is paired with its name, which is printed when the wrong error comes back.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"AppendRow", [&] { table.AppendRow(); }},
        {"DeleteRow", [&] { table.DeleteRow(); }},
        {"CreateIndex", [&] { table.CreateIndex(orvex_wstring("i"), indexColumns, orvex_wstring(""), false); }},
        {"DropIndex", [&] { table.DropIndex(nullptr); }},
        {"GetBookmark", [&] {
             unsigned char bookmark[4];
             table.GetBookmark(bookmark);
         }},
        {"OpenIndex", [&] { table.OpenIndex(nullptr, false, false); }},
        {"WriteData", [&] { table.WriteData(0, nullptr, 0, false); }},
    };
    for (const auto& operation : refused)
    {
        EXPECT_EQ("InvalidOperation", Thrown(operation.second)) << operation.first;
    }
    // Asking for the indexes is not refused: the table answers with an empty collection.
    EXPECT_EQ(0u, table.GetIndexes()->GetIndexCount());
    EXPECT_FALSE(table.IsOffsetSupported());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, table.GetResultType());
    // The row update hooks are accepted without an error, although writing data is refused.
    table.OnStartRowUpdate();
    table.OnFinishRowUpdate();
}

TEST(DSIExtSimpleResultSetTest, SharedPointersDeleteTheTableAtTheLastRelease)
{
    // Declared outside the inner block because the table's destructor writes to it when the block
    // ends.
    bool deleted = false;
    {
        Orvex::Support::SharedPtr<CountingTable> first(new CountingTable(0, {}, &deleted));
        Orvex::Support::SharedPtr<CountingTable> second = first;
        // Gives up one of two references, so the table lives on until second goes out of scope.
        first.Reset();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

} // namespace
