// Index scans over the in-memory test table's sorted index: whole-index reads, seeks from probe
// values that change, vanish and come back, rewinds without a seek, the outer-join NULL row, the
// bookmark source with its screening predicate, the indexed table, and the internal errors.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "ETScriptedBooleanExpr.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestIndex.h"
#include "InMemoryTestTable.h"

#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/ETree/ETBookmarkSourceIntersection.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/ETree/Value/ETConversionlessSeekConditionDataSource.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedBooleanExpr;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::InMemoryTestIndex;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::ThrownText;
using Orvex::Support::AutoPtr;
using Orvex::Support::AutoVector;
using Orvex::Support::SharedPtr;

// One step forward, the only kind of move the scans here accept after a forward-only opening.
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 1};
// Used only by the two cases that expect a move to be refused.
const ETMoveRequest FIRST{Orvex::DSI::DIR_FIRST, 0};
// Used only by the cases that expect Open to refuse a cursor that isn't forward-only. The value is
// cast from a plain number.
const Orvex::DSI::DSICursorType SCROLLABLE = static_cast<Orvex::DSI::DSICursorType>(3);
// Row i of the table: key KEYS[i] (0 stands for NULL) and name "r<i>".
const std::vector<std::int32_t> KEYS = {5, 0, 3, 7, 3, 9};

// A condition answering the scripted truth values in turn.
class SequenceCondition : public ETScriptedBooleanExpr
{
public:
    // The list must hold at least one answer, because Evaluate divides by its size.
    explicit SequenceCondition(std::vector<ETBooleanValue> answers) : m_answers(std::move(answers)) {}

    // Runs the base's Evaluate first but drops its answer, so the scripted list alone decides the
    // result.
    ETBoolean Evaluate() override
    {
        ETScriptedBooleanExpr::Evaluate();
        // The position wraps: with six answers the seventh call gets the first one again. Nothing
        // here sets it back on Open or Reset, so a pass that stops early leaves the next one in
        // the middle of the list.
        return m_answers.at(m_next++ % m_answers.size());
    }

private:
    std::vector<ETBooleanValue> m_answers;
    std::size_t m_next = 0;
};

