// A temporary table filled from a source relation: long values beyond what a row keeps come back
// whole, from the table's long-data cache or from the source through the row's bookmark.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "../ETree/ETValueTestSupport.h"
#include "../ETree/InMemoryTestTable.h"

#include "DSI/IColumn.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::InMemoryTestTable;
using Orvex::DSI::IColumns;
using Orvex::DSI::MemoryManager;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlData;

using Text = std::optional<std::string>;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
// Used to open the sources that have bookmarks, since reading a value again means going back to an
// earlier row.
const Orvex::DSI::DSICursorType SCROLLABLE_CURSOR = static_cast<Orvex::DSI::DSICursorType>(3);

// Bytes that differ from one offset to the next, so a piece read from the wrong place shows.
std::string Pattern(std::size_t length, char seed)
{
    std::string bytes(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
    {
        // The characters run from '!' to 'z'. For seed 'a' (97), offset 0 gives 97 % 90 = 7 and so
        // '(', and offset 1 gives 14 and so '/'. The factor 7 alone would repeat every 90 bytes;
        // adding i / 91 shifts the sequence, so a piece read one period off does not match.
        bytes[i] = static_cast<char>('!' + (seed + i * 7 + i / 91) % 90);
    }
    return bytes;
}

// Rows of (id, doc, blob): long values well past a row's share, a short one and NULLs.
const std::vector<std::vector<Text>> DOCUMENTS = {
    {Pattern(1000, 'a'), Pattern(300, 'b')},
    {std::nullopt, Pattern(5000, 'c')},
    {Pattern(10, 'd'), std::nullopt},
};

// Column 0 gets the row number, and the values of a row go to the columns from 1 on. Scrolling and
// bookmarks are switched on together, because a bookmark is of use only if the source can go back
// to it.
SharedPtr<InMemoryTestTable> MakeSource(const std::vector<InMemoryTestTable::Column>& columns,
    const std::vector<std::vector<Text>>& rows, bool bookmarks)
{
    InMemoryTestTable::Options options;
    options.m_scrollable = bookmarks;
    options.m_hasBookmarks = bookmarks;
    SharedPtr<InMemoryTestTable> table(new InMemoryTestTable("docs", columns, options));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const std::size_t row = table->AddRow();
        table->SetFixed<std::int32_t>(row, 0, static_cast<std::int32_t>(i));
        for (std::size_t value = 0; value < rows[i].size(); ++value)
        {
            // An empty optional leaves its cell unset, and the tests expect such a cell to read as
            // NULL.
            if (rows[i][value])
            {
                table->SetBytes(row, static_cast<std::uint16_t>(value + 1), *rows[i][value]);
            }
        }
    }
    return table;
}

SharedPtr<InMemoryTestTable> MakeDocuments(bool bookmarks)
{
    return MakeSource({{"id", SQL_INTEGER}, {"doc", SQL_LONGVARCHAR}, {"blob", SQL_LONGVARBINARY}}, DOCUMENTS, bookmarks);
}

// The source is passed twice: to the layout, which decides how long values are found again, and to
// the table, which reads from it. It is borrowed and has to outlive the copy.
std::unique_ptr<ETTemporaryTable> MakeCopy(IColumns* columns, ETRelationalExpr* source, bool cacheLongData)
{
    return std::unique_ptr<ETTemporaryTable>(new ETTemporaryTable(
        AutoPtr<Orvex::DSI::TemporaryTableInfo>(new ETTemporaryTableInfo(columns, source, cacheLongData)), source, 2,
        8192, 3, new ETMSSwapAssistant(0)));
}

// Copies the source's rows as the engine's copying operators do: one read per cell, long values
// only up to what a row keeps. `sourceColumns[i]` feeds the copy's column i.
void CopyRows(ETRelationalExpr& source, ETTemporaryTable& copy, const std::vector<std::uint16_t>& sourceColumns)
{
    IColumns* columns = copy.GetSelectColumns();
    std::vector<std::unique_ptr<ETDataRequest>> requests;
    for (std::uint16_t column = 0; column < columns->GetColumnCount(); ++column)
    {
        Orvex::Support::SqlTypeMetadata* type = columns->GetColumn(column)->GetMetadata();
        requests.emplace_back(new ETDataRequest(type, true));
        // Long values are fetched only up to what a row keeps; -1 sets no limit for the other
        // types.
        requests.back()->SetMaxSize(type->IsLOBType() ? Orvex::DSI::TemporaryTable::GetMaxCachedLOBSize() : -1);
    }
    while (source.Move(NEXT))
    {
        copy.AppendRow(true);
        for (std::uint16_t column = 0; column < columns->GetColumnCount(); ++column)
        {
            // The requests are reused for each row, so a NULL from the previous row has to be
            // cleared before the next read.
            requests[column]->GetSqlData()->SetNull(false);
            source.RetrieveData(sourceColumns[column], *requests[column]);
            // The source must still stand on this row: during the write the table takes the row's
            // bookmark or moves the rest of a long value into its cache. Moving the source first
            // would attach another row's data.
            copy.WriteData(column, requests[column]->GetSqlData(), 0);
        }
    }
}

