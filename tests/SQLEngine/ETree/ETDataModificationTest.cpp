// INSERT, INSERT DEFAULT VALUES, UPDATE and DELETE over the writable in-memory table: the calls
// they make on it, long values in chunks, truncation diagnostics, cancel, and trees run again
// after a failure.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "ETCancelingRelation.h"
#include "ETFactoryTestSupport.h"
#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestTable.h"

#include "DSI/IResults.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/ETree/Statement/ETSetClauseList.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETCancelingRelation;
using ETTestSupport::ETScriptedBooleanExpr;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;
using Orvex::DSI::MemoryManager;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

// Builds statement trees by hand, executes them, and compares the target table's call log, cells
// and reported row count with expected values. The fixture holds the target table and the cancel
// flag; its Insert and Update helpers wrap the table in a tree that takes ownership of the raw
// source, value and condition pointers passed in. Tests keep such pointers to count calls, which
// works only while the tree lives. Failures and cancels are set up before Execute, and several
// tests execute the same tree again to show that a failed run left it closed and reusable.
// NO_COUNT is the row count reported before the first Execute.
const std::size_t NO_COUNT = ~std::size_t(0);
// Long enough to need four pieces at a chunk size of 65532, because three full pieces cover only
// 196596 bytes. One of the chunk cases uses exactly this length.
const std::size_t LOB_LENGTH = 200000;

// A condition that answers the scripted truth values in turn, one per Evaluate.
class SequenceCondition : public ETScriptedBooleanExpr
{
public:
    // The list must hold at least one answer, because Evaluate takes its index modulo the size. A
    // list shorter than the number of rows starts over from its beginning.
    explicit SequenceCondition(std::vector<ETBooleanValue> answers) : m_answers(std::move(answers)) {}

    ETBoolean Evaluate() override
    {
        // The base call is made so that Calls("Evaluate") still counts this evaluation; its own
        // answer is dropped in favour of the scripted one.
        ETScriptedBooleanExpr::Evaluate();
        return m_answers.at(m_next++ % m_answers.size());
    }

private:
    std::vector<ETBooleanValue> m_answers;
    // Not reset when the condition is closed or opened again. With three answers and two of them
    // used by a failed run, the next run begins with the third answer and then wraps to the first.
    std::size_t m_next = 0;
};

// A table node that sets the cancel flag when moved onto its n-th row over its whole life, as a
// cancel from another thread arrives while a copy of the table is made.
class CancelingTable : public ETTable
{
public:
    // Only a reference to the flag is kept, so the flag must outlive this node. The tests pass the
    // fixture's m_cancel, which is also the flag given to the cache and the statement.
    CancelingTable(SharedPtr<DSIExtResultSet> table, std::atomic<bool>& cancel, std::size_t cancelAtRow)
        : ETTable(std::move(table), false), m_cancel(cancel), m_cancelAtRow(cancelAtRow)
    {
    }

protected:
    bool DoMove(const ETMoveRequest& request) override
    {
        const bool moved = ETTable::DoMove(request);
        // Only moves that reach a row are counted, so running off the end does not advance the
        // counter. The flag is set after the move has succeeded: the reader still gets this row
        // and meets the cancel at its next check.
        if (moved && (++m_moves == m_cancelAtRow))
        {
            m_cancel.store(true);
        }
        return moved;
    }

private:
    std::atomic<bool>& m_cancel;
    std::size_t m_cancelAtRow;
    // Counts across runs and is compared for equality, so the cancel comes once. After a first run
    // that stopped at row 2, a second run over three rows counts 3, 4, 5 and is left undisturbed.
    std::size_t m_moves = 0;
};

// Fixture for the tests below. Its members are public because the lambdas in the case tables and
// the free function MakeDelete are not members, yet they use Insert, Update, FillTarget and
// m_target.
class ETDataModificationTest : public ::testing::Test
{
public:
    ETDataModificationTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
        // Table "t": name VARCHAR (5 bytes, default "dflt"), note VARCHAR (default "n/a"), code
        // VARCHAR (2 bytes, default "toolong", which does not fit), memo LONGVARCHAR (no default).
        m_target = SharedPtr<InMemoryTestTable>(new InMemoryTestTable("t",
            {{"name", SQL_VARCHAR, false, 5, true, "dflt"}, {"note", SQL_VARCHAR, false, 0, true, "n/a"},
                {"code", SQL_VARCHAR, false, 2, true, "toolong"}, {"memo", SQL_LONGVARCHAR}}));
    }

    // Column metadata for the statements and the cache, in the same order as the columns of
    // m_target; a change to one needs the same change to the other. The widths 5 and 2 repeat
    // those of name and code, while note is given 100 here. A new object is made per call because
    // the receiver takes ownership.
    static AutoPtr<Orvex::DSI::IColumns> TargetColumns()
    {
        return AutoPtr<Orvex::DSI::IColumns>(Orvex::DSI::Test::MakeColumns(
            {{SQL_VARCHAR, 5}, {SQL_VARCHAR, 100}, {SQL_VARCHAR, 2}, {SQL_LONGVARCHAR, 0}})
                                                 .release());
    }

    // A row of the target as text, cells joined by "|".
    std::string TargetRow(std::size_t row)
    {
        // Relies on the target having four columns. A null cell comes back from Bytes as the text
        // NULL, so a row with only its name set to r0 reads "r0|NULL|NULL|NULL".
        std::string text;
        for (std::uint16_t column = 0; column < 4; ++column)
        {
            text += (0 == column ? "" : "|") + m_target->Bytes(row, column);
        }
        return text;
    }

    // INSERT INTO t (named columns) <source>, or INSERT INTO t <source> without names.
    AutoPtr<ETInsert> Insert(ETRelationalExpr* source, const std::vector<std::uint16_t>& named = {})
    {
        // The table node is made first because the column references below point at it. Moving the
        // AutoPtr into the statement passes on ownership but leaves the node at the same address,
        // so those pointers stay good for the life of the tree.
        AutoPtr<ETTable> table(new ETTable(m_target, false));
        AutoPtr<ETValueList> list(new ETValueList());
        for (const std::uint16_t column : named)
        {
            // The position in this list pairs a column with a source value. With {1, 0} the first
            // source value goes to column 1 and the second to column 0.
            list->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(table.Get(), column, false)));
        }
        // The statement follows later changes of m_cancel: tests set the flag after this call and
        // still see the insert stop.
        return AutoPtr<ETInsert>(new ETInsert(
            std::move(table), TargetColumns(), std::move(list), AutoPtr<ETRelationalExpr>(source), m_cancel));
    }

    // UPDATE t SET column := value, ... with the condition.
    AutoPtr<ETSearchedUpdate> Update(
        const std::vector<std::pair<std::uint16_t, ETValueExpr*>>& clauses, ETBooleanExpr* condition)
    {
        AutoPtr<ETSetClauseList> list(new ETSetClauseList());
        for (const auto& clause : clauses)
        {
            // Clauses keep the order they are given in, which decides both the order of the writes
            // and the number reported for a truncated value.
            list->Append(SharedPtr<ETSetClause>(new ETSetClause(clause.first, SharedPtr<ETValueExpr>(clause.second))));
        }
        return AutoPtr<ETSearchedUpdate>(new ETSearchedUpdate(AutoPtr<ETTable>(new ETTable(m_target, false)),
            TargetColumns(), std::move(list), AutoPtr<ETBooleanExpr>(condition)));
    }

    // Rows "r0", "r1", ... in the name column of the target.
    void FillTarget(std::size_t rows)
    {
        for (std::size_t i = 0; i < rows; ++i)
        {
            // Only the name column is set. The other cells stay NULL rather than taking their
            // defaults, so an expected row shows at once which cells a statement has written.
            m_target->SetBytes(m_target->AddRow(), 0, "r" + std::to_string(i));
        }
        // Without clearing the log here, the comparisons with a complete call log could also see
        // calls made while the rows were prepared.
        m_target->ClearCallLog();
    }

    // Declared before m_target, so it is constructed earlier and destroyed later than the table.
    Orvex::DSI::Test::StorageEnvironment m_env;
    std::atomic<bool> m_cancel{false};
    SharedPtr<InMemoryTestTable> m_target;
};

