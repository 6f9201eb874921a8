// The leaf relations over a data-source table, a VALUES row and no table at all.

#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestTable.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Value/ETValueList.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
// An ETTable over a source with default options refuses this type with CursorTypeNotSupported and
// opens it once m_scrollable is set. ETTableConstructor takes it without such an option.
const Orvex::DSI::DSICursorType SCROLLABLE_CURSOR = static_cast<Orvex::DSI::DSICursorType>(3);
const ETMoveRequest FIRST{Orvex::DSI::DIR_FIRST, 0};
const ETMoveRequest PRIOR{Orvex::DSI::DIR_PRIOR, 0};
const ETMoveRequest ABSOLUTE_0{Orvex::DSI::DIR_ABSOLUTE, 0};

// Table "t": an integer "id" (row i holds i) and a text "name" ("r<i>"), scrollable.
SharedPtr<InMemoryTestTable> MakeTable(std::size_t rows, InMemoryTestTable::Options options = {})
{
    // The shared pointer lets a test hand the table to an ETTable and still reach it afterwards to
    // read its call log.
    SharedPtr<InMemoryTestTable> table(
        new InMemoryTestTable("t", {{"id", SQL_INTEGER}, {"name", SQL_VARCHAR}}, options));
    for (std::size_t i = 0; i < rows; ++i)
    {
        const std::size_t row = table->AddRow();
        table->SetFixed<std::int32_t>(row, 0, static_cast<std::int32_t>(i));
        table->SetBytes(row, 1, "r" + std::to_string(i));
    }
    return table;
}

// Reads column 1 into a fresh request, so text from an earlier read cannot show up in the result.
// What RetrieveData returns is ignored because Shown already tells a NULL from a value. An
// exception passes through to the caller, which the plain-table test relies on.
std::string ReadName(ETRelationalExpr& relation)
{
    auto request = MakeRequest(SQL_VARCHAR);
    relation.RetrieveData(1, *request);
    return Shown(*request);
}