// The current row's value of a column, read in pieces of `piece` bytes (-1: at once).
Text ReadBack(ETTemporaryTable& copy, std::uint16_t column, std::intptr_t piece)
{
    std::unique_ptr<SqlData> holder(Orvex::Support::SqlDataFactory().CreateNewSqlData(
        copy.GetSelectColumns()->GetColumn(column)->GetMetadata()));
    std::string bytes;
    std::intptr_t offset = 0;
    bool more = true;
    while (more)
    {
        // The return value says whether bytes remain after this piece. Reading 1000 bytes in
        // pieces of 97 takes ten full pieces and a last one of 30.
        more = copy.RetrieveData(column, holder.get(), offset, piece);
        if (holder->IsNull())
        {
            // NULL ends the read at once and stays distinct from an empty string, which comes back
            // as a value of length 0.
            return std::nullopt;
        }
        bytes.append(static_cast<const char*>(holder->GetBuffer()), holder->GetLength());
        offset += holder->GetLength();
        // An empty piece does not advance the offset, so going on would ask for the same piece
        // forever; the test fails instead of hanging.
        if (more && (0 == holder->GetLength()))
        {
            ADD_FAILURE() << "an empty piece with more to come";
            break;
        }
    }
    return bytes;
}

// Gives only the size, such as "1000 bytes", to keep the added failure message short.
std::string Describe(const Text& text)
{
    return text ? std::to_string(text->size()) + " bytes" : std::string("NULL");
}

class ETTemporaryTableSourceTest : public ::testing::Test
{
protected:
    ETTemporaryTableSourceTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
        // Small copy pieces, so that a long value takes many of them.
        m_env.SetRetrieveSize(100);
    }

    // A fixture member, so it outlives the tables and sources that the tests create as locals.
    Orvex::DSI::Test::StorageEnvironment m_env;
};

// Pairs what the source offers and what the caller asks for with the layout that must result. The
// cache is expected when the source has no bookmarks or when caching is requested; only a source
// with bookmarks and no such request is read again.
struct LayoutCase
{
    const char* m_name;
    bool m_sourceBookmarks;
    bool m_cacheLongData;
    bool m_expectCache;
    // 4 bytes when long values are cached and 8 when the bookmark comes from the source.
    unsigned short m_expectBookmarkSize;
};

