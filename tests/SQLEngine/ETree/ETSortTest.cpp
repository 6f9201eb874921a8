// ORDER BY over generated rows: the order against std::stable_sort past the resident blocks, the
// null collation of the connection, re-sorting only after an outer move, and cancels mid-copy.

#include "ETScriptedPiece.h"
#include "ETScriptedRelation.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestTable.h"
#include "../Materializer/SortTestHelpers.h"
#include "../ThrownError.h"
#include "DSI/Metadata/MetadataTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AttributeData.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::SQLEngine::Test::OptInt;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::ThrownText;

// Drives ETSort through its public calls: Open copies and sorts the child's rows, Move and
// RetrieveData read them back, and Reset or Close decide whether a copy still stands. The child is
// either a scripted relation that counts its calls and can raise the cancel flag mid-copy, or a
// real table over in-memory rows for long values. The fixture owns what a sort is built against:
// the statement objects, the memory manager, the engine context and the cancel flag shared by
// child and sort. Expected orders are written out by hand or taken from std::stable_sort.
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 1};

// One input or output row. The full order, key first and then payload, serves to compare two sets
// of rows regardless of how equal keys were arranged; an empty key is less than any number.
struct KeyedRow
{
    OptInt m_key;
    std::string m_payload;

    bool operator==(const KeyedRow& other) const { return (m_key == other.m_key) && (m_payload == other.m_payload); }
    bool operator<(const KeyedRow& other) const
    {
        return (m_key != other.m_key) ? (m_key < other.m_key) : (m_payload < other.m_payload);
    }
};

// A child of (INTEGER key, VARCHAR payload) rows read forward; it counts its life cycle and can
// raise the cancel flag as its copy reaches a row, as a cancel from another thread would.
class KeyedRows : public ETRelationalExpr
{
public:
    explicit KeyedRows(std::vector<KeyedRow> rows) : m_rows(std::move(rows)) {}

    // Gives the rows themselves, not a copy, so a test can change what the child would deliver
    // after the sort has taken its own copy.
    std::vector<KeyedRow>& Rows() { return m_rows; }
    // Arms the cancel for a zero-based row index. CancelAt(0, nullptr) disarms it, because DoMove
    // looks at the row only when the flag pointer is set.
    void CancelAt(std::size_t row, std::atomic<bool>* cancel)
    {
        m_cancelRow = row;
        m_cancel = cancel;
    }

    // The counters only grow; neither Open nor Reset clears them, so a test compares them with
    // totals since construction or with a value it saved earlier.
    int m_opens = 0;
    int m_resets = 0;
    int m_closes = 0;
    int m_moves = 0;

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_TABLE; }
    unsigned int GetChildCount() const override { return 0; }
    // There are no children, so every index is refused.
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("KeyedRows"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("KeyedRows"); }
    void Open(Orvex::DSI::DSICursorType) override
    {
        ++m_opens;
        m_isOpen = true;
        m_position = BEFORE_FIRST;
    }
    void Close() override
    {
        ++m_closes;
        m_isOpen = false;
    }
    bool IsOpen() override { return m_isOpen; }
    void Reset() override
    {
        ++m_resets;
        m_position = BEFORE_FIRST;
    }
    std::uint16_t GetColumnCount() override { return 2; }
    std::size_t GetRowCount() override { return m_rows.size(); }
    bool IsOffsetSupported() override { return false; }
    // Column 1 is the payload and any other index reads as the key. The checked at() throws if the
    // child stands before the first row or past the last one.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override
    {
        const KeyedRow& row = m_rows.at(m_position);
        if (1 == column)
        {
            return ETTestSupport::WriteScriptedPiece(&row.m_payload, request);
        }
        // The NULL mark is set both ways, so a request reused after a NULL key does not stay NULL
        // for the next row. The buffer is written only when there is a key.
        request.GetSqlData()->SetNull(!row.m_key);
        if (row.m_key)
        {
            std::memcpy(request.GetSqlData()->GetBuffer(), &*row.m_key, sizeof(std::int32_t));
        }
        return false;
    }
    // A bookmark is the raw row index, so it keeps naming the same row when rows are appended at
    // the end, but not when rows are inserted or removed before it.
    unsigned short GetBookmarkSize() override { return sizeof(std::size_t); }
    void GetBookmark(unsigned char* out) override { std::memcpy(out, &m_position, sizeof(m_position)); }
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        std::memcpy(&m_position, bookmark, sizeof(m_position));
        // The position is taken over even when the bookmark lies past the rows; the result tells
        // the caller whether there is a row to read.
        return m_position < m_rows.size();
    }