// The key as the index compares it: the four raw bytes of the integer in the machine's own order,
// not its digits. The length is passed explicitly because a small key such as 3 contains zero
// bytes, which would otherwise end the string early.
std::string Key(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Builds a fresh table and index for each test. The members are public because the free helpers
// and the error-case lambdas further down reach them from outside the class.
class ETIndexScanTest : public ::testing::Test
{
public:
    ETIndexScanTest()
    {
        ETTestSupport::EnsureTypeFactories();
        InMemoryTestTable::Options options;
        options.m_hasBookmarks = true;
        m_table = SharedPtr<InMemoryTestTable>(
            new InMemoryTestTable("t", {{"k", SQL_INTEGER}, {"name", SQL_VARCHAR}}, options));
        for (std::size_t i = 0; i < KEYS.size(); ++i)
        {
            const std::size_t row = m_table->AddRow();
            // Row 1 gets no key at all, which leaves its column NULL. The name is set for every
            // row, so a NULL-key row can still be recognised.
            if (0 != KEYS[i])
            {
                m_table->SetFixed<std::int32_t>(row, 0, KEYS[i]);
            }
            m_table->SetBytes(row, 1, "r" + std::to_string(i));
        }
        std::vector<DSIExtIndexColumn> columns{
            DSIExtIndexColumn(m_table->GetSelectColumns()->GetColumn(0), ColumnSortOrder(0))};
        m_table->CreateIndex(Orvex::Support::orvex_wstring("ix_k"), columns, Orvex::Support::orvex_wstring(""), false);
        // ix_k is the table's first index, hence position 0; an index that a test adds later takes
        // position 1. The pointer is borrowed and never deleted here.
        m_metadata = m_table->GetIndexes()->GetIndexMetadata(0u)->GetAsUseableIndexMetadata();
        // Drops what the setup logged, so a test that reads the table's log sees only its own
        // calls.
        m_table->ClearCallLog();
    }

    // The index, opened as the materializer opens it; `m_index` keeps a view of it.
    AutoPtr<DSIExtIndex> OpenIndex(bool producesBookmarks = true)
    {
        // The caller owns the result and normally hands it on to an ETIndex, so m_index is good
        // only while that node lives. Another call redirects m_index to the new index but leaves
        // m_seen alone; a test that opens two and reads their logs would have to set m_seen back
        // to 0.
        AutoPtr<DSIExtIndex> index = m_table->OpenIndex(m_metadata, false, producesBookmarks);
        m_index = static_cast<InMemoryTestIndex*>(index.Get());
        return index;
    }

    // k = probe.
    AutoPtr<ETSeekConditionGenerator> EqualityGenerator()
    {
        // The generator ends up holding both the probe and its data source; the raw pointers stay
        // behind so that Probe can reach them. Call this before Probe, and don't call Probe once
        // the generator is gone.
        m_probe = new ETScriptedValueExpr("probe");
        AutoVector<ETSeekConditionDataSource> sources;
        m_source = new ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(m_probe), KeyType(), false);
        sources.push_back(m_source);
        return AutoPtr<ETSeekConditionGenerator>(new ETSeekConditionGenerator(*m_metadata, sources, COLUMN_CONDITION_NONE));
    }

    // lower <= k < upper.
    AutoPtr<ETSeekConditionGenerator> RangeGenerator(std::int32_t lower, std::int32_t upper)
    {
        // Both bounds are fixed before the generator is built and no member remembers them, so
        // Probe has no effect on a range.
        ETScriptedValueExpr* low = new ETScriptedValueExpr("low");
        low->SetValue(Key(lower));
        ETScriptedValueExpr* high = new ETScriptedValueExpr("high");
        high->SetValue(Key(upper));
        AutoVector<ETSeekConditionDataSource> none;
        // The empty list means that no leading column is matched by equality: the index's single
        // column carries the range itself. With 3 and 9, the key 3 is in and the key 9 is out.
        return AutoPtr<ETSeekConditionGenerator>(new ETSeekConditionGenerator(*m_metadata, none,
            RANGE_ENDPOINT_INCLUSIVE,
            AutoPtr<ETSeekConditionDataSource>(
                new ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(low), KeyType(), false)),
            RANGE_ENDPOINT_EXCLUSIVE,
            AutoPtr<ETSeekConditionDataSource>(
                new ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(high), KeyType(), false))));
    }

    // A new probe value (0 for NULL), as an outer move would bring it.
    void Probe(std::int32_t value)
    {
        // Zero can serve as the NULL marker because no row has it as a real key.
        if (0 == value)
        {
            m_probe->SetNull();
        }
        else
        {
            m_probe->SetValue(Key(value));
        }
        // Setting the value isn't enough: this flag is what announces a change. Steps that leave
        // the probe alone also leave the flag alone, and there SeekAndReset is expected to answer
        // false.
        m_source->SetCacheInvalid(true);
    }

    // Borrowed from the table's column, so the probe and the bounds are described by the same type
    // as the key they are compared with.
    Orvex::Support::SqlTypeMetadata* KeyType() { return m_table->GetSelectColumns()->GetColumn(0)->GetMetadata(); }

    // Column `column` of every row the next moves reach: keys as numbers ("NULL"), names as text.
    static std::vector<std::string> ReadRest(ETRelationalExpr& node, std::uint16_t column = 0)
    {
        std::vector<std::string> values;
        while (node.Move(NEXT))
        {
            // The request's type has to fit the column: an integer for the key in column 0, text
            // for the name in column 1.
            std::unique_ptr<ETDataRequest> request = ETTestSupport::MakeRequest(0 == column ? SQL_INTEGER : SQL_VARCHAR);
            node.RetrieveData(column, *request);
            // Only a key that isn't NULL is decoded as a number. A NULL key takes the same path as
            // the names, and Shown turns it into "NULL".
            values.push_back((0 == column) && !request->GetSqlData()->IsNull()
                    ? std::to_string(ETTestSupport::HeldValue<std::int32_t>(*request))
                    : ETTestSupport::Shown(*request));
        }
        return values;
    }

    // The index's log since the last call.
    std::vector<std::string> NewIndexCalls()
    {
        // Returns only the lines added since m_seen, then moves m_seen to the end. After "Open()"
        // and "Seek(all)" have been read it is 2, so the next call starts at the third line.
        const std::vector<std::string>& log = m_index->CallLog();
        std::vector<std::string> calls(log.begin() + static_cast<std::ptrdiff_t>(m_seen), log.end());
        m_seen = log.size();
        return calls;
    }

    SharedPtr<InMemoryTestTable> m_table;
    // Borrowed description of ix_k, which both generators and OpenIndex rely on.
    const IUseableIndexMetadata* m_metadata = nullptr;
    // View of the index opened last through OpenIndex; null until then.
    InMemoryTestIndex* m_index = nullptr;
    // Null until EqualityGenerator runs; each run points it at the newest probe.
    ETScriptedValueExpr* m_probe = nullptr;
    // The data source that wraps m_probe and carries the changed flag.
    ETSeekConditionDataSource* m_source = nullptr;
    // How many lines of the index's log NewIndexCalls has already handed out.
    std::size_t m_seen = 0;
};