class ETTemporaryTableLayoutTest : public ETTemporaryTableSourceTest,
                                   public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ETTemporaryTableLayoutTest, LongValuesComeBackWholeAndInPieces)
{
    const LayoutCase& layout = GetParam();
    SharedPtr<InMemoryTestTable> documents = MakeDocuments(layout.m_sourceBookmarks);
    ETTable source(documents, false);
    // The cursor has to suit the layout: reading again by bookmark needs a scrollable one, while
    // the cache must manage with a single forward pass.
    source.Open(layout.m_sourceBookmarks ? SCROLLABLE_CURSOR : Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::unique_ptr<ETTemporaryTable> copy = MakeCopy(documents->GetSelectColumns(), &source, layout.m_cacheLongData);

    CopyRows(source, *copy, {0, 1, 2});
    // The bookmark is taken once per row, however many long values it has.
    EXPECT_EQ(layout.m_expectCache ? 0 : 3, documents->Calls("GetBookmark"));

    // Forgets the calls made while copying, so that the count at the end covers reading back only.
    documents->ClearCallLog();
    // The sizes lie on both sides of the 100-byte copy size set by the fixture. The 5000-byte
    // value comes at once, in 8 pieces of up to 700, or in 52 of up to 97.
    for (std::intptr_t piece : {std::intptr_t(-1), std::intptr_t(700), std::intptr_t(97)})
    {
        ASSERT_TRUE(copy->Move(Orvex::DSI::DIR_FIRST, 0));
        for (std::size_t row = 0; row < DOCUMENTS.size(); ++row)
        {
            for (std::uint16_t column = 1; column <= 2; ++column)
            {
                // The id column is not part of DOCUMENTS, so column 1 of the copy matches index 0
                // there.
                EXPECT_EQ(DOCUMENTS[row][column - 1], ReadBack(*copy, column, piece))
                    << "row " << row << " column " << column << " in pieces of " << piece << ", expected "
                    << Describe(DOCUMENTS[row][column - 1]);
            }
            // The result is not checked because the move after the last row has no row to reach.
            copy->Move(Orvex::DSI::DIR_NEXT, 0);
        }
    }
    // Holds in both directions: a cached layout never goes back to the source, and the other one
    // must do so at least once.
    EXPECT_EQ(layout.m_expectCache, 0 == documents->Calls("GotoBookmark"));
}

// An emptied table filled again stores every row's bookmark anew: the row numbers start over, so
// the last row of the first fill (row 0 of a one-row fill) must not pass for the new row 0.
TEST_P(ETTemporaryTableLayoutTest, ARefillAfterCloseKeepsEveryRowsBookmark)
{
    const LayoutCase& layout = GetParam();
    const std::vector<std::vector<Text>> rows = {{Pattern(1000, 'a'), Pattern(300, 'b')}};
    SharedPtr<InMemoryTestTable> documents = MakeSource(
        {{"id", SQL_INTEGER}, {"doc", SQL_LONGVARCHAR}, {"blob", SQL_LONGVARBINARY}}, rows, layout.m_sourceBookmarks);
    ETTable source(documents, false);
    source.Open(layout.m_sourceBookmarks ? SCROLLABLE_CURSOR : Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::unique_ptr<ETTemporaryTable> copy = MakeCopy(documents->GetSelectColumns(), &source, layout.m_cacheLongData);

    CopyRows(source, *copy, {0, 1, 2});
    // Empties the copy but leaves the object and its layout in use for the second fill.
    copy->CloseCursor();
    // The first fill used up the source, so it must start over or the second CopyRows would find
    // no rows.
    source.Reset();
    CopyRows(source, *copy, {0, 1, 2});

    ASSERT_TRUE(copy->Move(Orvex::DSI::DIR_FIRST, 0));
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        for (std::uint16_t column = 1; column <= 2; ++column)
        {
            EXPECT_EQ(rows[row][column - 1], ReadBack(*copy, column, -1)) << "row " << row << " column " << column;
        }
        copy->Move(Orvex::DSI::DIR_NEXT, 0);
    }
}

// Needs no open source, as the layout follows from the column types and what the source offers.
TEST_P(ETTemporaryTableLayoutTest, LayoutKeepsTheBookmarkAfterTheVisibleColumns)
{
    const LayoutCase& layout = GetParam();
    SharedPtr<InMemoryTestTable> documents = MakeDocuments(layout.m_sourceBookmarks);
    ETTable source(documents, false);
    ETTemporaryTableInfo info(documents->GetSelectColumns(), &source, layout.m_cacheLongData);
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 1}), info.m_longDataFlags);
    EXPECT_EQ(layout.m_expectCache, nullptr != info.m_longDataCache);
    EXPECT_EQ(layout.m_expectBookmarkSize, info.m_bookmarkSize);
    // The visible columns are 0 to 2, so the hidden one comes next. It exists in the cached layout
    // too, only with a narrower value.
    EXPECT_EQ(3, info.m_bookmarkColumn);
    ASSERT_NE(nullptr, info.m_extraColumn);
    EXPECT_EQ(SQL_BINARY, info.m_extraColumn->GetMetadata()->GetSqlType());
    ASSERT_NE(nullptr, info.m_bookmarkHolder);
    // The holder already has its full length before any bookmark is stored in it.
    EXPECT_EQ(layout.m_expectBookmarkSize, info.m_bookmarkHolder->GetLength());
}

// Covers the four combinations of the two inputs. Only one of them reads from the source again; a
// request for caching wins over available bookmarks.
INSTANTIATE_TEST_SUITE_P(Sources, ETTemporaryTableLayoutTest,
    ::testing::Values(LayoutCase{"NoBookmarksAreCached", false, false, true, 4},
        LayoutCase{"BookmarksAreFollowedBack", true, false, false, 8},
        LayoutCase{"BookmarksButCacheAsked", true, true, true, 4},
        LayoutCase{"NoBookmarksCacheAsked", false, true, true, 4}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.m_name); });