protected:
    // Steps forward one row and reports whether a row is there. The move is counted before the
    // direction is checked, and the call that runs off the end counts too, so reading two rows to
    // the end takes three moves.
    bool DoMove(const ETMoveRequest& request) override
    {
        ++m_moves;
        if (Orvex::DSI::DIR_NEXT != request.m_direction)
        {
            SE_THROW_INVALID_OPR("DoMove", "KeyedRows");
        }
        // The first move after Open or Reset goes to index 0, and each later one to the next
        // index.
        m_position = (BEFORE_FIRST == m_position) ? 0 : m_position + 1;
        // The flag goes up as the row is reached, yet the move still returns true for it. The copy
        // must therefore notice the flag itself; it cannot mistake the cancel for the end of the
        // rows.
        if ((nullptr != m_cancel) && (m_position == m_cancelRow))
        {
            m_cancel->store(true);
        }
        return m_position < m_rows.size();
    }

private:
    // The largest size_t, which is never below the row count, so reading before the first move
    // fails in at().
    static constexpr std::size_t BEFORE_FIRST = static_cast<std::size_t>(-1);

    std::vector<KeyedRow> m_rows;
    std::size_t m_position = BEFORE_FIRST;
    bool m_isOpen = false;
    std::size_t m_cancelRow = 0;
    std::atomic<bool>* m_cancel = nullptr;
};

// Members are destroyed in reverse order, so the engine context goes before the memory manager and
// the statement objects it was given. A sort held as a local of a test is gone before all of them.
class ETSortTest : public ::testing::Test
{
protected:
    // The memory limit is small enough that a sort past the resident blocks must swap.
    explicit ETSortTest(unsigned int memoryLimit = 200000000)
        : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, memoryLimit, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    // Stores the collation on the connection as a 16-bit value. The collation test calls it before
    // MakeSort, which builds the engine context from the statement.
    void SetNullCollation(unsigned int nullCollation)
    {
        m_objects.m_connection.SetProperty(Orvex::DSI::DSIConnPropertyKey(89),
            Orvex::Support::AttributeData::MakeNewUInt16AttributeData(static_cast<std::uint16_t>(nullCollation)));
    }

    // A sort of the rows on their keys; the child stays the sort's, `child` shows it.
    std::unique_ptr<ETSort> MakeSort(std::vector<KeyedRow> rows, const std::vector<SESortSpec>& specs,
        KeyedRows** child = nullptr)
    {
        // The raw pointer is kept because ownership passes to the sort; a test may use the child
        // only while that sort lives.
        KeyedRows* input = new KeyedRows(std::move(rows));
        if (nullptr != child)
        {
            *child = input;
        }
        // Each call replaces the context and destroys the one handed to an earlier sort, so a test
        // should make only one sort this way.
        m_context.reset(new DSIExtDataEngineContext(&m_objects.m_statement));
        return std::unique_ptr<ETSort>(new ETSort(AutoPtr<ETRelationalExpr>(input),
            AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{SQL_INTEGER, 0}, {SQL_VARCHAR, 200}}).release()), specs,
            m_cancel, m_context.get()));
    }

    // Every row from the current position on, with next moves.
    static std::vector<KeyedRow> ReadRows(ETRelationalExpr& sort)
    {
        // The first Move happens before anything is read, so the row the sort already stands on is
        // left out: after three moves the result begins with the fourth row. Both requests are
        // reused for all rows.
        std::vector<KeyedRow> rows;
        auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
        auto payload = ETTestSupport::MakeRequest(SQL_VARCHAR);
        while (sort.Move(NEXT))
        {
            sort.RetrieveData(0, *key);
            sort.RetrieveData(1, *payload);
            // NULL is asked about before the value, so a NULL key becomes an empty OptInt and not
            // whatever the buffer holds.
            rows.push_back({key->GetSqlData()->IsNull() ? OptInt() : OptInt(ETTestSupport::HeldValue<std::int32_t>(*key)),
                ETTestSupport::Shown(*payload)});
        }
        return rows;
    }

    static std::vector<OptInt> Keys(const std::vector<KeyedRow>& rows)
    {
        std::vector<OptInt> keys;
        for (const KeyedRow& row : rows)
        {
            keys.push_back(row.m_key);
        }
        return keys;
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    StorageEnvironment m_env;
    std::unique_ptr<DSIExtDataEngineContext> m_context;
    // Given to the sort at construction and to the child through CancelAt, so both see the same
    // flag. It stays up until a test clears it.
    std::atomic<bool> m_cancel{false};
};

