// GROUP BY and DISTINCT by sorted runs: the distinct move over inputs that step back one row as a
// sort does, and the aggregation operator over it (grouped) or straight over its input (ungrouped).

#include "ETScriptedPiece.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../AETree/AEValueTestNodes.h"
#include "../Materializer/SortTestHelpers.h"
#include "DSI/Metadata/MetadataTestSupport.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Aggregates/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMaxAggrFn.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETAggregation.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETRowListener.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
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
using ETTestSupport::ThrownText;
using OptText = std::optional<std::string>;

// One step forward, the move that the tests use to read an operator.
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 1};
const OptInt NUL = std::nullopt;

struct InputRow
{
    OptInt m_key;
    OptInt m_value;
    OptText m_text;
};

// Rows of (INTEGER key, INTEGER value, text) read forward that step back one row on a prior move,
// as the sort beneath a distinct move does. It can raise a cancel flag when it reaches a row, as a
// cancel from another thread would arrive.
class RunRows : public ETRelationalExpr
{
public:
    // The three column descriptions follow the order of InputRow's members; RetrieveData picks the
    // member by the same index.
    explicit RunRows(std::vector<InputRow> rows)
        : m_rows(std::move(rows)), m_columns(MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}, {SQL_LONGVARCHAR, 0}}))
    {
    }

    // Rows count from 0, so CancelAt(1, flag) raises the flag when the second row is reached. The
    // flag belongs to the caller, and until this is called nothing is raised.
    void CancelAt(std::size_t row, std::atomic<bool>* cancel)
    {
        m_cancelRow = row;
        m_cancel = cancel;
    }
    // The row the input stands on; the row count after the last.
    std::size_t Position() const { return m_position; }

    // Counts forward moves, including the one that finds the end: reading 3 rows to the end makes
    // 4. Steps back are counted separately, and Open and Reset leave the counters alone.
    int m_moves = 0;
    int m_priorMoves = 0;
    int m_resets = 0;

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    // Reports itself as a sort node, the kind of input it stands in for beneath a distinct move.
    ETNodeType GetNodeType() const override { return ET_NT_SORT; }
    unsigned int GetChildCount() const override { return 0; }
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("RunRows"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("RunRows"); }
    void Open(Orvex::DSI::DSICursorType) override
    {
        m_isOpen = true;
        m_position = BEFORE_FIRST;
    }
    void Close() override { m_isOpen = false; }
    bool IsOpen() override { return m_isOpen; }
    void Reset() override
    {
        ++m_resets;
        m_position = BEFORE_FIRST;
    }
    std::uint16_t GetColumnCount() override { return 3; }
    Orvex::DSI::IColumn* GetColumn(std::uint16_t column) override { return m_columns->GetColumn(column); }
    Orvex::DSI::IColumns* GetColumns() override { return m_columns.get(); }
    std::size_t GetRowCount() override { return m_rows.size(); }
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override
    {
        // at() throws when the input stands before the first row or past the last. An operator
        // that reads a key from an input that has ended therefore fails the test and does not get
        // stale data.
        const InputRow& row = m_rows.at(m_position);
        if (2 == column)
        {
            // The text goes out in pieces chosen by the request's offset and maximum size, and the
            // result says whether more remains. A null pointer stands for NULL, which keeps it
            // apart from an empty text.
            return ETTestSupport::WriteScriptedPiece(row.m_text ? &*row.m_text : nullptr, request);
        }
        const OptInt& value = (0 == column) ? row.m_key : row.m_value;
        // Written for both outcomes, so a holder used again for the next row does not keep the
        // NULL flag of the previous one.
        request.GetSqlData()->SetNull(!value);
        if (value)
        {
            // For NULL the buffer keeps its former bytes, so callers must ask IsNull() before they
            // read the value.
            std::memcpy(request.GetSqlData()->GetBuffer(), &*value, sizeof(std::int32_t));
        }
        return false;
    }
    unsigned short GetBookmarkSize() override { return sizeof(std::size_t); }
    // A bookmark is the bare position, copied byte by byte because the caller's buffer need not be
    // aligned for it.
    void GetBookmark(unsigned char* out) override { std::memcpy(out, &m_position, sizeof(m_position)); }
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        std::memcpy(&m_position, bookmark, sizeof(m_position));
        // False for a bookmark taken past the end as well as before the first row, since
        // BEFORE_FIRST is larger than any row count.
        return m_position < m_rows.size();
    }