TEST_F(ETIndexScanTest, WithoutAGeneratorEveryEntryComesInIndexOrder)
{
    // An empty generator means no seek condition, which shows up as "Seek(all)" in the log and as
    // no child below.
    ETIndex scan(m_table, OpenIndex(), AutoPtr<ETSeekConditionGenerator>(), false);
    scan.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // NULL sorts first, and both rows with key 3 appear.
    const std::vector<std::string> all{"NULL", "3", "3", "5", "7", "9"};
    EXPECT_EQ(all, ReadRest(scan));
    EXPECT_EQ((std::vector<std::string>{"Open()", "Seek(all)"}), NewIndexCalls());

    // A reset rewinds the same index without a seek.
    scan.Reset();
    EXPECT_EQ(all, ReadRest(scan));
    EXPECT_EQ((std::vector<std::string>{"Reset()"}), NewIndexCalls());

    // The next opening seeks again.
    scan.Close();
    scan.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(all, ReadRest(scan));
    EXPECT_EQ((std::vector<std::string>{"Close()", "Open()", "Seek(all)"}), NewIndexCalls());
    EXPECT_EQ(0u, scan.GetChildCount());
    // The scan answers with the largest size_t rather than with the six entries it has just read.
    EXPECT_EQ(~std::size_t(0), scan.GetRowCount());
}

// One pass over the scan: the probe to set, the answer expected from SeekAndReset, the keys then
// read, and the lines the index should log meanwhile.
struct ProbeStep
{
    // 0 is NULL; -1 leaves the probe as it was.
    std::int32_t m_probe;
    bool m_changed;
    std::vector<std::string> m_keys;
    std::vector<std::string> m_indexCalls;
};