const OptInt NUL = std::nullopt;

// Marks each key with its place in the input: {3, NUL} gives (3, "row 0") and (NULL, "row 1").
std::vector<KeyedRow> Numbered(const std::vector<OptInt>& keys)
{
    std::vector<KeyedRow> rows;
    for (std::size_t index = 0; index < keys.size(); ++index)
    {
        rows.push_back({keys[index], "row " + std::to_string(index)});
    }
    return rows;
}

// The same fixture under a limit of 8388608 in place of the default 200000000, set in the
// constructor because the memory manager is created there.
class ETSortSwapTest : public ETSortTest
{
protected:
    ETSortSwapTest() : ETSortTest(8u << 20) {}
};

TEST_F(ETSortSwapTest, ASortPastTheResidentBlocksOrdersAsStableSortOnItsKeys)
{
    // About 24 MiB of rows, past 256 blocks of 64 KiB, under an 8 MiB memory limit; keys repeat
    // and some are NULL, which sort first under the connection's default collation.
    std::mt19937 random(4242);
    std::vector<KeyedRow> rows;
    for (std::size_t index = 0; index < 200000; ++index)
    {
        // One draw decides key, NULL and padding. A draw of 7 gives key -2493 and 107 letters of
        // padding; a draw divisible by 50 gives NULL. Other keys lie between -2500 and 2499, so
        // 200000 rows must repeat them many times. The leading index keeps each payload unique.
        const std::uint32_t draw = random();
        rows.push_back({(0 == draw % 50) ? NUL : OptInt(static_cast<std::int32_t>(draw % 5000) - 2500),
            std::to_string(index) + std::string(100 + draw % 20, 'p')});
    }
    std::vector<KeyedRow> expected = rows;
    std::stable_sort(expected.begin(), expected.end(),
        [](const KeyedRow& left, const KeyedRow& right) { return left.m_key < right.m_key; });

    std::unique_ptr<ETSort> sort = MakeSort(rows, {SESortSpec{0, true}});
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // Checked before any row is read: swapping has to happen during the copy and sort in Open,
    // otherwise the test would not exercise the path it is for.
    EXPECT_FALSE(m_env.SwapFiles().empty());
    EXPECT_EQ(rows.size(), sort->GetRowCount());
    std::vector<KeyedRow> sorted = ReadRows(*sort);
    ASSERT_EQ(expected.size(), sorted.size());
    // Only keys are compared in order, so rows that share a key may come out in any arrangement
    // here; their payloads are covered by the full comparison that follows.
    EXPECT_TRUE(Keys(expected) == Keys(sorted));
    // No row is lost, doubled or changed on its way through the swap files.
    std::sort(expected.begin(), expected.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(expected == sorted);
}

// One null collation with one sort direction, and the key order expected for the shared input of
// three numbers and two NULLs.
struct CollationCase
{
    const char* m_name;
    unsigned int m_nullCollation;
    bool m_ascending;
    std::vector<OptInt> m_expected;
};

class ETSortCollationTest : public ETSortTest, public ::testing::WithParamInterface<CollationCase>
{
};

TEST_P(ETSortCollationTest, NullsGoWhereTheConnectionsNullCollationSays)
{
    SetNullCollation(GetParam().m_nullCollation);
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({3, NUL, 1, 2, NUL}), {SESortSpec{0, GetParam().m_ascending}});
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(GetParam().m_expected, Keys(ReadRows(*sort)));
}