protected:
    bool DoMove(const ETMoveRequest& request) override
    {
        if (Orvex::DSI::DIR_PRIOR == request.m_direction)
        {
            ++m_priorMoves;
            // From past the end this lands on the last row: with 4 rows, position 4 becomes 3.
            // From row 0 it goes to before the first row and returns false, and there it stays on
            // further steps back, as subtracting again would leave the marker value.
            m_position = ((BEFORE_FIRST == m_position) || (0 == m_position)) ? BEFORE_FIRST : m_position - 1;
            return BEFORE_FIRST != m_position;
        }
        if (Orvex::DSI::DIR_NEXT != request.m_direction)
        {
            // Just the two directions a distinct move needs are served; a request for another one
            // raises an error here.
            SE_THROW_INVALID_OPR("DoMove", "RunRows");
        }
        ++m_moves;
        // The minimum holds the position at the row count however often the input is moved past
        // its end. With no rows the first move gives position 0, which equals the row count, so it
        // reports the end at once.
        m_position = (BEFORE_FIRST == m_position) ? 0 : std::min(m_position + 1, m_rows.size());
        // The flag goes up during the move, and the move still returns its normal result. The
        // reader can notice the cancel only when it next looks at the flag.
        if ((nullptr != m_cancel) && (m_position == m_cancelRow))
        {
            m_cancel->store(true);
        }
        return m_position < m_rows.size();
    }

private:
    // The largest std::size_t, so the test "position < row count" is false for it without a
    // special case.
    static constexpr std::size_t BEFORE_FIRST = static_cast<std::size_t>(-1);

    std::vector<InputRow> m_rows;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    std::size_t m_position = BEFORE_FIRST;
    bool m_isOpen = false;
    std::size_t m_cancelRow = 0;
    std::atomic<bool>* m_cancel = nullptr;
};

// Notes the input's position at every row it is told of.
class PositionListener : public ETRowListener
{
public:
    explicit PositionListener(const RunRows* rows) : m_rows(rows) {}

    // Reads the position at the moment of the call, so the list shows both how many rows were
    // announced and where the input stood for each.
    void OnNewRow() override { m_positions.push_back(m_rows->Position()); }

    // Not owned: the rows belong to the move being tested, which must still exist whenever the
    // listener is called.
    const RunRows* m_rows;
    std::vector<std::size_t> m_positions;
};

// Row n gets the value 10 * n and the text "r" followed by n, so row 2 carries 20 and "r2". The
// values rise with the index, so the MAX of a run names its last row.
std::vector<InputRow> KeyedRows(const std::vector<OptInt>& keys)
{
    std::vector<InputRow> rows;
    for (std::size_t index = 0; index < keys.size(); ++index)
    {
        rows.push_back({keys[index], OptInt(static_cast<std::int32_t>(10 * index)), "r" + std::to_string(index)});
    }
    return rows;
}

std::string Text(const OptInt& value)
{
    return value ? std::to_string(*value) : std::string("NULL");
}