// The steps share one scan and build on each other, so their order matters: an unchanged step
// repeats whatever the step before it left behind.
TEST_F(ETIndexScanTest, ProbesThatChangeVanishAndComeBackSeekOnlyWhenNeeded)
{
    ETIndex scan(m_table, OpenIndex(), EqualityGenerator(), false);
    Probe(3);
    scan.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ((std::vector<std::string>{"3", "3"}), ReadRest(scan));
    EXPECT_EQ((std::vector<std::string>{"Open()", "Seek(=3)"}), NewIndexCalls());

    // Steps 2 and 5 both give no rows, but differently. NULL is settled without a single index
    // call, and the unchanged step after it doesn't even log a reset. The key 4 is a usable value
    // that no row has, so the index must be asked and finds nothing.
    const std::vector<ProbeStep> steps = {
        // Unchanged twice: each reset rewinds to the start of the same range.
        {-1, false, {"3", "3"}, {"Reset()"}},
        {-1, false, {"3", "3"}, {"Reset()"}},
        // A NULL probe can match nothing: no rows, and the index is not touched.
        {0, true, {}, {}},
        {-1, false, {}, {}},
        // A usable value again.
        {7, true, {"7"}, {"Seek(=7)"}},
        {4, true, {}, {"Seek(=4)"}},
        {3, true, {"3", "3"}, {"Seek(=3)"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const ProbeStep& step = steps[i];
        // Skipping Probe leaves both the value and the changed flag untouched, which is the case
        // the -1 steps are after.
        if (-1 != step.m_probe)
        {
            Probe(step.m_probe);
        }
        EXPECT_EQ(step.m_changed, scan.SeekAndReset()) << "step " << i;
        EXPECT_EQ(step.m_keys, ReadRest(scan)) << "step " << i;
        // Taken after the read, so calls caused by the moves themselves would show up here too.
        EXPECT_EQ(step.m_indexCalls, NewIndexCalls()) << "step " << i;
    }
    EXPECT_EQ(1u, scan.GetChildCount());
    EXPECT_EQ(ET_NT_SEEK_CONDITION_GENERATOR, scan.GetChild(0)->GetNodeType());
}

TEST_F(ETIndexScanTest, RangeSeekKeepsTheEntriesBetweenItsBounds)
{
    ETIndex scan(m_table, OpenIndex(), RangeGenerator(3, 9), false);
    scan.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // 9 falls on the excluded upper bound, and the NULL entry belongs to no range although it
    // sorts first.
    EXPECT_EQ((std::vector<std::string>{"3", "3", "5", "7"}), ReadRest(scan));
    EXPECT_EQ((std::vector<std::string>{"Open()", "Seek([3,9))"}), NewIndexCalls());
}

TEST_F(ETIndexScanTest, OuterJoinSideAnswersNullPastItsLastRowWithoutAskingTheIndex)
{
    for (const bool nullWhenNotOnRow : {true, false})
    {
        // Each pass builds a new generator and so a new probe, which is why Probe must be called
        // again inside the loop.
        ETIndex scan(m_table, OpenIndex(), EqualityGenerator(), nullWhenNotOnRow);
        Probe(7);
        scan.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        // Key 7 has exactly one entry, so the second move puts the scan past its end.
        ASSERT_TRUE(scan.Move(NEXT));
        ASSERT_FALSE(scan.Move(NEXT));
        std::unique_ptr<ETDataRequest> request = ETTestSupport::MakeRequest(SQL_INTEGER);
        if (nullWhenNotOnRow)
        {
            // RetrieveData still succeeds in the sense that nothing is thrown: it returns false
            // and leaves NULL in the request.
            EXPECT_FALSE(scan.RetrieveData(0, *request));
            EXPECT_TRUE(request->GetSqlData()->IsNull());
        }
        else
        {
            // The index is asked and stands on no entry.
            EXPECT_EQ("InvalidArgument", ThrownText([&] { scan.RetrieveData(0, *request); }).substr(0, 15));
        }
    }
}

TEST_F(ETIndexScanTest, BookmarkSourceSkipsEntriesItsPredicateDoesNotFindTrue)
{
    AutoPtr<ETIndex> scan(new ETIndex(m_table, OpenIndex(), AutoPtr<ETSeekConditionGenerator>(), false));
    // One answer for each of the six index entries, in index order: rows 1, 0 and 5 get TRUE, rows
    // 2 and 3 get UNKNOWN, row 4 gets FALSE. UNKNOWN must drop a row just as FALSE does. The raw
    // pointer stays valid while the source, which takes the predicate, lives.
    SequenceCondition* condition = new SequenceCondition({ET_TRUE, ET_UNKNOWN, ET_FALSE, ET_TRUE, ET_UNKNOWN, ET_TRUE});
    ETScreeningPredicate* predicate = new ETScreeningPredicate(AutoPtr<ETBooleanExpr>(condition));
    ETIndexBookmarkSource source(std::move(scan), AutoPtr<ETScreeningPredicate>(predicate), false);
    source.Open();
    EXPECT_EQ(1, condition->Calls("Open"));

    // Index order: rows 1 (NULL), 2, 4, 0, 3, 5; kept where the answer is TRUE.
    std::vector<std::uint64_t> rows;
    while (source.MoveNext())
    {
        std::uint64_t row = 0;
        // The bookmark comes as bare bytes holding the row number, so it is copied out rather than
        // read through a cast pointer, which would depend on its alignment.
        std::memcpy(&row, source.GetBookmark(), sizeof(row));
        rows.push_back(row);
    }
    EXPECT_EQ((std::vector<std::uint64_t>{1, 0, 5}), rows);
    // Once MoveNext has failed there is no current entry, and asking for a bookmark is refused.
    // The 16 characters compared are "InvalidOperation".
    EXPECT_EQ("InvalidOperation", ThrownText([&] { source.GetBookmark(); }).substr(0, 16));

    // Unchanged probes and an unmoved predicate: the same bookmarks. A moved relation under the
    // predicate may change them.
    predicate->SetCacheInvalid(false);
    EXPECT_FALSE(source.Reset());
    predicate->SetCacheInvalid(true);
    // The scan has no probes, so the predicate's flag alone makes the answer true. Reset also
    // takes the flag down, as the next check shows; left up, it would report a change again.
    EXPECT_TRUE(source.Reset());
    EXPECT_FALSE(predicate->IsCacheInvalid());
    // Both resets reach the condition, including the one that answered false.
    EXPECT_EQ(2, condition->Calls("Reset"));

    // The entries follow the key, so the bookmarks came as 1, 0, 5, which isn't ascending by row
    // number.
    EXPECT_FALSE(source.IsSorted());
    EXPECT_FALSE(source.IsInBookmarkComparatorOrder());
    EXPECT_FALSE(source.MustRespectOrder());
    EXPECT_EQ(sizeof(std::uint64_t), source.GetBookmarkComparator()->GetBookmarkSize());
    ASSERT_EQ(2u, source.GetChildCount());
    EXPECT_EQ(ET_NT_INDEX, source.GetChild(0)->GetNodeType());
    // The source shows the condition itself as its second child, not the screening predicate that
    // wraps it.
    EXPECT_EQ(condition, source.GetChild(1));
    source.Close();
    EXPECT_EQ(1, condition->Calls("Close"));
}

TEST_F(ETIndexScanTest, IndexedTableVisitsTheRowsOfItsProbesBookmarks)
{
    AutoPtr<ETIndex> scan(new ETIndex(m_table, OpenIndex(), EqualityGenerator(), false));
    AutoPtr<ETBookmarkSource> source(
        new ETIndexBookmarkSource(std::move(scan), AutoPtr<ETScreeningPredicate>(), false));
    ETIndexedTable table(m_table, std::move(source), false);
    // Set after the generator exists and before the opening, so the first seek already uses 3.
    Probe(3);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The names come from column 1 of the table, which the index on k doesn't have as its key.
    // Rows 2 and 4 hold the key 3.
    EXPECT_EQ((std::vector<std::string>{"r2", "r4"}), ReadRest(table, 1));

    // The table's reset resets its bookmark source, which seeks with the new probe.
    Probe(9);
    table.Reset();
    EXPECT_EQ((std::vector<std::string>{"r5"}), ReadRest(table, 1));
    table.Close();
    // The index is opened once for both passes. There is no "Reset()" line, because a changed
    // probe leads to a seek instead of a rewind.
    EXPECT_EQ((std::vector<std::string>{"Open()", "Seek(=3)", "Seek(=9)", "Close()"}), NewIndexCalls());

    // Opened again, the source is attached again on the first move.
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The probe still holds 9, so the same row comes back without another call to Probe.
    EXPECT_EQ((std::vector<std::string>{"r5"}), ReadRest(table, 1));
    table.Close();
    // Attached on each opening's first move, taken off at each close.
    std::vector<std::string> attachments;
    for (const std::string& line : m_table->CallLog())
    {
        // 17 is the length of "SetBookmarkSource". Shorter log lines are harmless: compare then
        // uses what there is and finds them different.
        if (0 == line.compare(0, 17, "SetBookmarkSource"))
        {
            attachments.push_back(line);
        }
    }
    // Three passes were read but only two openings made, so the reset between the first two passes
    // didn't attach the source again.
    EXPECT_EQ((std::vector<std::string>{"SetBookmarkSource(source)", "SetBookmarkSource(null)",
                  "SetBookmarkSource(source)", "SetBookmarkSource(null)"}),
        attachments);
}

TEST_F(ETIndexScanTest, IndexedTableOverTwoIndexesVisitsTheRowsBothFind)
{
    // WHERE k = 3 AND name >= 'r3', each through its own index.
    Orvex::DSI::Test::StorageEnvironment storage(Orvex::DSI::MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100);
    std::vector<DSIExtIndexColumn> columns{
        DSIExtIndexColumn(m_table->GetSelectColumns()->GetColumn(1), ColumnSortOrder(0))};
    m_table->CreateIndex(Orvex::Support::orvex_wstring("ix_name"), columns, Orvex::Support::orvex_wstring(""), false);
    // ix_name was added after ix_k, hence position 1.
    const IUseableIndexMetadata* byName = m_table->GetIndexes()->GetIndexMetadata(1u)->GetAsUseableIndexMetadata();
    ETScriptedValueExpr* low = new ETScriptedValueExpr("low");
    low->SetValue("r3");
    AutoVector<ETSeekConditionDataSource> none;
    // The empty data source goes with the unbounded upper end: every name from "r3" upwards
    // matches, which is rows 3, 4 and 5.
    AutoPtr<ETSeekConditionGenerator> nameRange(new ETSeekConditionGenerator(*byName, none, RANGE_ENDPOINT_INCLUSIVE,
        AutoPtr<ETSeekConditionDataSource>(new ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(low),
            m_table->GetSelectColumns()->GetColumn(1)->GetMetadata(), false)),
        RANGE_ENDPOINT_UNBOUNDED, AutoPtr<ETSeekConditionDataSource>()));
    AutoPtr<ETBookmarkSource> byKey(new ETIndexBookmarkSource(
        AutoPtr<ETIndex>(new ETIndex(m_table, OpenIndex(), EqualityGenerator(), false)), AutoPtr<ETScreeningPredicate>(),
        false));
    // Opened straight from the table and not through OpenIndex, so m_index keeps pointing at the
    // key index.
    AutoPtr<ETBookmarkSource> byNameSource(new ETIndexBookmarkSource(
        AutoPtr<ETIndex>(new ETIndex(m_table, m_table->OpenIndex(byName, false, true), std::move(nameRange), false)),
        AutoPtr<ETScreeningPredicate>(), false));
    // Declared before the table, so it is destroyed after the tree that was given it. It stays
    // false throughout.
    std::atomic<bool> cancel{false};
    ETIndexedTable table(m_table,
        AutoPtr<ETBookmarkSource>(new ETBookmarkSourceIntersection(std::move(byKey), std::move(byNameSource), cancel)),
        false);
    Probe(3);
    table.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The key finds rows 2 and 4, the name finds rows 3, 4 and 5; only row 4 is in both.
    EXPECT_EQ((std::vector<std::string>{"r4"}), ReadRest(table, 1));
    // Another key probe, read again through the table's reset.
    Probe(9);
    table.Reset();
    // Key 9 finds row 5, which the unchanged name range also holds. The name side must deliver its
    // rows afresh although only the key probe changed.
    EXPECT_EQ((std::vector<std::string>{"r5"}), ReadRest(table, 1));
    table.Close();
}

// One refusal: the action gets a fresh fixture and must throw, and the thrown text must equal
// m_thrown in full, unlike the prefix checks in the tests above.
struct ErrorCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores, as GoogleTest requires.
    const char* m_name;
    std::function<void(ETIndexScanTest&)> m_action;
    const char* m_thrown;
};