TEST(ETTableTest, OuterJoinSideWithoutRowAnswersNullWithoutAskingTheResultSet)
{
    SharedPtr<InMemoryTestTable> source = MakeTable(1);
    // The second argument makes the table answer NULL while it has no row; with false such a read
    // goes to the result set.
    ETTable table(source, true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_TRUE(table.Move(NEXT));
    EXPECT_EQ("r0", ReadName(table));
    ASSERT_FALSE(table.Move(NEXT));

    // The read of "r0" has already been logged. Clearing here makes the zero below cover just the
    // reads after the failed move.
    source->ClearCallLog();
    auto id = MakeRequest(SQL_INTEGER);
    EXPECT_FALSE(table.RetrieveData(0, *id));
    EXPECT_EQ("NULL", Shown(*id));
    EXPECT_EQ("NULL", ReadName(table));
    EXPECT_EQ(0, source->Calls("RetrieveData"));
    // The columns are 0 and 1, so 2 is the first index out of range. It is refused even though a
    // read without a row needs nothing from the source.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETTable", ThrownPlace([&] { table.RetrieveData(2, *id); }));

    // Once a move finds a row again, reads go back to the result set.
    table.Reset();
    ASSERT_TRUE(table.Move(NEXT));
    EXPECT_EQ("r0", ReadName(table));
    // The log was last cleared before the NULL reads, so the one call is the read of "r0" just
    // above.
    EXPECT_EQ(1, source->Calls("RetrieveData"));
}

TEST(ETTableTest, OuterJoinSideStartsWithoutRowAndResetForgetsTheRow)
{
    // With two rows, a NULL after Reset cannot come from running out of rows: the move reached row
    // 0 and row 1 was still to come.
    SharedPtr<InMemoryTestTable> source = MakeTable(2);
    ETTable table(source, true);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ("NULL", ReadName(table));
    ASSERT_TRUE(table.Move(NEXT));
    table.Reset();
    EXPECT_EQ("NULL", ReadName(table));
}

TEST(ETTableTest, PlainTablePassesReadsOnAfterAFailedMove)
{
    // There are no rows, so the first move already fails and the read below happens without a row.
    SharedPtr<InMemoryTestTable> source = MakeTable(0);
    ETTable table(source, false);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_FALSE(table.Move(NEXT));
    // The result set's own refusal to read without a row shows that it was asked.
    EXPECT_EQ("InvalidOperation|RetrieveData|tests/SQLEngine/ETree/InMemoryTestTable.cpp",
        ThrownPlace([&] { ReadName(table); }));
}

TEST(ETTableTest, OpenAndCloseDriveTheCursorAndRefusalsPassThrough)
{
    SharedPtr<InMemoryTestTable> source = MakeTable(2);
    ETTable table(source, false);
    EXPECT_FALSE(table.IsOpen());
    // Just the key is compared: "CursorTypeNotSupported" has 22 characters, and the cut drops
    // whatever parameters are joined on after it.
    EXPECT_EQ("CursorTypeNotSupported", ThrownText([&] { table.Open(SCROLLABLE_CURSOR); }).substr(0, 22));
    EXPECT_FALSE(table.IsOpen());
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(table.IsOpen());
    // The refusal leaves the cursor open and usable, since the next move still finds a row.
    EXPECT_EQ("ResultSetTraverseDirNotSupported|1", ThrownText([&] { table.Move(ETMoveRequest{Orvex::DSI::DIR_LAST, 0}); }));
    ASSERT_TRUE(table.Move(NEXT));
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ(1, source->Calls("CloseCursor"));
}

TEST(ETTableTest, DescribesTheResultSetAndGoesToItsBookmarks)
{
    InMemoryTestTable::Options options;
    options.m_scrollable = true;
    options.m_hasBookmarks = true;
    // An unknown count comes out as the largest std::size_t, not as 0 or as the three rows that
    // are there, so callers must test for it before calculating with it.
    options.m_rowCountKnown = false;
    SharedPtr<InMemoryTestTable> source = MakeTable(3, options);
    // Marking just column 0 gives the two columns different answers, so a table that returned one
    // fixed answer would fail one of the two checks below.
    source->SetDataNeeded(0, true);
    ETTable table(source, false);
    EXPECT_EQ(2, table.GetColumnCount());
    EXPECT_EQ(source->GetSelectColumns(), table.GetColumns());
    EXPECT_EQ(source->GetSelectColumns()->GetColumn(1), table.GetColumn(1));
    EXPECT_TRUE(table.GetDataNeeded(0));
    EXPECT_FALSE(table.GetDataNeeded(1));
    EXPECT_EQ(~std::size_t(0), table.GetRowCount());
    EXPECT_EQ(&table, table.GetAsTable());
    EXPECT_EQ(0u, table.GetChildCount());
    EXPECT_EQ("InvalidOperation|GetChild|ETree/Relational/ETTable", ThrownPlace([&] { table.GetChild(0); }));

    table.Open(SCROLLABLE_CURSOR);
    // Absolute positions count from 1: position 2 is the second row, the one that holds "r1".
    ASSERT_TRUE(table.Move(ETMoveRequest{Orvex::DSI::DIR_ABSOLUTE, 2}));
    std::vector<unsigned char> bookmark(table.GetBookmarkSize());
    // Stops the test on a mismatch, because GetBookmark gets a bare pointer and cannot learn the
    // buffer's length from it.
    ASSERT_EQ(8u, bookmark.size());
    table.GetBookmark(bookmark.data());
    // Leaves the marked row, so that "r1" at the end must come from the bookmark and not from a
    // position that was kept.
    ASSERT_TRUE(table.Move(ETMoveRequest{Orvex::DSI::DIR_LAST, 0}));
    ASSERT_TRUE(table.GotoBookmark(bookmark.data()));
    EXPECT_EQ("r1", ReadName(table));
}

TEST(ETTableTest, NullResultSetIsRefused)
{
    // The constructor itself must throw, as nothing is called on the table afterwards.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETTable",
        ThrownPlace([] { ETTable table(SharedPtr<DSIExtResultSet>(), false); }));
}

struct LogCase
{
    // Catalog and schema must not be null pointers, because the test name generator reads their
    // first character. A missing name is an empty string, and its dot stays in the expected text.
    const char* m_catalog;
    const char* m_schema;
    const char* m_expected;
};

class ETTableLogTest : public ::testing::TestWithParam<LogCase>
{
};