class ETGroupingTest : public ::testing::Test
{
protected:
    ETGroupingTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
        m_context.reset(new DSIExtDataEngineContext(&m_objects.m_statement));
        // Supplies the INTEGER description for the MAX aggregate. The fixture keeps it, so it is
        // still there while a test uses the aggregation.
        m_types = MakeColumns({{SQL_INTEGER, 0}});
    }

    // A distinct move over the rows with one key: column 0 (INTEGER) or column 2 (long text).
    std::unique_ptr<ETDistinctMove> MakeDistinctMove(std::vector<InputRow> rows, unsigned short keyColumn = 0)
    {
        // The move takes ownership below; m_rows remains as a plain pointer for looking at
        // positions and counters, and it is valid only as long as the move lives.
        m_rows = new RunRows(std::move(rows));
        // The key's description has to match the type of the chosen column, because column 2 is
        // long text and column 0 an INTEGER.
        const short keyType = (2 == keyColumn) ? SQL_LONGVARCHAR : SQL_INTEGER;
        return std::unique_ptr<ETDistinctMove>(new ETDistinctMove(AutoPtr<ETRelationalExpr>(m_rows),
            AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{keyType, 0}}).release()), {keyColumn}, m_context.get()));
    }

    // Output columns: the input's column 0 or 2 (the grouping column), COUNT(*), MAX(value).
    std::unique_ptr<ETAggregation> MakeAggregation(
        AutoPtr<ETRelationalExpr> input, bool grouped, unsigned short groupingColumn = 0)
    {
        // Taken before the input is moved into the aggregation further down. The column references
        // need the address of their source, and the AutoPtr can no longer supply it after that.
        ETRelationalExpr* source = input.Get();
        AutoPtr<ETValueList> list(new ETValueList());
        list->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(source, groupingColumn, false)));
        list->AddNode(SharedPtr<ETValueExpr>(new ETCountStarAggrFn()));
        list->AddNode(SharedPtr<ETValueExpr>(new ETMaxAggrFn<std::int32_t>(
            SharedPtr<ETValueExpr>(new ETColumnRef(source, 1, false)), m_types->GetColumn(0)->GetMetadata())));
        // The aggregation gets a plain pointer to this list, so the fixture keeps it alive. The
        // next call replaces it, so use one aggregation at a time.
        m_algebraicList = AutoPtr<AEValueList>(new AEValueList());
        // One algebraic value for each of the three output columns added above; keep both lists
        // the same length when adding a column.
        for (int column = 0; column < 3; ++column)
        {
            m_algebraicList->AddNode(AETestNodes::MakeValue());
        }
        return std::unique_ptr<ETAggregation>(
            new ETAggregation(std::move(input), std::move(list), m_algebraicList.Get(), m_cancel, grouped));
    }

    // A grouped aggregation over a distinct move on the key column, as the materializer builds it.
    std::unique_ptr<ETAggregation> MakeGrouping(std::vector<InputRow> rows, unsigned short keyColumn = 0)
    {
        std::unique_ptr<ETDistinctMove> move = MakeDistinctMove(std::move(rows), keyColumn);
        // The pointer is kept because ownership passes to the aggregation first, while the
        // listener can be attached only once the aggregation exists.
        ETDistinctMove* distinct = move.get();
        std::unique_ptr<ETAggregation> aggregation =
            MakeAggregation(AutoPtr<ETRelationalExpr>(move.release()), true, keyColumn);
        // The distinct move announces each input row to this listener, and that is how the
        // aggregates come to see the rows within a run. Without the link they would learn nothing
        // of the rows that the move consumes.
        distinct->SetRowListener(aggregation->GetRowListener());
        return aggregation;
    }

    // Each output row as "key count max".
    std::vector<std::string> ReadAggregates(ETRelationalExpr& aggregation)
    {
        std::vector<std::string> out;
        // The holder types follow the columns: COUNT is read as a 64-bit value, key and MAX as
        // 32-bit ones. HeldValue below must be asked for the same width.
        auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
        auto count = ETTestSupport::MakeRequest(SQL_BIGINT);
        auto max = ETTestSupport::MakeRequest(SQL_INTEGER);
        while (aggregation.Move(NEXT))
        {
            for (auto* request : {key.get(), count.get(), max.get()})
            {
                // The three holders serve every row, so the flags are cleared first. A NULL key in
                // one group must not make the key of the next look NULL.
                request->GetSqlData()->SetNull(false);
            }
            aggregation.RetrieveData(0, *key);
            aggregation.RetrieveData(1, *count);
            aggregation.RetrieveData(2, *max);
            out.push_back((key->GetSqlData()->IsNull() ? std::string("NULL")
                                                       : std::to_string(ETTestSupport::HeldValue<std::int32_t>(*key))) +
                " " + std::to_string(ETTestSupport::HeldValue<std::int64_t>(*count)) + " " +
                (max->GetSqlData()->IsNull() ? std::string("NULL")
                                             : std::to_string(ETTestSupport::HeldValue<std::int32_t>(*max))));
        }
        return out;
    }

    // Declared before the context that is made from its statement, so that it is destroyed after
    // the context.
    Orvex::DSI::Test::CatalogObjects m_objects;
    StorageEnvironment m_env;
    std::unique_ptr<DSIExtDataEngineContext> m_context;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_types;
    AutoPtr<AEValueList> m_algebraicList;
    std::atomic<bool> m_cancel{false};
    // Owned by the node built last.
    RunRows* m_rows = nullptr;
};