// Inherits the fixture, so every case starts with its own table and index and can't be disturbed
// by another.
class ETIndexScanErrorTest : public ETIndexScanTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ETIndexScanErrorTest, RefusalNamesItsFixedPlace)
{
    EXPECT_EQ(GetParam().m_thrown, ThrownText([&] { GetParam().m_action(*this); }));
}

// Returns a new scan without a generator that the caller must own; the cases below wrap it in an
// AutoPtr at once.
ETIndex* Scan(ETIndexScanTest& test)
{
    return new ETIndex(test.m_table, test.OpenIndex(), AutoPtr<ETSeekConditionGenerator>(), false);
}

// The full chain of table, bookmark source and scan, with neither predicate nor generator. The
// caller owns the result.
ETIndexedTable* IndexedTable(ETIndexScanTest& test)
{
    return new ETIndexedTable(test.m_table,
        AutoPtr<ETBookmarkSource>(
            new ETIndexBookmarkSource(AutoPtr<ETIndex>(Scan(test)), AutoPtr<ETScreeningPredicate>(), false)),
        false);
}

// Most cases act on nodes that were never opened. Only the two that make a refused move open
// first, so that the kind of move is the only thing left to object to.
INSTANTIATE_TEST_SUITE_P(Places, ETIndexScanErrorTest,
    ::testing::Values(
        ErrorCase{"IndexChildWithoutGenerator", [](ETIndexScanTest& t) { AutoPtr<ETIndex>(Scan(t))->GetChild(0); },
            "InvalidArgument|ETree/Relational/ETIndex|92"},
        ErrorCase{"IndexScrollableCursor",
            [](ETIndexScanTest& t) { AutoPtr<ETIndex>(Scan(t))->Open(SCROLLABLE); },
            "InvalidArgument|ETree/Relational/ETIndex|107"},
        ErrorCase{"IndexColumnPastTheTable",
            [](ETIndexScanTest& t) { AutoPtr<ETIndex>(Scan(t))->GetColumn(2); },
            "InvalidArgument|ETree/Relational/ETIndex|171"},
        ErrorCase{"IndexGetBookmark",
            [](ETIndexScanTest& t)
            {
                // Eight bytes, the bookmark size that the comparator reports for this table.
                unsigned char bookmark[8];
                AutoPtr<ETIndex>(Scan(t))->GetBookmark(bookmark);
            },
            "InvalidOperation|GetBookmark|ETree/Relational/ETIndex|269"},
        ErrorCase{"IndexGotoBookmark",
            [](ETIndexScanTest& t)
            {
                const unsigned char bookmark[8] = {};
                AutoPtr<ETIndex>(Scan(t))->GotoBookmark(bookmark);
            },
            "InvalidOperation|GotoBookmark|ETree/Relational/ETIndex|275"},
        ErrorCase{"IndexMoveOtherThanNext",
            [](ETIndexScanTest& t)
            {
                AutoPtr<ETIndex> scan(Scan(t));
                scan->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
                scan->Move(FIRST);
            },
            "InvalidArgument|ETree/Relational/ETIndex|282"},
        ErrorCase{"ComparatorOfANullScan",
            [](ETIndexScanTest&) { ETBookmarkSource::GetBookmarkComparatorHelper(static_cast<const ETIndex*>(nullptr)); },
            "InvalidArgument|ETBookmarkSource|30"},
        ErrorCase{"SourceOverAnIndexWithoutTableBookmarks",
            [](ETIndexScanTest& t)
            {
                // Passing false opens the index without table bookmarks. Nothing is called on the
                // source afterwards, so the constructor itself has to refuse.
                ETIndexBookmarkSource(AutoPtr<ETIndex>(new ETIndex(
                                          t.m_table, t.OpenIndex(false), AutoPtr<ETSeekConditionGenerator>(), false)),
                    AutoPtr<ETScreeningPredicate>(), false);
            },
            "InvalidArgument|ETIndexBookmarkSource|30"},
        ErrorCase{"SourcePredicateChildWithoutPredicate",
            [](ETIndexScanTest& t)
            {
                // Child 1 would be the predicate's condition. Without a predicate it is refused at
                // a different place from child 2, which exists in neither case.
                ETIndexBookmarkSource(AutoPtr<ETIndex>(Scan(t)), AutoPtr<ETScreeningPredicate>(), false).GetChild(1);
            },
            "InvalidArgument|ETIndexBookmarkSource|71"},
        ErrorCase{"SourceChildPastBoth",
            [](ETIndexScanTest& t)
            {
                ETIndexBookmarkSource(AutoPtr<ETIndex>(Scan(t)), AutoPtr<ETScreeningPredicate>(), false).GetChild(2);
            },
            "InvalidArgument|ETIndexBookmarkSource|81"},
        ErrorCase{"TableBookmarkBeforeTheFirstEntry",
            [](ETIndexScanTest& t) { t.OpenIndex()->GetTableBookmark(); },
            "InvalidOperation|GetTableBookmark|Include/SQLEngine/DSIExt/DSIExtIndex|107"},
        ErrorCase{"IndexedTableWithoutSource",
            [](ETIndexScanTest& t) { ETIndexedTable(t.m_table, AutoPtr<ETBookmarkSource>(), false); },
            "InvalidArgument|ETree/Relational/ETIndexedTable|30"},
        ErrorCase{"IndexedTableAppendRow",
            [](ETIndexScanTest& t) { AutoPtr<ETIndexedTable>(IndexedTable(t))->AppendRow(); },
            "InvalidOperation|AppendRow|ETree/Relational/ETIndexedTable|50"},
        ErrorCase{"IndexedTableChildPastTheSource",
            [](ETIndexScanTest& t) { AutoPtr<ETIndexedTable>(IndexedTable(t))->GetChild(1); },
            "InvalidArgument|ETree/Relational/ETIndexedTable|70"},
        ErrorCase{"IndexedTableScrollableCursor",
            [](ETIndexScanTest& t) { AutoPtr<ETIndexedTable>(IndexedTable(t))->Open(SCROLLABLE); },
            "InvalidArgument|ETree/Relational/ETIndexedTable|109"},
        ErrorCase{"IndexedTableMoveOtherThanNext",
            [](ETIndexScanTest& t)
            {
                AutoPtr<ETIndexedTable> table(IndexedTable(t));
                table->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
                table->Move(FIRST);
            },
            "InvalidArgument|ETree/Relational/ETIndexedTable|125"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETIndexScanTest, NodesReportTheirKindAndLogString)
{
    // Never opened: kinds, log strings, counts and the tree dump must all be available before
    // execution.
    AutoPtr<ETIndexedTable> table(IndexedTable(*this));
    EXPECT_EQ(ET_NT_INDEXED_TABLE, table->GetNodeType());
    EXPECT_EQ("ETIndexedTable", table->GetLogString().GetAsUTF8());
    ASSERT_EQ(1u, table->GetChildCount());
    ETNode* source = table->GetChild(0);
    EXPECT_EQ(ET_NT_INDEX_BOOKMARK_SOURCE, source->GetNodeType());
    EXPECT_EQ("ETIndexBookmarkSource", source->GetLogString().GetAsUTF8());
    // One child here against two in the bookmark source test, because this source has no
    // predicate.
    ASSERT_EQ(1u, source->GetChildCount());
    EXPECT_EQ(ET_NT_INDEX, source->GetChild(0)->GetNodeType());
    EXPECT_EQ("ETIndex", source->GetChild(0)->GetLogString().GetAsUTF8());
    EXPECT_EQ(~std::size_t(0), table->GetRowCount());
    EXPECT_FALSE(table->IsOffsetSupported());
    // Each level of the tree is indented by four more spaces. The scan is the last line because it
    // has no generator beneath it.
    EXPECT_EQ("ETIndexedTable\n    ETIndexBookmarkSource\n        ETIndex", ETTreeLog::DumpToString(table.Get()).GetAsUTF8());
}

} // namespace