TEST_F(ETDataModificationTest, InsertOfNamedColumnsWritesDefaultsElsewhereAndIgnoresTheirTruncation)
{
    // INSERT INTO t (note, name) VALUES ('x', 'y'): code's default does not fit, and that is not
    // the statement's business.
    ETScriptedRelation* source = new ETScriptedRelation("values", ET_NT_TABLE_CONSTRUCTOR, 2);
    // Both values are one byte long and fit their columns, so the only value too long for its
    // column in this statement is the default of code, a column that is not named.
    source->AddRow({"x", "y"});
    AutoPtr<ETInsert> insert = Insert(source, {1, 0});
    EXPECT_EQ(NO_COUNT, insert->GetRowCount());

    insert->Execute();

    EXPECT_EQ(1u, insert->GetRowCount());
    // The log shows column, offset, a 1 when the default is asked for, and the byte count or "-"
    // when there is none. Writes go in table column order, not in the order the columns were
    // named: "y", the second source value, is written first because it belongs to column 0.
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "AppendRow()", "WriteData(0, 0, 0, 1)",
                  "WriteData(1, 0, 0, 1)", "WriteData(2, 0, 1, -)", "WriteData(3, 0, 1, -)", "OnFinishRowUpdate()",
                  "CloseCursor()"}),
        m_target->CallLog());
    ASSERT_EQ(1u, m_target->RowCount());
    // The seven bytes of "toolong" are cut to the two that code can hold, and no error is raised.
    // The column memo has no default and becomes NULL.
    EXPECT_EQ("y|x|to|NULL", TargetRow(0));
    EXPECT_EQ(1, source->Calls("Close"));
}

TEST_F(ETDataModificationTest, InsertWithoutColumnNamesFillsEveryColumnFromTheSourceInOrder)
{
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 4);
    source->AddRow({"a", "b", "c", "d"});
    // The null in the second row must reach the table as a NULL of its own. The rows around it
    // have text in that column, so a value carried over from one row to the next would show.
    source->AddRow({"e", nullptr, "g", "h"});
    source->AddRow({"i", "j", "k", "l"});
    AutoPtr<ETInsert> insert = Insert(source);

    insert->Execute();

    EXPECT_EQ(3u, insert->GetRowCount());
    ASSERT_EQ(3u, m_target->RowCount());
    EXPECT_EQ("a|b|c|d", TargetRow(0));
    EXPECT_EQ("e|NULL|g|h", TargetRow(1));
    EXPECT_EQ("i|j|k|l", TargetRow(2));
    EXPECT_EQ(3, m_target->Calls("AppendRow"));
    // Three rows of four columns make 12 writes. The NULL cell is written like the others and not
    // skipped.
    EXPECT_EQ(12, m_target->Calls("WriteData"));
    EXPECT_EQ(3, m_target->Calls("OnFinishRowUpdate"));
}

TEST_F(ETDataModificationTest, DefaultInOneSourceRowDoesNotReplaceTheNextRowsValue)
{
    // INSERT INTO t (name) VALUES (DEFAULT) UNION ALL VALUES ('x'): one request serves both rows.
    ETValueList* first = new ETValueList();
    // The two value lists become the two branches of the union, and the default has to come first.
    // In the opposite order, a default mark that wrongly stayed in the shared request would have
    // no later row to spoil.
    first->AddNode(SharedPtr<ETValueExpr>(new ETDefault()));
    ETValueList* second = new ETValueList();
    ETScriptedValueExpr* value = new ETScriptedValueExpr();
    value->SetValue("x");
    second->AddNode(SharedPtr<ETValueExpr>(value));
    AutoPtr<ETInsert> insert = Insert(new ETUnionAll(AutoPtr<ETRelationalExpr>(new ETTableConstructor(
                                                          AutoPtr<ETValueList>(first))),
                                          AutoPtr<ETRelationalExpr>(new ETTableConstructor(AutoPtr<ETValueList>(second)))),
        {0});

    insert->Execute();

    EXPECT_EQ(2u, insert->GetRowCount());
    ASSERT_EQ(2u, m_target->RowCount());
    EXPECT_EQ("dflt|n/a|to|NULL", TargetRow(0));
    // If the default mark of the first row survived, this row would read "dflt" instead of "x".
    // The three unnamed columns take their defaults in both rows.
    EXPECT_EQ("x|n/a|to|NULL", TargetRow(1));
}