TEST_F(ETGroupingTest, TheDistinctMoveDeliversOneRowPerRunOfEqualKeys)
{
    struct Case
    {
        const char* m_name;
        std::vector<OptInt> m_keys;
        // Per run: its key, its length and the text of the run's last row, which the input stands
        // on; after the last run the input has ended.
        std::vector<std::string> m_runs;
    };
    // Take keys NULL, NULL, 1, 1, 2, 3. The first move reads rows 0 and 1, meets key 1 in row 2
    // and steps back, so the input stands on "r1". The last run, key 3, is closed by the end of
    // the input, where there is no row to read, hence "ended".
    const std::vector<Case> cases = {
        {"no rows", {}, {}},
        {"one row", {7}, {"7 1 ended"}},
        {"NULLs form one run", {NUL, NUL, 1, 1, 2, 3}, {"NULL 2 r1", "1 2 r3", "2 1 r4", "3 1 ended"}},
        {"all keys equal", {5, 5, 5}, {"5 3 ended"}},
        {"all keys distinct", {1, 2, 3}, {"1 1 r0", "2 1 r1", "3 1 ended"}},
        {"a NULL run last", {-4, NUL, NUL}, {"-4 1 r0", "NULL 2 ended"}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ETDistinctMove> move = MakeDistinctMove(KeyedRows(c.m_keys));
        // Made after the move, since MakeDistinctMove is what sets m_rows.
        PositionListener listener(m_rows);
        move->SetRowListener(&listener);
        move->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
        auto text = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
        std::vector<std::string> runs;
        std::size_t told = 0;
        while (move->Move(NEXT))
        {
            key->GetSqlData()->SetNull(false);
            // The key must come from the move's own copy: for the last run the input has already
            // ended, and reading the key there would throw.
            move->RetrieveData(0, *key);
            const bool hasEnded = m_rows->Position() == m_rows->GetRowCount();
            if (!hasEnded)
            {
                // Column 2 is no key here, so it shows the row on which the input stands. It is
                // skipped after the end, where that row does not exist.
                move->RetrieveData(2, *text);
            }
            const OptInt keyValue =
                key->GetSqlData()->IsNull() ? NUL : OptInt(ETTestSupport::HeldValue<std::int32_t>(*key));
            // The run's length is the number of announcements since the previous run: with 2 told
            // after the first run and 4 after the second, the second has 4 - 2 = 2 rows.
            runs.push_back(Text(keyValue) + " " + std::to_string(listener.m_positions.size() - told) + " " +
                (hasEnded ? std::string("ended") : ETTestSupport::Shown(*text)));
            told = listener.m_positions.size();
        }
        EXPECT_EQ(c.m_runs, runs) << c.m_name;
        // Every row was told of once, while the input stood on it.
        std::vector<std::size_t> expected;
        // Builds 0, 1, 2 and so on up to the last row. A row announced during the look ahead and
        // again when it is read for its own run would appear twice in the listener's list.
        for (std::size_t row = 0; row < c.m_keys.size(); ++row)
        {
            expected.push_back(row);
        }
        EXPECT_EQ(expected, listener.m_positions) << c.m_name;
        // Once the input has ended, further moves leave it alone.
        const int moves = m_rows->m_moves;
        // The move has to remember that its input ended. Stepping the input again would raise
        // m_moves and could restart some inputs.
        EXPECT_FALSE(move->Move(NEXT)) << c.m_name;
        EXPECT_EQ(moves, m_rows->m_moves) << c.m_name;
    }
}

TEST_F(ETGroupingTest, ResetReadsTheRunsAgainFromTheFirstRow)
{
    std::unique_ptr<ETDistinctMove> move = MakeDistinctMove(KeyedRows({1, 1, 2}));
    move->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // Reads to the end on purpose, so that Reset must also undo the remembered end and the key
    // kept from the last run.
    while (move->Move(NEXT))
    {
    }
    move->Reset();
    auto key = ETTestSupport::MakeRequest(SQL_INTEGER);
    std::vector<std::int32_t> keys;
    while (move->Move(NEXT))
    {
        move->RetrieveData(0, *key);
        keys.push_back(ETTestSupport::HeldValue<std::int32_t>(*key));
    }
    EXPECT_EQ(std::vector<std::int32_t>({1, 2}), keys);
    // Reset reaches the input exactly once. Open does not count here, as RunRows raises this
    // counter in Reset alone.
    EXPECT_EQ(1, m_rows->m_resets);
}

TEST_F(ETGroupingTest, LongKeysAreComparedAndDeliveredWhole)
{
    // Keys past the row store's slot of 256 bytes that share their first 300 bytes: they differ
    // only in their last byte, and the last run's key is read after the input has ended.
    const std::string prefix(300, 'k');
    const std::string first = prefix + "x";
    const std::string second = prefix + "y";
    // Two rows of the first key and three of the second. A comparison of the shared beginning
    // alone would make a single run of five.
    std::unique_ptr<ETDistinctMove> move = MakeDistinctMove(
        {{NUL, 1, first}, {NUL, 2, first}, {NUL, 3, second}, {NUL, 4, second}, {NUL, 5, second}}, 2);
    PositionListener listener(m_rows);
    move->SetRowListener(&listener);
    move->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::vector<std::string> keys;
    std::vector<std::size_t> lengths;
    std::size_t told = 0;
    while (move->Move(NEXT))
    {
        auto whole = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
        move->RetrieveData(2, *whole);
        keys.push_back(ETTestSupport::Shown(*whole));
        lengths.push_back(listener.m_positions.size() - told);
        told = listener.m_positions.size();
        // Pieces of 100 bytes make up the same value.
        std::string pieces;
        // The key has 301 bytes, so pieces of 100 come from offsets 0, 100, 200 and 300, the last
        // one holding a single byte. The first three calls report that more follows and the fourth
        // ends the loop.
        auto piece = ETTestSupport::MakeRequest(SQL_LONGVARCHAR, 0, 100);
        bool more = true;
        while (more)
        {
            more = move->RetrieveData(2, *piece);
            pieces += ETTestSupport::Shown(*piece);
            // The offset is the caller's to advance; the next call reads from wherever it points,
            // so without this step the first piece would come again.
            piece->SetOffset(piece->GetOffset() + 100);
        }
        EXPECT_EQ(keys.back(), pieces);
    }
    EXPECT_EQ(std::vector<std::string>({first, second}), keys);
    EXPECT_EQ(std::vector<std::size_t>({2, 3}), lengths);
    // The input is past its last row after the loop, so the final key, whole and in pieces, was
    // delivered without a row to read it from.
    EXPECT_EQ(m_rows->GetRowCount(), m_rows->Position());
}

TEST_F(ETGroupingTest, AKeyThatFillsItsSlotDiffersFromALongerOneSharingIt)
{
    // The row store keeps 256 bytes of a long key: a value of exactly that size fits, one byte more
    // is cut to the same bytes. Adjacent rows of each pair must be compared on their whole values.
    const std::string filling(256, 'f');
    const std::string longer = filling + "+";
    struct Case
    {
        const char* m_name;
        std::vector<std::string> m_keys;
        std::vector<std::size_t> m_runLengths;
    };
    // The pairs come in both orders because either the kept key or the new row's key may be the
    // one that was cut. In the third case the runs are row 0, rows 1 and 2, and row 3: equal keys
    // join only when they are adjacent.
    const std::vector<Case> cases = {
        {"the fitting one first", {filling, longer}, {1, 1}},
        {"the longer one first", {longer, filling}, {1, 1}},
        {"fitting, longer, fitting", {filling, longer, longer, filling}, {1, 2, 1}},
        {"equal fitting ones", {filling, filling}, {2}},
        {"equal longer ones", {longer, longer, longer}, {3}},
    };
    for (const Case& c : cases)
    {
        std::vector<InputRow> rows;
        for (const std::string& key : c.m_keys)
        {
            rows.push_back({NUL, 1, key});
        }
        std::unique_ptr<ETDistinctMove> move = MakeDistinctMove(rows, 2);
        PositionListener listener(m_rows);
        move->SetRowListener(&listener);
        move->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        std::vector<std::size_t> lengths;
        std::vector<std::string> keys;
        std::size_t told = 0;
        while (move->Move(NEXT))
        {
            auto whole = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
            move->RetrieveData(2, *whole);
            keys.push_back(ETTestSupport::Shown(*whole));
            lengths.push_back(listener.m_positions.size() - told);
            told = listener.m_positions.size();
        }
        EXPECT_EQ(c.m_runLengths, lengths) << c.m_name;
        // Each run's key is its own rows' value, whole.
        std::vector<std::string> expected;
        // Walks from the first row of one run to the first row of the next. Lengths 1, 2, 1 visit
        // rows 0, 1 and 3, giving the short key, the longer one and the short one again.
        std::size_t row = 0;
        for (const std::size_t length : c.m_runLengths)
        {
            expected.push_back(c.m_keys[row]);
            row += length;
        }
        EXPECT_EQ(expected, keys) << c.m_name;
    }
}

TEST_F(ETGroupingTest, KeyDescriptionsMustNameEveryKey)
{
    struct Case
    {
        const char* m_name;
        bool m_hasDescriptions;
        std::vector<unsigned short> m_keyColumns;
    };
    const std::vector<Case> cases = {
        {"no descriptions", false, {0}},
        {"no key", true, {}},
        {"fewer descriptions than keys", true, {0, 1}},
    };
    for (const Case& c : cases)
    {
        // Stays empty for the first case, which passes no descriptions at all. It is made anew for
        // every case because the constructor call below moves it away.
        AutoPtr<Orvex::DSI::IColumns> descriptions;
        if (c.m_hasDescriptions)
        {
            // With no key the description list is empty too, so the counts agree and the missing
            // key itself must be refused. With keys {0, 1} there is a single description, one
            // short.
            descriptions = AutoPtr<Orvex::DSI::IColumns>(
                MakeColumns(c.m_keyColumns.empty() ? std::vector<Orvex::DSI::Test::ColumnSpec>()
                                                   : std::vector<Orvex::DSI::Test::ColumnSpec>{{SQL_INTEGER, 0}})
                    .release());
        }
        // All three cases must end in the same error, raised by the constructor before any row is
        // read.
        EXPECT_EQ("InvalidArgument|ETree/Relational/ETDistinctMove|50", ThrownText([&] {
            ETDistinctMove move(AutoPtr<ETRelationalExpr>(new RunRows({})), std::move(descriptions), c.m_keyColumns,
                m_context.get());
        })) << c.m_name;
    }
}

TEST_F(ETGroupingTest, GroupedAggregationGivesOneRowPerGroup)
{
    // Keys NULL, NULL, 1, 1, 2, 3 with values 0, 10, 20 ... : four groups, the NULL keys in one.
    std::unique_ptr<ETAggregation> aggregation = MakeGrouping(KeyedRows({NUL, NUL, 1, 1, 2, 3}));
    aggregation->Open(static_cast<Orvex::DSI::DSICursorType>(3));
    // The MAX column shows that the aggregates start afresh for each group and take in all its
    // rows: key 1 covers rows 2 and 3 with values 20 and 30, so its line is "1 2 30".
    EXPECT_EQ(std::vector<std::string>({"NULL 2 10", "1 2 30", "2 1 40", "3 1 50"}), ReadAggregates(*aggregation));
    EXPECT_FALSE(aggregation->Move(NEXT));

    // After Reset the groups come again, their aggregates started afresh.
    aggregation->Reset();
    EXPECT_EQ(std::vector<std::string>({"NULL 2 10", "1 2 30", "2 1 40", "3 1 50"}), ReadAggregates(*aggregation));
}

TEST_F(ETGroupingTest, GroupingOverASortOfUnorderedRows)
{
    // The materializer's chain: the input sorted on the grouping column, the runs of the sort, the
    // aggregation over them; the distinct move steps the sort back one row after each run.
    m_rows = new RunRows(KeyedRows({3, NUL, 1, 2, 1, NUL}));
    // Sorts on column 0 in ascending order, and the expected groups show NULL keys coming first.
    // All three columns are described, since the aggregation still reads the value column through
    // the sort.
    AutoPtr<ETRelationalExpr> sort(new ETSort(AutoPtr<ETRelationalExpr>(m_rows),
        AutoPtr<Orvex::DSI::IColumns>(
            MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}, {SQL_LONGVARCHAR, 0}}).release()),
        {SESortSpec{0, true}}, m_cancel, m_context.get()));
    std::unique_ptr<ETDistinctMove> move(new ETDistinctMove(std::move(sort),
        AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{SQL_INTEGER, 0}}).release()), {0}, m_context.get()));
    ETDistinctMove* distinct = move.get();
    std::unique_ptr<ETAggregation> aggregation = MakeAggregation(AutoPtr<ETRelationalExpr>(move.release()), true);
    distinct->SetRowListener(aggregation->GetRowListener());
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The input gives key 3 the value 0, NULL 10 and 50, key 1 20 and 40, and key 2 30. Sorting
    // brings equal keys together, so NULL has 2 rows with MAX 50 and key 1 has 2 rows with MAX 40.
    EXPECT_EQ(std::vector<std::string>({"NULL 2 50", "1 2 40", "2 1 30", "3 1 0"}), ReadAggregates(*aggregation));
}