// HIGH and LOW treat NULL as a value above or below all others, so NULLs change ends with the
// direction: HIGH puts them last ascending and first descending. START and END fix the end
// whatever the direction.
INSTANTIATE_TEST_SUITE_P(Cases, ETSortCollationTest,
    ::testing::Values(CollationCase{"HighAscending", SQL_NC_HIGH, true, {1, 2, 3, NUL, NUL}},
        CollationCase{"HighDescending", SQL_NC_HIGH, false, {NUL, NUL, 3, 2, 1}},
        CollationCase{"LowAscending", SQL_NC_LOW, true, {NUL, NUL, 1, 2, 3}},
        CollationCase{"LowDescending", SQL_NC_LOW, false, {3, 2, 1, NUL, NUL}},
        CollationCase{"StartAscending", SQL_NC_START, true, {NUL, NUL, 1, 2, 3}},
        CollationCase{"StartDescending", SQL_NC_START, false, {NUL, NUL, 3, 2, 1}},
        CollationCase{"EndAscending", SQL_NC_END, true, {1, 2, 3, NUL, NUL}},
        CollationCase{"EndDescending", SQL_NC_END, false, {3, 2, 1, NUL, NUL}}),
    [](const ::testing::TestParamInfo<CollationCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETSortTest, TheFirstMoveLandsOnTheFirstSortedRowWhateverItAsks)
{
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({5, 1, 4, 2, 3}), {SESortSpec{0, true}});
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
    struct Case
    {
        const char* m_name;
        ETMoveRequest m_first;
    };
    // Last would land on key 5 if it were honoured, so finding key 1 in each case shows that the
    // request's direction and offset are ignored on a first move.
    const std::vector<Case> cases = {
        {"next", NEXT}, {"last", {Orvex::DSI::DIR_LAST, 0}}, {"absolute 3", {Orvex::DSI::DIR_ABSOLUTE, 3}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Reset makes the next move a first move again; without it the second and third cases
        // would be ordinary moves on the sorted table.
        sort->Reset();
        ASSERT_TRUE(sort->Move(c.m_first));
        sort->RetrieveData(0, *key);
        EXPECT_EQ(1, ETTestSupport::HeldValue<std::int32_t>(*key));
    }
    // Later moves are the table's, which refuses a negative row number.
    EXPECT_TRUE(sort->Move(ETMoveRequest{Orvex::DSI::DIR_LAST, 0}));
    sort->RetrieveData(0, *key);
    EXPECT_EQ(5, ETTestSupport::HeldValue<std::int32_t>(*key));
    EXPECT_EQ("TempTableTraverseDirNotSupported",
        SQLEngineTestSupport::ThrownKey([&] { sort->Move(ETMoveRequest{Orvex::DSI::DIR_ABSOLUTE, -1}); }));
}

TEST_F(ETSortTest, ABookmarkLeadsBackToItsSortedRowAndMovesGoOnFromThere)
{
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({50, 10, 40, 20, 30}), {SESortSpec{0, false}});
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_EQ(sizeof(std::uintptr_t), sort->GetBookmarkSize());
    // The caller supplies the buffer and must size it from GetBookmarkSize, since GetBookmark
    // receives only a pointer.
    std::vector<unsigned char> third(sort->GetBookmarkSize());
    for (int move = 0; move < 3; ++move)
    {
        ASSERT_TRUE(sort->Move(NEXT));
    }
    sort->GetBookmark(third.data());
    // Descending order is 50, 40, 30, 20, 10, so three moves stand on 30 and two rows remain.
    // Reading them also runs the sort off its end, from where the bookmark must still work.
    EXPECT_EQ((std::vector<OptInt>{20, 10}), Keys(ReadRows(*sort)));

    ASSERT_TRUE(sort->GotoBookmark(third.data()));
    auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
    sort->RetrieveData(0, *key);
    EXPECT_EQ(30, ETTestSupport::HeldValue<std::int32_t>(*key));
    EXPECT_EQ((std::vector<OptInt>{20, 10}), Keys(ReadRows(*sort)));
}