TEST_F(ETDataModificationTest, InsertFromAnEmptySourceAppendsNothing)
{
    AutoPtr<ETInsert> insert = Insert(new ETScriptedRelation("select", ET_NT_PROJECT, 4));
    insert->Execute();
    // An executed insert that found no rows reports 0, which differs from the NO_COUNT of a
    // statement that has not run.
    EXPECT_EQ(0u, insert->GetRowCount());
    // The target is opened and closed although nothing is written to it, because the insert learns
    // that the source is empty only by moving it.
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "CloseCursor()"}), m_target->CallLog());
}

// One chunk setting with the offsets at which the pieces of the long value must start. The
// expected lengths are not listed; the test derives them from the offset and the setting.
struct LobCase
{
    const char* m_name;
    int m_chunk;
    std::vector<std::intptr_t> m_offsets;
};

class ETInsertLobTest : public ETDataModificationTest, public ::testing::WithParamInterface<LobCase>
{
};

TEST_P(ETInsertLobTest, LongValueIsWrittenInChunksOfTheChunkSetting)
{
    m_env.SetRetrieveSize(GetParam().m_chunk);
    std::string lob(LOB_LENGTH, ' ');
    for (std::size_t i = 0; i < lob.size(); ++i)
    {
        // The letters repeat every 26 bytes, and 65532 is not a multiple of 26, so neighbouring
        // pieces start with different letters: offset 0 gives 'a' and offset 65532 gives 'g'. A
        // piece written twice or at the wrong place therefore changes the comparison at the end.
        lob[i] = static_cast<char>('a' + (i * 7) % 26);
    }
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 1);
    source->AddByteRow({&lob});
    AutoPtr<ETInsert> insert = Insert(source, {3});

    insert->Execute();

    std::vector<std::string> expected;
    for (const std::intptr_t offset : GetParam().m_offsets)
    {
        // A positive setting gives full pieces and a shorter last one: at offset 196596 it is
        // min(65532, 200000 - 196596) = 3404 bytes. For zero or a negative setting the whole value
        // is expected in one write.
        const std::size_t piece = (0 < GetParam().m_chunk)
            ? std::min<std::size_t>(GetParam().m_chunk, LOB_LENGTH - static_cast<std::size_t>(offset))
            : LOB_LENGTH;
        expected.push_back("WriteData(3, " + std::to_string(offset) + ", 0, " + std::to_string(piece) + ")");
    }
    std::vector<std::string> written;
    for (const std::string& line : m_target->CallLog())
    {
        // The prefix "WriteData(3" is 11 characters long. The filter drops the writes of the three
        // unnamed columns, which take their defaults in the same row.
        if (0 == line.compare(0, 11, "WriteData(3"))
        {
            written.push_back(line);
        }
    }
    // Comparing the complete lists also catches an extra write. With a chunk of exactly 200000
    // bytes, one write is expected and no empty piece after it.
    EXPECT_EQ(expected, written);
    // Compared as a truth value, so a mismatch does not print two strings of 200000 bytes.
    EXPECT_TRUE(lob == m_target->Bytes(0, 3));
}

INSTANTIATE_TEST_SUITE_P(Chunks, ETInsertLobTest,
    ::testing::Values(LobCase{"Chunk65532", 65532, {0, 65532, 131064, 196596}}, LobCase{"Chunk0", 0, {0}},
        LobCase{"ChunkNegative", -1, {0}}, LobCase{"ChunkOfTheWholeValue", 200000, {0}}),
    [](const ::testing::TestParamInfo<LobCase>& info) { return std::string(info.param.m_name); });

// A statement that must fail with a truncation, and the position its diagnostic must carry. The
// way the column number is counted depends on the statement, so the cases choose columns where
// list position and table position differ.
struct TruncationCase
{
    const char* m_name;
    // Builds the statement over the fixture and runs it.
    std::function<void(ETDataModificationTest&)> m_run;
    // The inserts are expected to report -1 here and the update -2.
    std::int32_t m_row;
    // Counted from one. With named columns or set clauses it is the position in that list; for
    // DEFAULT VALUES, which has no list, it is the position in the table.
    std::int32_t m_column;
};

class ETTruncationTest : public ETDataModificationTest, public ::testing::WithParamInterface<TruncationCase>
{
};