// Bookmarks are available and caching is requested, yet without a long column neither has a use,
// so no hidden column, cache or holder is made.
TEST_F(ETTemporaryTableSourceTest, ShortColumnsOnlyNeedNoBookmark)
{
    SharedPtr<InMemoryTestTable> numbers = MakeSource({{"id", SQL_INTEGER}, {"name", SQL_VARCHAR}}, {}, true);
    ETTable source(numbers, false);
    ETTemporaryTableInfo info(numbers->GetSelectColumns(), &source, true);
    EXPECT_EQ(-1, info.m_bookmarkColumn);
    EXPECT_EQ(nullptr, info.m_longDataCache);
    EXPECT_EQ(nullptr, info.m_bookmarkHolder);
}

// The parameter says whether the source has bookmarks, which selects between reading it again and
// using the cache.
class ETTemporaryTableMappingTest : public ETTemporaryTableSourceTest, public ::testing::WithParamInterface<bool>
{
};

// The copy holds one column of the source, its column 0 taken from source column 2: the long
// value's rest comes from there, not from the copy's own column number.
TEST_P(ETTemporaryTableMappingTest, TheLongTailComesFromTheMappedSourceColumn)
{
    const bool bookmarks = GetParam();
    const std::vector<std::vector<Text>> rows = {{Pattern(900, 'x'), Pattern(1200, 'y')}};
    SharedPtr<InMemoryTestTable> wide =
        MakeSource({{"id", SQL_INTEGER}, {"first", SQL_LONGVARCHAR}, {"second", SQL_LONGVARCHAR}}, rows, bookmarks);
    // Lends the copy its single-column description only; it has no rows and is never opened.
    SharedPtr<InMemoryTestTable> shape = MakeSource({{"second", SQL_LONGVARCHAR}}, {}, false);
    ETTable source(wide, false);
    source.Open(bookmarks ? SCROLLABLE_CURSOR : Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::unique_ptr<ETTemporaryTable> copy = MakeCopy(shape->GetSelectColumns(), &source, false);
    // Must come before the copying, because the cached layout reads the rest of the value while
    // the row is written. Without the mapping, column 0 would lead to the integer id of the
    // source.
    copy->SetMappedIndex(0, 2);
    CopyRows(source, *copy, {2});

    ASSERT_TRUE(copy->Move(Orvex::DSI::DIR_FIRST, 0));
    // The two long columns differ in length and seed, 900 bytes of 'x' and 1200 of 'y', so a tail
    // taken from the wrong one is noticed.
    EXPECT_EQ(rows[0][1], ReadBack(*copy, 0, -1));
    // Pieces of 500, 500 and 200 bytes, which have to join without a gap where the kept bytes end
    // and the fetched ones begin.
    EXPECT_EQ(rows[0][1], ReadBack(*copy, 0, 500));
}

INSTANTIATE_TEST_SUITE_P(Paths, ETTemporaryTableMappingTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "ReadAgain" : "Cached"); });

TEST_F(ETTemporaryTableSourceTest, AClosedSourceThatMayReopenIsOpenedToReadAgain)
{
    SharedPtr<InMemoryTestTable> documents = MakeDocuments(true);
    ETTable source(documents, false);
    // Allows the table to open the source again by itself when it needs the rest of a value after
    // Close.
    source.SetCanReopenAfterClose();
    source.Open(SCROLLABLE_CURSOR);
    std::unique_ptr<ETTemporaryTable> copy = MakeCopy(documents->GetSelectColumns(), &source, false);
    CopyRows(source, *copy, {0, 1, 2});
    source.Close();
    // Cleared after the close, so the first entry found later belongs to the reopening.
    documents->ClearCallLog();

    // Absolute positions count from 0, so this is the second row, whose 5000-byte value is far
    // longer than the part a row keeps.
    ASSERT_TRUE(copy->Move(Orvex::DSI::DIR_ABSOLUTE, 1));
    EXPECT_EQ(DOCUMENTS[1][1], ReadBack(*copy, 2, -1));
    EXPECT_TRUE(source.IsOpen());
    ASSERT_FALSE(documents->CallLog().empty());
    EXPECT_EQ("SetCursorType(0)", documents->CallLog().front());
    // The value takes many pieces of 100 bytes, but the source may be opened for the first of them
    // only and must stay open for the rest.
    EXPECT_EQ(1, documents->Calls("SetCursorType"));
}

} // namespace