TEST_F(ETGroupingTest, GroupingOverASortReadsTheGroupsAgainAfterResetAndAfterReopening)
{
    m_rows = new RunRows(KeyedRows({2, NUL, 1, 2, 1, 2}));
    AutoPtr<ETRelationalExpr> sort(new ETSort(AutoPtr<ETRelationalExpr>(m_rows),
        AutoPtr<Orvex::DSI::IColumns>(
            MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}, {SQL_LONGVARCHAR, 0}}).release()),
        {SESortSpec{0, true}}, m_cancel, m_context.get()));
    std::unique_ptr<ETDistinctMove> move(new ETDistinctMove(std::move(sort),
        AutoPtr<Orvex::DSI::IColumns>(MakeColumns({{SQL_INTEGER, 0}}).release()), {0}, m_context.get()));
    ETDistinctMove* distinct = move.get();
    std::unique_ptr<ETAggregation> aggregation = MakeAggregation(AutoPtr<ETRelationalExpr>(move.release()), true);
    distinct->SetRowListener(aggregation->GetRowListener());
    // Values by key: NULL has 10, key 1 has 20 and 40, key 2 has 0, 30 and 50. These lines are
    // expected from each of the three full reads.
    const std::vector<std::string> groups = {"NULL 1 10", "1 2 40", "2 3 50"};
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(groups, ReadAggregates(*aggregation));

    // Reset part way through a read, then read everything.
    aggregation->Reset();
    // After one group the distinct move has looked ahead into the next run and stepped the sort
    // back. The Reset that follows must drop that half-read state in all the operators, or the
    // first group would be missing or miscounted.
    ASSERT_TRUE(aggregation->Move(NEXT));
    aggregation->Reset();
    EXPECT_EQ(groups, ReadAggregates(*aggregation)) << "after Reset";

    // Closing after a complete read and opening again has to behave like a first Open, with
    // neither the remembered end nor old aggregate values left over.
    aggregation->Close();
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(groups, ReadAggregates(*aggregation)) << "after Close and Open";
}