TEST_P(ETTruncationTest, TruncationNamesTheRowAndColumnNumbers)
{
    try
    {
        GetParam().m_run(*this);
        // Reached only when the statement did not throw. FAIL returns from the test, so a missing
        // error cannot pass unnoticed.
        FAIL() << "nothing thrown";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("RightDataTruncation", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(Orvex::Support::DIAG_22001, e.GetStateKey());
        EXPECT_TRUE(e.GetMessageParams().empty());
        EXPECT_EQ(GetParam().m_row, e.GetRowNumber());
        EXPECT_EQ(GetParam().m_column, e.GetColumnNumber());
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, ETTruncationTest,
    ::testing::Values(
        // INSERT INTO t (note, name) VALUES ('x', 'toolong'): the second value, k + 1 = 2.
        TruncationCase{"InsertValue",
            [](ETDataModificationTest& test)
            {
                ETScriptedRelation* source = new ETScriptedRelation("values", ET_NT_TABLE_CONSTRUCTOR, 2);
                source->AddRow({"x", "toolong"});
                // "toolong" goes to column 0, which would be number 1 if the table position were
                // reported. The expected 2 shows that the place in the named list counts.
                test.Insert(source, {1, 0})->Execute();
            },
            -1, 2},
        // INSERT INTO t (name, code) VALUES ('n', DEFAULT): a named column's default that does not fit.
        TruncationCase{"InsertDefaultOfANamedColumn",
            [](ETDataModificationTest& test)
            {
                ETValueList* values = new ETValueList();
                ETScriptedValueExpr* name = new ETScriptedValueExpr();
                name->SetValue("n");
                values->AddNode(SharedPtr<ETValueExpr>(name));
                values->AddNode(SharedPtr<ETValueExpr>(new ETDefault()));
                // The same default is cut silently when code is not named, but here the statement
                // names the column and so has to report it. The number is 2 for the second named
                // column, not 3 for the third table column.
                test.Insert(new ETTableConstructor(AutoPtr<ETValueList>(values)), {0, 2})
                    ->Execute();
            },
            -1, 2},
        // INSERT INTO t DEFAULT VALUES: code is table column t = 2, reported as t + 1.
        TruncationCase{"InsertDefaultValues",
            [](ETDataModificationTest& test)
            {
                ETInsertDefaults(
                    AutoPtr<ETTable>(new ETTable(test.m_target, false)))
                    .Execute();
            },
            -1, 3},
        // UPDATE t SET note = 'ok', name = 'toolong': the second clause, j + 1 = 2, row -2.
        TruncationCase{"UpdateSecondClause",
            [](ETDataModificationTest& test)
            {
                ETDataModificationTest& self = test;
                // The update needs at least one row, because values are written only once a row
                // has been found and the condition holds for it.
                self.FillTarget(1);
                ETScriptedValueExpr* note = new ETScriptedValueExpr();
                note->SetValue("ok");
                ETScriptedValueExpr* name = new ETScriptedValueExpr();
                name->SetValue("toolong");
                // "ok" fits into note and is accepted, so the error has to come from the second
                // clause. Its target is column 0, which again keeps the clause number 2 apart from
                // the table position.
                self.Update({{1, note}, {0, name}}, new ETScriptedBooleanExpr())->Execute();
            },
            -2, 2}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETDataModificationTest, InsertDefaultValuesWritesEveryDefaultInColumnOrder)
{
    // A table of its own, since the default of code in the fixture's table would make this
    // statement fail. The default "abc" fills its three bytes exactly, which must not count as a
    // truncation.
    SharedPtr<InMemoryTestTable> table(new InMemoryTestTable(
        "d", {{"a", SQL_VARCHAR, false, 0, true, "x"}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, false, 3, true, "abc"}}));
    ETInsertDefaults insert(AutoPtr<ETTable>(new ETTable(table, false)));
    EXPECT_EQ(NO_COUNT, insert.GetRowCount());

    insert.Execute();

    EXPECT_EQ(1u, insert.GetRowCount());
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "AppendRow()", "WriteData(0, 0, 1, -)",
                  "WriteData(1, 0, 1, -)", "WriteData(2, 0, 1, -)", "OnFinishRowUpdate()", "CloseCursor()"}),
        table->CallLog());
    EXPECT_EQ("x", table->Bytes(0, 0));
    EXPECT_EQ("NULL", table->Bytes(0, 1));
    EXPECT_EQ("abc", table->Bytes(0, 2));
}

TEST_F(ETDataModificationTest, InsertDefaultValuesClosesTheTableWhenADefaultDoesNotFit)
{
    ETInsertDefaults insert(AutoPtr<ETTable>(new ETTable(m_target, false)));
    EXPECT_EQ("RightDataTruncation", ThrownText([&] { insert.Execute(); }));
    // Child 0 is the table node that was given to the constructor, which is what makes the cast
    // valid. The same holds for the insert, update and delete nodes cast in this way below.
    EXPECT_FALSE(static_cast<ETTable*>(insert.GetChild(0))->IsOpen());
    EXPECT_EQ("CloseCursor()", m_target->CallLog().back());
    // The row was appended but its writes did not complete, so it must not be reported as finished
    // while the cursor is being closed.
    EXPECT_EQ(0, m_target->Calls("OnFinishRowUpdate"));
}

TEST_F(ETDataModificationTest, InsertCancelledBeforeTheFirstRowMovesNothing)
{
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 4);
    source->AddRow({"a", "b", "c", "d"});
    AutoPtr<ETInsert> insert = Insert(source);
    // Set after the tree is built but before Execute, so the very first check of the flag finds
    // it.
    m_cancel.store(true);

    EXPECT_EQ("OperationCanceled", ThrownText([&] { insert->Execute(); }));

    // The flag is read before the source is moved, not after. A check that came later would
    // already have consumed a row.
    EXPECT_EQ(0, source->Calls("Move"));
    EXPECT_EQ(0, m_target->Calls("AppendRow"));
    // The count has left NO_COUNT: the statement did start, and it finished no row.
    EXPECT_EQ(0u, insert->GetRowCount());
    // Everything opened is closed again.
    EXPECT_EQ(1, source->Calls("Close"));
    EXPECT_FALSE(static_cast<ETTable*>(insert->GetChild(0))->IsOpen());
}