TEST_P(ETTableLogTest, NamesCatalogSchemaAndTable)
{
    InMemoryTestTable::Options options;
    options.m_catalogName = GetParam().m_catalog;
    options.m_schemaName = GetParam().m_schema;
    ETTable table(MakeTable(0, options), false);
    EXPECT_EQ(GetParam().m_expected, table.GetLogString().GetAsUTF8());
}

INSTANTIATE_TEST_SUITE_P(Names, ETTableLogTest,
    ::testing::Values(LogCase{"cat", "sch", "ETTable: cat.sch.t"}, LogCase{"", "", "ETTable: ..t"},
        LogCase{"", "sch", "ETTable: .sch.t"}, LogCase{"cat", "", "ETTable: cat..t"}),
    [](const ::testing::TestParamInfo<LogCase>& info)
    {
        // GoogleTest wants unique parameter names without dots or spaces, so the name says which
        // parts are present instead of quoting the log text. The case {"", "sch"} becomes
        // "NoCatalogSchema".
        return std::string(*info.param.m_catalog ? "Catalog" : "NoCatalog") +
               (*info.param.m_schema ? "Schema" : "NoSchema");
    });

// A VALUES row over the given values (NULL where the text is null).
AutoPtr<ETValueList> MakeValues(const std::vector<const char*>& values, std::vector<ETScriptedValueExpr*>* nodes = nullptr)
{
    AutoPtr<ETValueList> list(new ETValueList());
    for (const char* value : values)
    {
        ETScriptedValueExpr* node = new ETScriptedValueExpr();
        if (nullptr != value)
        {
            node->SetValue(value);
        }
        // The shared pointer takes over the node. The raw pointers collected in nodes do not keep
        // it alive, so a caller must keep the relation built from the list while it uses them.
        list->AddNode(SharedPtr<ETValueExpr>(node));
        if (nullptr != nodes)
        {
            nodes->push_back(node);
        }
    }
    return list;
}

TEST(ETTableConstructorTest, YieldsItsRowOnceBetweenResetsWhateverTheDirection)
{
    std::vector<ETScriptedValueExpr*> nodes;
    ETTableConstructor row(MakeValues({"a", nullptr}, &nodes));
    EXPECT_FALSE(row.IsOpen());
    row.Open(SCROLLABLE_CURSOR);
    EXPECT_TRUE(row.IsOpen());
    EXPECT_EQ(1, nodes[1]->Calls("Open"));

    // The first move yields the row even when it asks for the one before; the direction plays no
    // part.
    EXPECT_TRUE(row.Move(PRIOR));
    for (const ETMoveRequest& request : {NEXT, FIRST, PRIOR, ABSOLUTE_0})
    {
        EXPECT_FALSE(row.Move(request));
    }
    // The refused moves did not drop the values, so the row can still be read after them.
    auto value = MakeRequest(SQL_VARCHAR);
    row.RetrieveData(0, *value);
    EXPECT_EQ("a", Shown(*value));
    row.RetrieveData(1, *value);
    EXPECT_EQ("NULL", Shown(*value));

    row.Reset();
    EXPECT_EQ(1, nodes[0]->Calls("Reset"));
    EXPECT_TRUE(row.Move(FIRST));
    EXPECT_FALSE(row.Move(FIRST));
    row.Close();
    EXPECT_FALSE(row.IsOpen());
    EXPECT_EQ(1, nodes[0]->Calls("Close"));
    // The row was used up before Close, so the successful move below shows that opening again
    // makes it available without a Reset.
    row.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(row.Move(NEXT));
}

TEST(ETTableConstructorTest, EmptyListIsOneOpenRowOfNoColumns)
{
    ETTableConstructor row(MakeValues({}));
    // With no values the relation reports itself open before Open is called, unlike the two-value
    // row above, which reports itself closed at that point.
    EXPECT_TRUE(row.IsOpen());
    EXPECT_EQ(0, row.GetColumnCount());
    EXPECT_EQ(1u, row.GetRowCount());
    EXPECT_FALSE(row.IsOffsetSupported());
    EXPECT_TRUE(row.GetDataNeeded(0));
    EXPECT_TRUE(row.Move(NEXT));
    EXPECT_FALSE(row.Move(NEXT));
}