TEST_F(ETGroupingTest, UngroupedAggregationGivesExactlyOneRow)
{
    struct Case
    {
        const char* m_name;
        std::vector<InputRow> m_rows;
        std::string m_row;
    };
    const std::vector<Case> cases = {
        {"no rows: COUNT 0, MAX NULL", {}, "NULL 0 NULL"},
        {"only NULL values", {{NUL, NUL, OptText()}, {NUL, NUL, OptText()}}, "NULL 2 NULL"},
        {"values", {{NUL, 4, OptText()}, {NUL, -9, OptText()}, {NUL, 12, OptText()}}, "NULL 3 12"},
    };
    for (const Case& c : cases)
    {
        RunRows* rows = new RunRows(c.m_rows);
        // Column 1 merely fills the place of the grouping column, as there is no grouping; the
        // test does not read that output column.
        std::unique_ptr<ETAggregation> aggregation = MakeAggregation(AutoPtr<ETRelationalExpr>(rows), false, 1);
        aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        auto count = ETTestSupport::MakeRequest(SQL_BIGINT);
        auto max = ETTestSupport::MakeRequest(SQL_INTEGER);
        // The second pass runs after a Reset. Aggregates that were not cleared would double the
        // count, so three rows would show 6.
        for (int pass = 0; pass < 2; ++pass)
        {
            // True even without input rows: an ungrouped aggregation still delivers its row, with
            // COUNT 0 and MAX NULL.
            ASSERT_TRUE(aggregation->Move(NEXT)) << c.m_name;
            count->GetSqlData()->SetNull(false);
            max->GetSqlData()->SetNull(false);
            aggregation->RetrieveData(1, *count);
            aggregation->RetrieveData(2, *max);
            // The leading "NULL " is fixed text that keeps the layout used by the grouped tests;
            // it does not come from the aggregation.
            const std::string row = "NULL " + std::to_string(ETTestSupport::HeldValue<std::int64_t>(*count)) + " " +
                (max->GetSqlData()->IsNull() ? std::string("NULL")
                                             : std::to_string(ETTestSupport::HeldValue<std::int32_t>(*max)));
            EXPECT_EQ(c.m_row, row) << c.m_name << ", pass " << pass;
            EXPECT_FALSE(aggregation->Move(NEXT)) << c.m_name;
            // Reset delivers the row again, from the aggregates' reset state.
            aggregation->Reset();
        }
    }
}