TEST_F(ETDataModificationTest, InsertCancelledDuringTheRunKeepsTheRowsFinished)
{
    // Raises the flag on reaching the second of its four rows, so two more rows are waiting that
    // must not be copied.
    ETCancelingRelation* source = new ETCancelingRelation(4, m_cancel, 2);
    for (const char* name : {"a", "b", "c", "d"})
    {
        source->AddRow({name, "n", "c", "m"});
    }
    AutoPtr<ETInsert> insert = Insert(source);

    try
    {
        insert->Execute();
        FAIL() << "nothing thrown";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(Orvex::Support::DIAG_HY008, e.GetStateKey());
        // A cancel belongs to no row or value, so both positions are -1, unlike the truncation
        // errors, which carry a column number.
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
    // The flag came with the second row, read before the third.
    EXPECT_EQ(2u, m_target->RowCount());
    // The second row was already in hand when the flag came up and is still written to its end.
    // The cancel therefore leaves no half-written row behind.
    EXPECT_EQ(2, m_target->Calls("OnFinishRowUpdate"));
    EXPECT_EQ(2u, insert->GetRowCount());
}

TEST_F(ETDataModificationTest, SelfInsertCancelledDuringItsCacheFillRunsCompleteAfterwards)
{
    // INSERT INTO t SELECT * FROM t, with the cache that reads every source row first.
    FillTarget(3);
    // The source reads the same table the insert writes to, through a table node of its own. It
    // raises the flag at the second of three rows, while the cache is still filling.
    AutoPtr<ETRelationalExpr> read(new CancelingTable(m_target, m_cancel, 2));
    ETRelationalCache* cache = new ETRelationalCache(std::move(read), TargetColumns(), m_cancel);
    AutoPtr<ETInsert> insert = Insert(cache);

    EXPECT_EQ("OperationCanceled", ThrownText([&] { insert->Execute(); }));
    EXPECT_EQ(3u, m_target->RowCount());
    // Even the row read before the cancel is not written, because the insert takes its rows from
    // the cache only after the fill is complete.
    EXPECT_EQ(0, m_target->Calls("AppendRow"));
    EXPECT_FALSE(static_cast<ETTable*>(insert->GetChild(0))->IsOpen());

    // The flag is not cleared by the statement. Left set, it would stop the second run as well.
    m_cancel.store(false);
    insert->Execute();

    // A partly filled cache must not be taken for a complete one: all three rows have to be read
    // again, or fewer copies would appear.
    EXPECT_EQ(3u, insert->GetRowCount());
    ASSERT_EQ(6u, m_target->RowCount());
    for (std::size_t row = 0; row < 6; ++row)
    {
        // The copies follow the originals in the same order, so row 4 holds the same name as row
        // 1: 4 % 3 = 1.
        EXPECT_EQ("r" + std::to_string(row % 3) + "|NULL|NULL|NULL", TargetRow(row));
    }
}

TEST_F(ETDataModificationTest, SelfInsertCopiesLongValuesTheCacheReadsAgainFromTheTable)
{
    // INSERT INTO t SELECT * FROM t over a table with bookmarks: the cache keeps only the head of
    // a long value and reads the rest from t itself while the new rows are written.
    InMemoryTestTable::Options options;
    options.m_hasBookmarks = true;
    // The fixture's table is replaced before any tree is built, because Insert and the table node
    // below take whatever m_target refers to at that moment.
    m_target = SharedPtr<InMemoryTestTable>(new InMemoryTestTable("t",
        {{"name", SQL_VARCHAR, false, 5}, {"note", SQL_VARCHAR}, {"code", SQL_VARCHAR}, {"memo", SQL_LONGVARCHAR}},
        options));
    std::vector<std::string> memos;
    for (std::size_t row = 0; row < 2; ++row)
    {
        // The two values differ in length, 200000 and 199000 bytes, and in the letter step used
        // below, 3 and 4. Mixing up the rows when the long values are read again would therefore
        // show.
        memos.emplace_back(LOB_LENGTH - row * 1000, ' ');
        for (std::size_t i = 0; i < memos[row].size(); ++i)
        {
            memos[row][i] = static_cast<char>('a' + (i * (row + 3)) % 26);
        }
        const std::size_t added = m_target->AddRow();
        m_target->SetBytes(added, 0, "r" + std::to_string(row));
        m_target->SetBytes(added, 3, memos[row]);
    }
    AutoPtr<ETRelationalExpr> read(new ETTable(m_target, false));
    AutoPtr<ETInsert> insert = Insert(new ETRelationalCache(std::move(read), TargetColumns(), m_cancel));

    insert->Execute();

    // The long values were read again from t.
    EXPECT_LT(0, m_target->Calls("GotoBookmark"));
    EXPECT_EQ(2u, insert->GetRowCount());
    ASSERT_EQ(4u, m_target->RowCount());
    for (std::size_t row = 2; row < 4; ++row)
    {
        // Rows 0 and 1 are the originals, so the copy in row 2 is compared with the first original
        // and row 3 with the second.
        EXPECT_EQ("r" + std::to_string(row - 2), m_target->Bytes(row, 0));
        EXPECT_TRUE(memos[row - 2] == m_target->Bytes(row, 3)) << "row " << row;
    }
}

TEST_F(ETDataModificationTest, InsertThatFailsMidwayClosesWhatItOpenedAndRunsAgain)
{
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 4);
    for (const char* name : {"a", "b", "c"})
    {
        source->AddRow({name, "n", "c", "m"});
    }
    AutoPtr<ETInsert> insert = Insert(source);
    // The second row's second value is refused.
    m_target->RefuseWriteAfter(5);

    // The text before the cut is exactly 26 characters long; whatever follows the function name is
    // left out of the comparison.
    EXPECT_EQ("InvalidOperation|WriteData", ThrownPlace([&] { insert->Execute(); }).substr(0, 26));
    // Only finished rows are counted. The table holds two rows at this point, the second of them
    // incomplete.
    EXPECT_EQ(1u, insert->GetRowCount());
    EXPECT_FALSE(static_cast<ETTable*>(insert->GetChild(0))->IsOpen());
    EXPECT_FALSE(source->IsOpen());
    EXPECT_EQ(1, source->Calls("Close"));
    EXPECT_EQ("CloseCursor()", m_target->CallLog().back());

    // The kept tree runs again from a closed state: the first row, the unfinished one, then three.
    insert->Execute();
    // The count starts again at zero for the new run. Adding to the old one would give 4.
    EXPECT_EQ(3u, insert->GetRowCount());
    EXPECT_EQ(2, source->Calls("Open"));
    ASSERT_EQ(5u, m_target->RowCount());
    EXPECT_EQ("a|n|c|m", TargetRow(0));
    // The failed run is not undone: the row it had begun stays with the one value written before
    // the refusal, and the second run appends its rows after it.
    EXPECT_EQ("b|NULL|NULL|NULL", TargetRow(1));
    EXPECT_EQ("a|n|c|m", TargetRow(2));
    EXPECT_EQ("c|n|c|m", TargetRow(4));
}

// A point at which the source fails, together with what the failed run is allowed to leave behind.
struct SourceFailureCase
{
    const char* m_name;
    // The source call that fails once.
    const char* m_failing;
    // Whether the source was open when it failed.
    bool m_sourceOpened;
    // Target rows the failed run left behind.
    std::size_t m_rowsLeft;
};

class ETInsertSourceFailureTest : public ETDataModificationTest,
                                  public ::testing::WithParamInterface<SourceFailureCase>
{
};