TEST(ETTableConstructorTest, HasNoBookmarksAndOneChild)
{
    ETTableConstructor row(MakeValues({"a", "b"}));
    EXPECT_EQ(2, row.GetColumnCount());
    EXPECT_EQ(0, row.GetBookmarkSize());
    unsigned char bookmark[8] = {};
    EXPECT_EQ("InvalidOperation|GetBookmark|ETree/Relational/ETTableConstructor",
        ThrownPlace([&] { row.GetBookmark(bookmark); }));
    EXPECT_EQ("InvalidOperation|GotoBookmark|ETree/Relational/ETTableConstructor",
        ThrownPlace([&] { row.GotoBookmark(bookmark); }));
    EXPECT_EQ(1u, row.GetChildCount());
    EXPECT_EQ(ET_NT_VALUE_LIST, row.GetChild(0)->GetNodeType());
    EXPECT_EQ("InvalidArgument", ThrownText([&] { row.GetChild(1); }).substr(0, 15));
    // The braces are needed: with parentheses the statement would declare a function named empty,
    // and no constructor would run.
    EXPECT_EQ("InvalidArgument", ThrownText([] { ETTableConstructor empty{AutoPtr<ETValueList>()}; }).substr(0, 15));
}

TEST(ETDummyTableTest, OneRowOfNullsBetweenResets)
{
    ETDummyTable dummy;
    dummy.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(dummy.IsOpen());
    EXPECT_TRUE(dummy.Move(PRIOR));
    EXPECT_FALSE(dummy.Move(NEXT));
    auto value = MakeRequest(SQL_INTEGER);
    // Clears the NULL flag first, so that the NULL below must have been set by the dummy table.
    // Column 7 is accepted although the table has no columns.
    value->GetSqlData()->SetNull(false);
    EXPECT_FALSE(dummy.RetrieveData(7, *value));
    EXPECT_EQ("NULL", Shown(*value));
    dummy.Reset();
    EXPECT_TRUE(dummy.Move(NEXT));
    dummy.Close();
    // Close leaves the dummy table open but brings its row back: the move before Close had used
    // the row up, and the next one succeeds.
    EXPECT_TRUE(dummy.IsOpen());
    EXPECT_TRUE(dummy.Move(NEXT));
    EXPECT_EQ(0, dummy.GetColumnCount());
    EXPECT_EQ(nullptr, dummy.GetColumns());
    EXPECT_EQ(1u, dummy.GetRowCount());
    EXPECT_EQ(&dummy, dummy.GetAsDummyTable());
}

TEST(ETDummyTableTest, RefusesBookmarksAndChildrenAtFixedPlaces)
{
    ETDummyTable dummy;
    unsigned char bookmark[4] = {};
    EXPECT_EQ(0, dummy.GetBookmarkSize());
    // ThrownText keeps the last parameter, the line of the throw, so moving these throws within
    // their source file makes the checks fail.
    EXPECT_EQ("InvalidOperation|GetBookmark|ETree/Relational/ETDummyTable|63",
        ThrownText([&] { dummy.GetBookmark(bookmark); }));
    EXPECT_EQ("InvalidOperation|GotoBookmark|ETree/Relational/ETDummyTable|128",
        ThrownText([&] { dummy.GotoBookmark(bookmark); }));
    EXPECT_EQ("InvalidOperation|GetChild|ETree/Relational/ETDummyTable|77", ThrownText([&] { dummy.GetChild(0); }));
}

TEST(ETTableTest, LeafRelationsAppearInTheTreeLog)
{
    ETTable table(MakeTable(0), false);
    EXPECT_EQ("ETTable: TestCatalog.TestSchema.t", ETTreeLog::DumpToString(&table).GetAsUTF8());
    ETDummyTable dummy;
    EXPECT_EQ("ETDummyTable", ETTreeLog::DumpToString(&dummy).GetAsUTF8());
    ETTableConstructor row(MakeValues({"a"}));
    // A child is indented four spaces deeper than its parent. The tree can be dumped without
    // opening the relation.
    EXPECT_EQ("ETTableConstructor\n    ETValueList\n        ETScriptedValueExpr",
        ETTreeLog::DumpToString(&row).GetAsUTF8());
}

} // namespace