TEST_F(ETGroupingTest, GroupedAggregationOverNoRowsGivesNoRow)
{
    // With grouping, no rows means no groups, so the first move already reports the end. The
    // ungrouped form differs in giving one row for the same input.
    std::unique_ptr<ETAggregation> aggregation = MakeGrouping({});
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_FALSE(aggregation->Move(NEXT));
}

TEST_F(ETGroupingTest, TheLastGroupsLongKeyComesWhole)
{
    const std::string first = std::string(300, 'g') + "1";
    const std::string last = std::string(300, 'g') + "2";
    // Both keys have 301 bytes and differ in the last one. The first group has one row and the
    // last has two; the last is closed by the end of the input, so its key has to come from the
    // copy that the distinct move keeps.
    std::unique_ptr<ETAggregation> aggregation =
        MakeGrouping({{NUL, 1, first}, {NUL, 2, last}, {NUL, 3, last}}, 2);
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::vector<std::string> groups;
    while (aggregation->Move(NEXT))
    {
        auto key = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
        auto count = ETTestSupport::MakeRequest(SQL_BIGINT);
        aggregation->RetrieveData(0, *key);
        aggregation->RetrieveData(1, *count);
        groups.push_back(ETTestSupport::Shown(*key) + " " +
            std::to_string(ETTestSupport::HeldValue<std::int64_t>(*count)));
    }
    EXPECT_EQ(std::vector<std::string>({first + " 1", last + " 2"}), groups);
}