TEST_F(ETSortTest, ACorrelatedSortReadsItsChildAgainOnlyAfterAnOuterMove)
{
    KeyedRows* child = nullptr;
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({2, 1}), {SESortSpec{0, true}}, &child);
    // Declared after the sort, so it is destroyed first and never holds a listener pointer to a
    // sort that is gone. Two rows allow one outer move before the sort opens and one after.
    ETTestSupport::ETScriptedRelation outer("outer");
    outer.AddRow({"a"});
    outer.AddRow({"b"});
    outer.RegisterCacheInvalidationListener(sort.get());
    EXPECT_TRUE(sort->CachesSubtree());

    outer.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_TRUE(outer.Move(NEXT));
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ((std::vector<OptInt>{1, 2}), Keys(ReadRows(*sort)));
    // Saved as a baseline, so the later check needs no assumption about how many moves a copy
    // takes.
    const int movesOfOneCopy = child->m_moves;

    // The subtree would now give other rows, but without an outer move the sorted rows stand.
    child->Rows().push_back({0, "new"});
    sort->Reset();
    sort->Reset();
    EXPECT_EQ(0, child->m_resets);
    EXPECT_EQ(movesOfOneCopy, child->m_moves);
    EXPECT_EQ((std::vector<OptInt>{1, 2}), Keys(ReadRows(*sort)));

    ASSERT_TRUE(outer.Move(NEXT));
    sort->Reset();
    EXPECT_EQ(1, child->m_resets);
    // The row added earlier, with key 0, shows up only now, which proves that the child was read
    // again and the old rows were not kept.
    EXPECT_EQ((std::vector<OptInt>{0, 1, 2}), Keys(ReadRows(*sort)));
    // One outer move pays for one new copy: with no further move, this Reset keeps the rows and
    // the child is not reset a second time.
    sort->Reset();
    EXPECT_EQ(1, child->m_resets);
}

TEST_F(ETSortTest, ACancelDuringTheCopyRaisesKeepsNoRowsAndALaterCompleteRunWorks)
{
    KeyedRows* child = nullptr;
    std::vector<OptInt> keys;
    // Keys run from 100 down to 1, the reverse of the sorted order, so the expected result is
    // simply the input read backwards.
    for (std::int32_t key = 100; key > 0; --key)
    {
        keys.push_back(key);
    }
    std::unique_ptr<ETSort> sort = MakeSort(Numbered(keys), {SESortSpec{0, true}}, &child);
    // Index 40 is key 60; the child has already handed over 40 rows by then, so there is a real
    // partial copy to discard.
    child->CancelAt(40, &m_cancel);
    EXPECT_EQ("OperationCanceled", ThrownText([&] { sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY); }));
    EXPECT_EQ(0u, sort->GetRowCount());
    // The flag is still up, so a move raises as well instead of reporting an empty result.
    EXPECT_EQ("OperationCanceled", ThrownText([&] { sort->Move(NEXT); }));
    // The partial copy is not valid: a Reset, once the flag is cleared, copies again.
    m_cancel.store(false);
    // Without disarming, the next copy would raise the flag again at the same row.
    child->CancelAt(0, nullptr);
    sort->Reset();
    EXPECT_EQ(100u, sort->GetRowCount());
    std::vector<OptInt> ascending(keys.rbegin(), keys.rend());
    EXPECT_EQ(ascending, Keys(ReadRows(*sort)));

    // So does a new run after Close.
    sort->Close();
    EXPECT_EQ(0u, sort->GetRowCount());
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(ascending, Keys(ReadRows(*sort)));
    // The cancelled Open and the one after Close make two. The Reset between them copied the rows
    // again without opening the child anew.
    EXPECT_EQ(2, child->m_opens);
}