TEST_P(ETInsertSourceFailureTest, FailingSourceLeavesNothingOpenAndTheTreeRunsAgain)
{
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 4);
    source->AddRow({"a", "n", "c", "m"});
    source->AddRow({"b", "n", "c", "m"});
    AutoPtr<ETInsert> insert = Insert(source);
    source->FailOn(GetParam().m_failing);

    EXPECT_THROW(insert->Execute(), ETTestSupport::ETScriptedFailure);
    EXPECT_FALSE(static_cast<ETTable*>(insert->GetChild(0))->IsOpen());
    EXPECT_EQ("CloseCursor()", m_target->CallLog().back());
    // A source whose Open failed was never open and must not be closed. One that failed in a later
    // call has to be closed exactly once.
    EXPECT_EQ(GetParam().m_sourceOpened ? 1 : 0, source->Calls("Close"));
    EXPECT_FALSE(source->IsOpen());
    EXPECT_EQ(GetParam().m_rowsLeft, m_target->RowCount());

    source->FailOn("");
    insert->Execute();
    EXPECT_EQ(2u, insert->GetRowCount());
    // The second run inserts both rows from the start, whatever the first one left. For
    // RetrieveData one unfinished row remains, so the table holds 3 rows and the complete ones
    // begin at index 1.
    ASSERT_EQ(GetParam().m_rowsLeft + 2, m_target->RowCount());
    EXPECT_EQ("a|n|c|m", TargetRow(GetParam().m_rowsLeft));
    EXPECT_EQ("b|n|c|m", TargetRow(GetParam().m_rowsLeft + 1));
}

INSTANTIATE_TEST_SUITE_P(Failures, ETInsertSourceFailureTest,
    ::testing::Values(SourceFailureCase{"Open", "Open", false, 0}, SourceFailureCase{"Move", "Move", true, 0},
        // The first row is appended before its first value is read.
        SourceFailureCase{"RetrieveData", "RetrieveData", true, 1}),
    [](const ::testing::TestParamInfo<SourceFailureCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETDataModificationTest, RowCountFactoryRunsItsKeptInsertAgainAfterAFailedExecution)
{
    // The factory keeps the tree of a statement without parameters across executions.
    Orvex::DSI::Test::CatalogObjects objects;
    AETestNodes::PropertyEngine engine{&objects.m_statement, true};
    objects.m_connection.SetProperty(
        Orvex::DSI::DSIConnPropertyKey(95), Orvex::Support::AttributeData::MakeNewUInt32AttributeData(1));
    SharedPtr<DSIExtDataEngineContext> engineContext(ETTestSupport::MakeEngineContext(objects, engine));
    ETTestSupport::StandInContext context(engineContext, nullptr);
    ETScriptedRelation* source = new ETScriptedRelation("select", ET_NT_PROJECT, 4);
    source->AddRow({"a", "n", "c", "m"});
    source->AddRow({"b", "n", "c", "m"});
    // The builder hands the same source pointer to every tree it makes, so it may run only once: a
    // second tree would own the same source again. Detach gives the finished tree to the factory.
    context.m_build = [&](AEStatement*) -> ETStatement* { return Insert(source).Detach(); };
    ETTestSupport::FakeRowCountStatement statement;
    AutoPtr<ETResultFactory> factory = ETResultFactory::Create(&statement, &context);
    // The first row takes four writes and the second row two more before the seventh write is
    // refused, so the failure comes after a row has been completed.
    m_target->RefuseWriteAfter(6);

    factory->Reset(1, false);
    EXPECT_EQ("InvalidOperation|WriteData", ThrownPlace([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); })
                                                .substr(0, 26));
    EXPECT_FALSE(source->IsOpen());

    // The second execution starts with the same Reset as the first. No new tree is supplied
    // between them, so it depends on the failed run having closed the kept one.
    factory->Reset(1, false);
    factory->ExecuteCurrentParameterSet({}, {}, nullptr);
    // Shows that the second result came from the kept tree and not from one built anew, which
    // could hide state left over from the failure.
    EXPECT_EQ(1, context.m_built);
    AutoPtr<Orvex::DSI::IResults> results = factory->GetResults();
    results->Reset();
    ASSERT_NE(nullptr, results->GetCurrentResult());
    // Only the rows of the second run are counted, although the table below holds four rows after
    // both runs.
    EXPECT_EQ(2u, results->GetCurrentResult()->GetRowCount());
    EXPECT_EQ(2, source->Calls("Open"));
    EXPECT_EQ(2, source->Calls("Close"));
    // One finished row and one cut short, then both again.
    EXPECT_EQ(4u, m_target->RowCount());
}

TEST_F(ETDataModificationTest, DeleteRemovesTheRowsWhoseConditionIsTrue)
{
    FillTarget(5);
    // UNKNOWN stands between definite answers to show that it keeps a row just as FALSE does; only
    // TRUE deletes.
    SequenceCondition* condition = new SequenceCondition({ET_TRUE, ET_FALSE, ET_UNKNOWN, ET_TRUE, ET_TRUE});
    ETSearchedDelete remove(AutoPtr<ETTable>(new ETTable(m_target, false)), AutoPtr<ETBooleanExpr>(condition));
    EXPECT_EQ(NO_COUNT, remove.GetRowCount());

    remove.Execute();

    EXPECT_EQ(3u, remove.GetRowCount());
    ASSERT_EQ(2u, m_target->RowCount());
    EXPECT_EQ("r1", m_target->Bytes(0, 0));
    EXPECT_EQ("r2", m_target->Bytes(1, 0));
    // Five rows give five evaluations, so deleting the current row neither skips the one after it
    // nor visits a row twice. This matters most at the end, where two neighbouring rows are
    // deleted.
    EXPECT_EQ(5, condition->Calls("Evaluate"));
    EXPECT_EQ(1, condition->Calls("Close"));
    // Six moves are expected for five rows, because the last one finds the end. Each DeleteRow
    // directly follows the move onto its row.
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "Move(2, 1)", "DeleteRow()", "Move(2, 1)", "Move(2, 1)",
                  "Move(2, 1)", "DeleteRow()", "Move(2, 1)", "DeleteRow()", "Move(2, 1)", "CloseCursor()"}),
        m_target->CallLog());
}