TEST_F(ETGroupingTest, ACancelIsRaisedBeforeTheInputMoves)
{
    // Both shapes are tried because they read differently: the grouped one moves a distinct move,
    // the ungrouped one moves the rows directly.
    for (const bool grouped : {true, false})
    {
        std::unique_ptr<ETAggregation> aggregation;
        if (grouped)
        {
            // This path sets m_rows as well, so the counter checked below belongs to the input
            // just built.
            aggregation = MakeGrouping(KeyedRows({1, 2}));
        }
        else
        {
            m_rows = new RunRows(KeyedRows({1, 2}));
            aggregation = MakeAggregation(AutoPtr<ETRelationalExpr>(m_rows), false);
        }
        aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        // Raised after Open and before the first move. The aggregation must look at the flag
        // before it touches its input, so the input's move counter stays at 0.
        m_cancel.store(true);
        EXPECT_EQ("OperationCanceled", ThrownText([&] { aggregation->Move(NEXT); })) << grouped;
        EXPECT_EQ(0, m_rows->m_moves) << grouped;
        // The flag belongs to the fixture and is shared by the next pass, whose aggregation should
        // start without a pending cancel.
        m_cancel.store(false);
    }
}

TEST_F(ETGroupingTest, AnUngroupedAggregationSeesACancelBetweenRows)
{
    m_rows = new RunRows(KeyedRows({1, 2, 3, 4}));
    // The flag goes up as the second row is reached, in the middle of the single Move that reads
    // all the input of an ungrouped aggregation.
    m_rows->CancelAt(1, &m_cancel);
    std::unique_ptr<ETAggregation> aggregation = MakeAggregation(AutoPtr<ETRelationalExpr>(m_rows), false);
    aggregation->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ("OperationCanceled", ThrownText([&] { aggregation->Move(NEXT); }));
    // Rows 0 and 1 were reached, and the flag was seen before a third move. Reading all four rows
    // and finding the end would have taken five moves.
    EXPECT_EQ(2, m_rows->m_moves);
}

TEST_F(ETGroupingTest, InternalErrorsNameTheirPlace)
{
    std::unique_ptr<ETAggregation> aggregation = MakeGrouping(KeyedRows({1}));
    // Columns count from 0, so the column count itself is the first index out of range.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETAggregation|96",
        ThrownText([&] { aggregation->GetColumn(aggregation->GetColumnCount()); }));
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETAggregation|70", ThrownText([&] {
        // The constructor is given a value list without nodes and no algebraic list; the error has
        // to come from the constructor itself, since no other method is called.
        ETAggregation(AutoPtr<ETRelationalExpr>(new RunRows({})), AutoPtr<ETValueList>(new ETValueList()), nullptr,
            m_cancel, false);
    }));
}

TEST_F(ETGroupingTest, AGroupingTreeIsLogged)
{
    std::unique_ptr<ETAggregation> aggregation = MakeGrouping(KeyedRows({1}));
    // Children are indented by four spaces a level, the input before the value list. The column
    // references name ETDistinctMove and not RunRows, because MakeAggregation points them at the
    // aggregation's direct input. MAX has its argument as a child, while COUNT(*) has none.
    EXPECT_EQ("ETAggregation\n"
              "    ETDistinctMove\n"
              "        RunRows\n"
              "    ETValueList\n"
              "        ETColumnRef: ETDistinctMove - column #0\n"
              "        ETCountStarAggrFn\n"
              "        ETMaxAggrFn\n"
              "            ETColumnRef: ETDistinctMove - column #1",
        ETTreeLog::DumpToString(aggregation.get()).GetAsUTF8());
}

} // namespace