// Unlike a cancel in the very first run, a complete copy existed before. If its valid mark
// outlived Close, the Reset would keep the cut-off rows, so the second run must start out as not
// valid.
TEST_F(ETSortTest, ACancelledRunAfterACompleteOneIsNotTakenForValid)
{
    KeyedRows* child = nullptr;
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({3, 1, 2, 5, 4}), {SESortSpec{0, true}}, &child);
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    const std::vector<OptInt> ascending = {1, 2, 3, 4, 5};
    EXPECT_EQ(ascending, Keys(ReadRows(*sort)));
    sort->Close();

    // The second run is cut short; a Reset once the flag is cleared must copy again rather than
    // serve what the cut left.
    child->CancelAt(2, &m_cancel);
    // The child raises the flag on reaching its third row, after only two of the five have been
    // handed over.
    EXPECT_EQ("OperationCanceled", ThrownText([&] { sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY); }));
    m_cancel.store(false);
    child->CancelAt(0, nullptr);
    sort->Reset();
    EXPECT_EQ(ascending, Keys(ReadRows(*sort)));
}

TEST_F(ETSortTest, LongValuesPastTheRowsCapAreReadBackWholeFromTheSortedRowsSource)
{
    // Past the cap the sorted table keeps the child's bookmark and reads the value from there.
    InMemoryTestTable::Options options;
    // The sort returns to the source row for a long value, so the source has to offer bookmarks
    // and movement back to them.
    options.m_scrollable = true;
    options.m_hasBookmarks = true;
    SharedPtr<InMemoryTestTable> source(
        new InMemoryTestTable("t", {{"key", SQL_INTEGER}, {"text", SQL_LONGVARCHAR}}, options));
    // The lengths are 300, 70003, 5 and 257 bytes, mixing long values with a short one. The keys
    // 3, 1, 2, 0 make the sorted order differ from the input order.
    const std::vector<std::pair<std::int32_t, std::string>> rows = {
        {3, std::string(300, 'c')}, {1, std::string(70000, 'a') + "end"}, {2, "short"}, {0, std::string(257, 'z')}};
    for (const auto& row : rows)
    {
        const std::size_t number = source->AddRow();
        source->SetFixed<std::int32_t>(number, 0, row.first);
        source->SetBytes(number, 1, row.second);
    }
    m_context.reset(new DSIExtDataEngineContext(&m_objects.m_statement));
    ETSort sort(AutoPtr<ETRelationalExpr>(new ETTable(source, false)),
        AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{SQL_INTEGER, 0}, {SQL_LONGVARCHAR, 100000}}).release()),
        {SESortSpec{0, false}}, m_cancel, m_context.get());
    sort.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);

    auto text = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
    std::vector<std::string> read;
    while (sort.Move(NEXT))
    {
        // False means nothing is left to fetch, so each value, even the one of 70003 bytes,
        // arrives in a single piece.
        EXPECT_FALSE(sort.RetrieveData(1, *text));
        read.push_back(ETTestSupport::Shown(*text));
    }
    // Descending keys 3, 2, 1, 0 correspond to input rows 0, 2, 1 and 3.
    EXPECT_EQ((std::vector<std::string>{rows[0].second, rows[2].second, rows[1].second, rows[3].second}), read);

    // A piece from the middle of a long value comes from the same row.
    ASSERT_TRUE(sort.Move(ETMoveRequest{Orvex::DSI::DIR_ABSOLUTE, 2}));
    // Absolute row 2 counts from 0 and is the third sorted row, key 1. Its value has 70000 letters
    // a and then "end", so four bytes from offset 69998 are "aaen"; the last d is still to come,
    // hence the true result.
    text->SetOffset(69998);
    text->SetMaxSize(4);
    EXPECT_TRUE(sort.RetrieveData(1, *text));
    EXPECT_EQ("aaen", ETTestSupport::Shown(*text));
}