TEST_F(ETDataModificationTest, UpdateWritesTheClausesIntoTheRowsWhoseConditionIsTrue)
{
    // UPDATE t SET note = 'u', name = DEFAULT over three rows, the condition UNKNOWN, TRUE, FALSE.
    FillTarget(3);
    ETScriptedValueExpr* note = new ETScriptedValueExpr();
    note->SetValue("u");
    SequenceCondition* condition = new SequenceCondition({ET_UNKNOWN, ET_TRUE, ET_FALSE});
    // The clauses run against the table's column order on purpose: note is column 1 and name is
    // column 0. The log below must show the writes in clause order.
    AutoPtr<ETSearchedUpdate> update = Update({{1, note}, {0, new ETDefault()}}, condition);
    EXPECT_EQ(NO_COUNT, update->GetRowCount());

    update->Execute();

    EXPECT_EQ(1u, update->GetRowCount());
    // OnStartRowUpdate comes only after the condition was TRUE, so the rows that are kept see
    // nothing but the move. Writes go between the start and finish calls of their row.
    EXPECT_EQ((std::vector<std::string>{"SetCursorType(0)", "Move(2, 1)", "Move(2, 1)", "OnStartRowUpdate()",
                  "WriteData(1, 0, 0, 1)", "WriteData(0, 0, 1, -)", "OnFinishRowUpdate()", "Move(2, 1)",
                  "Move(2, 1)", "CloseCursor()"}),
        m_target->CallLog());
    EXPECT_EQ("r0|NULL|NULL|NULL", TargetRow(0));
    EXPECT_EQ("dflt|u|NULL|NULL", TargetRow(1));
    EXPECT_EQ("r2|NULL|NULL|NULL", TargetRow(2));
    // A value is opened once for the whole run and not once per updated row, and it is closed
    // again together with the condition.
    EXPECT_EQ(1, note->Calls("Open"));
    EXPECT_EQ(1, note->Calls("Close"));
    EXPECT_EQ(1, condition->Calls("Close"));
}

TEST_F(ETDataModificationTest, UpdateCountsEveryUpdatedRowAndRunsAgainAfterAFailure)
{
    FillTarget(3);
    ETScriptedValueExpr* note = new ETScriptedValueExpr();
    note->SetValue("u");
    SequenceCondition* condition = new SequenceCondition({ET_TRUE, ET_TRUE, ET_UNKNOWN});
    AutoPtr<ETSearchedUpdate> update = Update({{1, note}}, condition);
    // The write for the first row is accepted and the one for the second row is refused, which
    // leaves one updated row and one row that was started only.
    m_target->RefuseWriteAfter(1);

    EXPECT_EQ("InvalidOperation|WriteData", ThrownPlace([&] { update->Execute(); }).substr(0, 26));
    EXPECT_EQ(1u, update->GetRowCount());
    EXPECT_FALSE(static_cast<ETTable*>(update->GetChild(0))->IsOpen());
    EXPECT_FALSE(note->IsOpen());
    EXPECT_EQ(1, condition->Calls("Close"));

    update->Execute();
    // The condition goes on with its answers: UNKNOWN, TRUE, TRUE.
    EXPECT_EQ(2u, update->GetRowCount());
    // This value comes from the first, failed run; the second run did not touch the row. Updates
    // made before a failure therefore stay in the table.
    EXPECT_EQ("r0|u|NULL|NULL", TargetRow(0));
    EXPECT_EQ("r1|u|NULL|NULL", TargetRow(1));
    EXPECT_EQ("r2|u|NULL|NULL", TargetRow(2));
    EXPECT_EQ(2, condition->Calls("Close"));
}

TEST_F(ETDataModificationTest, DeleteThatFailsClosesTheTableAndTheCondition)
{
    FillTarget(2);
    ETScriptedBooleanExpr* condition = new ETScriptedBooleanExpr();
    // The failure is raised while the cursor is on the first row, before any decision about it, so
    // both rows must still be there afterwards.
    condition->FailOn("Evaluate");
    ETSearchedDelete remove(AutoPtr<ETTable>(new ETTable(m_target, false)), AutoPtr<ETBooleanExpr>(condition));
    EXPECT_THROW(remove.Execute(), ETTestSupport::ETScriptedFailure);
    EXPECT_FALSE(static_cast<ETTable*>(remove.GetChild(0))->IsOpen());
    EXPECT_FALSE(condition->IsOpen());
    EXPECT_EQ(2u, m_target->RowCount());
}

// What a node has to report about itself. The last field is the complete error text, key and
// place, for asking for the child whose index equals the child count.
struct NodeCase
{
    const char* m_name;
    std::function<ETNode*(ETDataModificationTest&)> m_make;
    ETNodeType m_type;
    const char* m_logString;
    unsigned int m_children;
    const char* m_badChildPlace;
};

class ETDataModificationNodeTest : public ETDataModificationTest, public ::testing::WithParamInterface<NodeCase>
{
};

TEST_P(ETDataModificationNodeTest, NodeReportsItsKindLogStringAndChildren)
{
    // The factory functions return a bare pointer that nobody else owns, so the test takes it over
    // here.
    std::unique_ptr<ETNode> node(GetParam().m_make(*this));
    EXPECT_EQ(GetParam().m_type, node->GetNodeType());
    EXPECT_EQ(GetParam().m_logString, node->GetLogString().GetAsUTF8());
    ASSERT_EQ(GetParam().m_children, node->GetChildCount());
    for (unsigned int i = 0; i < GetParam().m_children; ++i)
    {
        // The children are the indices 0 to m_children - 1, and the next index must throw instead
        // of returning null.
        EXPECT_NE(nullptr, node->GetChild(i));
    }
    EXPECT_EQ(GetParam().m_badChildPlace, ThrownPlace([&] { node->GetChild(GetParam().m_children); }));
    // The tree log reaches the node: its line comes first.
    EXPECT_EQ(0u, ETTreeLog::DumpToString(node.get()).GetAsUTF8().find(GetParam().m_logString));
}

// A named function can stand in the case table beside the lambdas, because m_make accepts anything
// callable with this signature. The caller owns the returned node.
ETNode* MakeDelete(ETDataModificationTest& test)
{
    return new ETSearchedDelete(
        AutoPtr<ETTable>(new ETTable(test.m_target, false)),
        AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr()));
}