TEST_F(ETSortTest, LongValuesReadBackWholeInEveryRunOverTheSameTable)
{
    // The last row appended sorts first, so the table's slots hold other rows' bookmarks by the
    // time the next run fills them again.
    InMemoryTestTable::Options options;
    options.m_scrollable = true;
    options.m_hasBookmarks = true;
    SharedPtr<InMemoryTestTable> source(
        new InMemoryTestTable("t", {{"key", SQL_INTEGER}, {"text", SQL_LONGVARCHAR}}, options));
    const std::vector<std::pair<std::int32_t, std::string>> rows = {
        {1, std::string(400, 'a')}, {2, std::string(500, 'b')}, {3, std::string(600, 'c')}};
    for (const auto& row : rows)
    {
        const std::size_t number = source->AddRow();
        source->SetFixed<std::int32_t>(number, 0, row.first);
        source->SetBytes(number, 1, row.second);
    }
    m_context.reset(new DSIExtDataEngineContext(&m_objects.m_statement));
    ETSort sort(AutoPtr<ETRelationalExpr>(new ETTable(source, false)),
        AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{SQL_INTEGER, 0}, {SQL_LONGVARCHAR, 1000}}).release()),
        {SESortSpec{0, false}}, m_cancel, m_context.get());
    // Input order reversed, the same for both runs, since the sort is descending over ascending
    // keys.
    const std::vector<std::string> expected = {rows[2].second, rows[1].second, rows[0].second};
    auto text = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
    // Both runs use one sort object and one source. Close at the end of each pass makes the second
    // Open copy and sort again instead of reading the first run's rows.
    for (const char* run : {"first open", "reopened"})
    {
        SCOPED_TRACE(run);
        sort.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        std::vector<std::string> read;
        while (sort.Move(NEXT))
        {
            sort.RetrieveData(1, *text);
            read.push_back(ETTestSupport::Shown(*text));
        }
        EXPECT_EQ(expected, read);
        sort.Close();
    }
}

TEST_F(ETSortTest, AnEmptyChildSortsToNoRows)
{
    std::unique_ptr<ETSort> sort = MakeSort({}, {SESortSpec{0, true}});
    sort->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(0u, sort->GetRowCount());
    // A first move with no rows answers false; it does not raise.
    EXPECT_FALSE(sort->Move(NEXT));
}

TEST_F(ETSortTest, DescribesItsColumnsAndRefusesNone)
{
    // The sort is never opened here: columns, sort specs and the tree log must be available from
    // construction alone.
    std::unique_ptr<ETSort> sort = MakeSort(Numbered({1}), {SESortSpec{1, false}, SESortSpec{0, true}});
    EXPECT_EQ(2, sort->GetColumnCount());
    EXPECT_EQ(SQL_VARCHAR, sort->GetColumn(1)->GetMetadata()->GetSqlType());
    ASSERT_EQ(2u, sort->GetSortSpecs().size());
    // Specs keep the order they were given in, where the first is the leading sort key, so column
    // 1 comes before column 0.
    EXPECT_EQ(1, sort->GetSortSpecs()[0].m_column);
    EXPECT_FALSE(sort->GetSortSpecs()[0].m_isAscending);
    EXPECT_EQ("ETSort\n    KeyedRows", ETTreeLog::DumpToString(sort.get()).GetAsUTF8());

    // An empty column pointer is refused in the constructor, with ETSort named as the place. The
    // context passed here is the one MakeSort created above.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETSort", ETTestSupport::ThrownPlace([&] {
        ETSort orphan(AutoPtr<ETRelationalExpr>(new KeyedRows({})), AutoPtr<Orvex::DSI::IColumns>(),
            {SESortSpec{0, true}}, m_cancel, m_context.get());
    }));
}

} // namespace