INSTANTIATE_TEST_SUITE_P(Nodes, ETDataModificationNodeTest,
    ::testing::Values(
        NodeCase{"Insert",
            [](ETDataModificationTest& test) -> ETNode*
            {
                return test.Insert(new ETScriptedRelation("select", ET_NT_PROJECT, 1), {0})
                    .Detach();
            },
            ET_NT_INSERT, "ETInsert", 3, "InvalidArgument|ETree/Statement/ETInsert"},
        NodeCase{"InsertDefaults",
            [](ETDataModificationTest& test) -> ETNode*
            {
                return new ETInsertDefaults(
                    AutoPtr<ETTable>(new ETTable(test.m_target, false)));
            },
            ET_NT_INSERT_DEFAULTS, "ETInsertDefaults", 1, "InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT"},
        NodeCase{"Delete", MakeDelete, ET_NT_SEARCHED_DELETE, "ETSearchedDelete", 2,
            "InvalidArgument|ETree/Statement/ETSearchedDelete"},
        NodeCase{"Update",
            [](ETDataModificationTest& test) -> ETNode*
            {
                return test.Update({{1, new ETScriptedValueExpr()}}, new ETScriptedBooleanExpr())
                    .Detach();
            },
            ET_NT_SEARCHED_UPDATE, "ETSearchedUpdate", 3, "InvalidArgument|ETree/Statement/ETSearchedUpdate"},
        NodeCase{"SetClause",
            [](ETDataModificationTest&) -> ETNode*
            { return new ETSetClause(4, SharedPtr<ETValueExpr>(new ETScriptedValueExpr())); },
            ET_NT_SET_CLAUSE, "ETSetClause", 1, "InvalidArgument|Include/SQLEngine/Executor/ETree/ETUnaryExprT"},
        NodeCase{"SetClauseList",
            [](ETDataModificationTest&) -> ETNode*
            {
                ETSetClauseList* list = new ETSetClauseList();
                // Column 4 lies past the four columns of the fixture's table, but neither the
                // clause nor the list knows a table, so both accept it.
                list->Append(SharedPtr<ETSetClause>(new ETSetClause(4, SharedPtr<ETValueExpr>(new ETScriptedValueExpr()))));
                return list;
            },
            ET_NT_SET_CLAUSE_LIST, "ETSetClauseList", 1, "InvalidArgument|Include/SQLEngine/Executor/ETree/ETNodeListT"}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETDataModificationTest, ConstructorsRefuseMissingOperands)
{
    // The constructors take ownership of their operands, so these helpers make a new one for each
    // use. A single shared object could not serve more than one case.
    const auto table = [this] { return AutoPtr<ETTable>(new ETTable(m_target, false)); };
    const auto source = [] { return AutoPtr<ETRelationalExpr>(new ETScriptedRelation("s", ET_NT_PROJECT, 4)); };
    const auto list = [] { return AutoPtr<ETValueList>(new ETValueList()); };
    const auto condition = [] { return AutoPtr<ETBooleanExpr>(new ETScriptedBooleanExpr()); };
    const auto clauses = [] { return AutoPtr<ETSetClauseList>(new ETSetClauseList()); };
    // Pairs of the expected start of the error text and a constructor call. The calls leave out
    // one operand or supply one that breaks a rule, while the remaining operands are valid, so the
    // refusal has a single cause.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"InvalidArgument", [&] { ETInsert(AutoPtr<ETTable>(), TargetColumns(), list(), source(), m_cancel); }},
        {"InvalidArgument",
            [&] { ETInsert(table(), TargetColumns(), list(), AutoPtr<ETRelationalExpr>(), m_cancel); }},
        {"InvalidArgument", [&] { ETInsert(table(), TargetColumns(), AutoPtr<ETValueList>(), source(), m_cancel); }},
        {"InvalidArgument", [&] { ETInsert(table(), AutoPtr<Orvex::DSI::IColumns>(), list(), source(), m_cancel); }},
        {"InvalidOperation",
            [&]
            {
                // An insert column that is not a column reference.
                AutoPtr<ETValueList> named = list();
                // A plain value names no column to write to. This is reported as InvalidOperation,
                // unlike a missing operand.
                named->AddNode(SharedPtr<ETValueExpr>(new ETScriptedValueExpr()));
                ETInsert(table(), TargetColumns(), std::move(named), source(), m_cancel);
            }},
        {"InvalidArgument",
            [&]
            {
                // The same column named twice.
                AutoPtr<ETTable> target = table();
                AutoPtr<ETValueList> named = list();
                // Both references are made while target still holds the node, because Get no
                // longer yields it after the move below.
                named->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(target.Get(), 1, false)));
                named->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(target.Get(), 1, false)));
                ETInsert(std::move(target), TargetColumns(), std::move(named), source(), m_cancel);
            }},
        {"InvalidArgument", [&] { (void)ETInsertDefaults(AutoPtr<ETTable>()); }},
        {"InvalidArgument", [&] { ETSearchedDelete(table(), AutoPtr<ETBooleanExpr>()); }},
        {"InvalidArgument", [&] { ETSearchedDelete(AutoPtr<ETTable>(), condition()); }},
        {"InvalidArgument", [&] { ETSearchedUpdate(table(), TargetColumns(), clauses(), AutoPtr<ETBooleanExpr>()); }},
        {"InvalidArgument",
            [&] { ETSearchedUpdate(table(), TargetColumns(), AutoPtr<ETSetClauseList>(), condition()); }},
        {"InvalidArgument",
            [&]
            {
                // A clause for a column past the table's.
                AutoPtr<ETSetClauseList> far = clauses();
                // The clause alone can be built with column 4, as the node cases above do. The
                // update is the first to see both clause and table, whose columns run from 0 to 3,
                // and refuses the pair.
                far->Append(
                    SharedPtr<ETSetClause>(new ETSetClause(4, SharedPtr<ETValueExpr>(new ETScriptedValueExpr()))));
                ETSearchedUpdate(table(), TargetColumns(), std::move(far), condition());
            }},
        {"InvalidArgument", [&] { ETSetClause(0, SharedPtr<ETValueExpr>()); }}};
    for (std::size_t i = 0; i < refused.size(); ++i)
    {
        const std::string expected = refused[i].first;
        // Only the start of the text is compared, so details after the key do not matter. The
        // index in the message tells which entry of the table failed.
        EXPECT_EQ(expected, ThrownText(refused[i].second).substr(0, expected.size())) << "case " << i;
    }
}

} // namespace
