// The temporary index: B+ tree inserts and seeks at 10^6 integer keys (random, sorted and
// duplicate-heavy) against std::multimap over the same keys in the same run, and an indexed
// inner join against the nested-loop inner join at 10^4 x 10^4 rows on an equality condition.

#include "SQLEngine/ETree/InMemoryTestTable.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Materializer/ETBPlusTreeIndex.h"
#include "SQLEngine/Materializer/ETIndexComparator.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/OrvexSettingReader.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace SE = Orvex::SQLEngine;
using ETTestSupport::InMemoryTestTable;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

namespace {

// Number of keys in each index. The insert benchmarks also use it as their item count per
// iteration.
constexpr std::size_t KEYS = 1000000;
// Rows on each side of a join. The nested loop therefore has up to 10^8 pairs to test.
constexpr std::size_t JOIN_ROWS = 10000;

// These values travel as benchmark arguments and come back through state.range(0) into MakeKeys,
// which treats anything other than the first two as the duplicate case.
enum KeyKind
{
    RANDOM_KEYS = 0,
    SORTED_KEYS = 1,
    DUPLICATE_KEYS = 2
};

std::vector<std::int32_t> MakeKeys(int kind)
{
    // The fixed seed gives the tree and the multimap identical key sequences, so their times can
    // be compared.
    std::mt19937 random(42);
    std::vector<std::int32_t> keys(KEYS);
    for (std::size_t i = 0; i < KEYS; ++i)
    {
        switch (kind)
        {
            case RANDOM_KEYS:
                // The generator yields 32 unsigned bits, so after the cast about half of the keys
                // are negative, and a few values may repeat.
                keys[i] = static_cast<std::int32_t>(random());
                break;
            case SORTED_KEYS:
                keys[i] = static_cast<std::int32_t>(i);
                break;
            default:
                // Keys fall in 0 to 999, which leaves about 1000 rows for each distinct key.
                keys[i] = static_cast<std::int32_t>(random() % 1000);
                break;
        }
    }
    return keys;
}

// The process-wide pieces the engine reaches: type factories, a swap directory.
struct Setup
{
    // This table stays empty. It exists to supply the metadata of one integer column to
    // MakeComparator.
    Setup() : m_table(new InMemoryTestTable("k", {{"k", SQL_INTEGER}}))
    {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal. If no directory can be made, the current one is
        // used.
        char pattern[] = "/tmp/orvex_index_bench_XXXXXX";
        m_directory = (nullptr != mkdtemp(pattern)) ? pattern : ".";
        Orvex::Support::OrvexSettingReader::InitializeInstance(Orvex::Support::orvex_wstring("orvex_bench_none.ini"),
            Orvex::Support::orvex_wstring("ORVEX_BENCH_NONE"), Orvex::Support::orvex_wstring("Driver"));
        Orvex::Support::OrvexSettingReader::SetSetting("SWAPFILEPATH", m_directory);
        // Both factories are set up in the constructor, so the provider is ready before
        // MakeComparator can pass it to a comparator.
        m_provider.InitializeCellComparatorFactory();
        m_provider.InitializeCollatorFactory();
    }
    // rmdir removes only an empty directory, and it refuses ".", so the fallback directory is left
    // alone.
    ~Setup() { rmdir(m_directory.c_str()); }

    // Each caller gets a comparator of its own. It is built from plain pointers to metadata
    // reached through m_table and to m_provider, so this Setup has to outlive it.
    AutoPtr<SE::ETIndexComparator> MakeComparator()
    {
        Orvex::DSI::IColumn* column = m_table->GetSelectColumns()->GetColumn(0);
        return AutoPtr<SE::ETIndexComparator>(
            new SE::ETIndexComparator({column->GetMetadata()}, {column->GetColumnMetadata()}, &m_provider));
    }

    std::string m_directory;
    SharedPtr<InMemoryTestTable> m_table;
    SE::DSIExtCustomBehaviorProvider m_provider;
};

Setup& GetSetup()
{
    // Built on the first call and kept until the program exits, which lets comparators hold
    // pointers into it across benchmarks.
    static Setup setup;
    return setup;
}

// Builds a key of one four-byte segment in the machine's byte order. The byte array and the
// segment vector are handed over to the key and are not freed here.
AutoPtr<SE::DSIExtIndexKey> IntKey(std::int32_t value)
{
    unsigned char* bytes = new unsigned char[sizeof(value)];
    std::memcpy(bytes, &value, sizeof(value));
    return AutoPtr<SE::DSIExtIndexKey>(new SE::DSIExtIndexKey(
        new std::vector<SE::DSIExtIndexKey::Segment>(1, SE::DSIExtIndexKey::Segment(bytes, sizeof(value)))));
}

std::unique_ptr<SE::ETBPlusTreeIndex> MakeTree(const std::vector<std::int32_t>& keys)
{
    std::unique_ptr<SE::ETBPlusTreeIndex> index(new SE::ETBPlusTreeIndex());
    // The comparator must be in place before the first insert, because it decides where each key
    // goes.
    index->SetKeyComparator(GetSetup().MakeComparator());
    for (std::size_t row = 0; row < keys.size(); ++row)
    {
        // The stored value is the row number, so entries with equal keys can still be told apart.
        index->Insert(IntKey(keys[row]), row);
    }
    return index;
}

// The baseline holds the same keys, made the same way, ordered by the same comparator.
struct KeyLess
{
    SE::ETIndexComparator* m_comparator;
    // Turns the three-way comparison into the strict ordering std::multimap requires: equal keys
    // give false in both directions and so count as equivalent. Returning true for equal keys
    // would break the map.
    bool operator()(const SE::DSIExtIndexKey* left, const SE::DSIExtIndexKey* right) const
    {
        return m_comparator->Compare(left, right) < 0;
    }
};

// The map stores pointers, but KeyLess orders them by the keys they point to. The map never
// deletes them; MapIndex does.
typedef std::multimap<SE::DSIExtIndexKey*, std::uint64_t, KeyLess> KeyMap;

struct MapIndex
{
    explicit MapIndex(const std::vector<std::int32_t>& keys)
        : m_comparator(GetSetup().MakeComparator()), m_map(KeyLess{m_comparator.Get()})
    {
        for (std::size_t row = 0; row < keys.size(); ++row)
        {
            // Detach passes ownership of the key from the AutoPtr to the map entry. A multimap
            // accepts every entry, so a duplicate key is neither rejected nor leaked.
            m_map.emplace(IntKey(keys[row]).Detach(), row);
        }
    }
    // Frees the keys while the entries still exist. The map's own destruction follows and compares
    // no keys, so the dangling pointers are not read.
    ~MapIndex()
    {
        for (auto& entry : m_map)
        {
            delete entry.first;
        }
    }
    // Must stay declared before m_map: members are initialised in declaration order, and the map's
    // ordering takes its pointer from this one. It is also destroyed after the map.
    AutoPtr<SE::ETIndexComparator> m_comparator;
    KeyMap m_map;
};

void BM_BPlusTreeInsert(benchmark::State& state)
{
    const std::vector<std::int32_t> keys = MakeKeys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // The tree is a temporary that dies at the end of this statement, so each iteration times
        // both building it and tearing it down.
        benchmark::DoNotOptimize(MakeTree(keys).get());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * KEYS));
}

void BM_MultimapInsert(benchmark::State& state)
{
    const std::vector<std::int32_t> keys = MakeKeys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Created and destroyed inside the loop, so teardown is timed here just as it is for the
        // tree.
        MapIndex index(keys);
        benchmark::DoNotOptimize(index.m_map.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * KEYS));
}

// Each seek is an equality seek of a key present, then one step of the scan.
void BM_BPlusTreeSeek(benchmark::State& state)
{
    const std::vector<std::int32_t> keys = MakeKeys(static_cast<int>(state.range(0)));
    std::unique_ptr<SE::ETBPlusTreeIndex> index = MakeTree(keys);
    std::vector<AutoPtr<SE::DSIExtIndexKey>> probes;
    // Takes every seventh key, 142858 in all, and builds the probes before the loop so that making
    // keys is not part of the seek time. With sorted keys the probes also ascend: 0, 7, 14.
    for (std::size_t i = 0; i < KEYS; i += 7)
    {
        probes.push_back(IntKey(keys[i]));
    }
    // Adding up the rows found gives the seeks a visible result, which keeps the compiler from
    // discarding them.
    std::uint64_t sum = 0;
    for (auto _ : state)
    {
        for (const auto& probe : probes)
        {
            std::uint64_t row = 0;
            index->Seek(*probe, SE::DSIEXT_SEEK_EQUAL, row);
            sum += row;
            index->Next(row);
            sum += row;
        }
    }
    benchmark::DoNotOptimize(sum);
    // An item is one probe, meaning a seek together with its following step, so the rate is per
    // pair of operations.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * probes.size()));
}

void BM_MultimapSeek(benchmark::State& state)
{
    const std::vector<std::int32_t> keys = MakeKeys(static_cast<int>(state.range(0)));
    MapIndex index(keys);
    std::vector<AutoPtr<SE::DSIExtIndexKey>> probes;
    for (std::size_t i = 0; i < KEYS; i += 7)
    {
        probes.push_back(IntKey(keys[i]));
    }
    std::uint64_t sum = 0;
    for (auto _ : state)
    {
        for (const auto& probe : probes)
        {
            // Every probe copies a key that is in the map, so lower_bound finds an entry and never
            // returns end. For duplicates it lands on the first of the equal keys.
            auto found = index.m_map.lower_bound(probe.Get());
            sum += found->second;
            ++found;
            // The step may run off the end, where there is no row to read, so it adds 0. With
            // sorted keys, probe 7 adds 7 + 8 = 15, while the last probe, 999999, adds only its
            // own row.
            sum += (found == index.m_map.end()) ? 0 : found->second;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * probes.size()));
}

BENCHMARK(BM_BPlusTreeInsert)->Arg(RANDOM_KEYS)->Arg(SORTED_KEYS)->Arg(DUPLICATE_KEYS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultimapInsert)->Arg(RANDOM_KEYS)->Arg(SORTED_KEYS)->Arg(DUPLICATE_KEYS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BPlusTreeSeek)->Arg(RANDOM_KEYS)->Arg(SORTED_KEYS)->Arg(DUPLICATE_KEYS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultimapSeek)->Arg(RANDOM_KEYS)->Arg(SORTED_KEYS)->Arg(DUPLICATE_KEYS)->Unit(benchmark::kMillisecond);

// k(left) = k(right) over integer columns, with its requests made once.
class KeyEquals : public SE::ETBooleanExpr
{
public:
    // The two sides are borrowed, not owned. The join that holds this condition also owns them,
    // and Evaluate reads whichever row each of them is currently on.
    KeyEquals(SE::ETRelationalExpr* left, SE::ETRelationalExpr* right)
        : m_left(left), m_right(right), m_leftValue(SQL_INTEGER, false), m_rightValue(SQL_INTEGER, false)
    {
        m_leftValue.SetMaxSize(-1);
        m_rightValue.SetMaxSize(-1);
    }
    void AcceptVisitor(SE::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    SE::ETNodeType GetNodeType() const override { return SE::ET_NT_COMPARISON; }
    unsigned int GetChildCount() const override { return 0; }
    SE::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("KeyEquals"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("KeyEquals"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override {}
    SE::ETBoolean Evaluate() override
    {
        // The requests are reused from pair to pair, so the null flags are cleared first;
        // otherwise a NULL from an earlier row could carry over to this one.
        m_leftValue.GetSqlData()->SetNull(false);
        m_rightValue.GetSqlData()->SetNull(false);
        m_left->RetrieveData(0, m_leftValue);
        m_right->RetrieveData(0, m_rightValue);
        if (m_leftValue.GetSqlData()->IsNull() || m_rightValue.GetSqlData()->IsNull())
        {
            // As in SQL, a NULL on either side makes the comparison unknown rather than false.
            return SE::ET_UNKNOWN;
        }
        // Both buffers hold a four-byte integer, so equal bytes mean equal values. This shortcut
        // would not serve an ordering comparison.
        return (0 == std::memcmp(m_leftValue.GetSqlData()->GetBuffer(), m_rightValue.GetSqlData()->GetBuffer(), 4))
            ? SE::ET_TRUE
            : SE::ET_FALSE;
    }

private:
    SE::ETRelationalExpr* m_left;
    SE::ETRelationalExpr* m_right;
    SE::ETDataRequest m_leftValue;
    SE::ETDataRequest m_rightValue;
};

// The same seed always gives the same table. Keys are drawn from 0 to 9999, so a left row meets
// about one right row on average and a join yields roughly 10000 rows.
SharedPtr<InMemoryTestTable> JoinTable(unsigned seed)
{
    InMemoryTestTable::Options options;
    options.m_logsCalls = false;
    SharedPtr<InMemoryTestTable> table(new InMemoryTestTable("j", {{"k", SQL_INTEGER}}, options));
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < JOIN_ROWS; ++i)
    {
        table->SetFixed<std::int32_t>(table->AddRow(), 0, static_cast<std::int32_t>(random() % JOIN_ROWS));
    }
    table->SetDataNeeded(0, true);
    return table;
}

// Runs the join once from open to close and only moves through it. No column of a joined row is
// fetched here, so the cost is that of finding the matches.
std::size_t CountRows(SE::ETRelationalExpr& join)
{
    join.Open(Orvex::DSI::DSICursorType(0));
    std::size_t rows = 0;
    const SE::ETMoveRequest next{Orvex::DSI::DIR_NEXT, 0};
    while (join.Move(next))
    {
        ++rows;
    }
    join.Close();
    return rows;
}

void BM_NestedLoopJoin(benchmark::State& state)
{
    // Called only for its effect: the process-wide settings must exist before the operators are
    // built.
    GetSetup();
    SharedPtr<InMemoryTestTable> leftTable = JoinTable(1);
    SharedPtr<InMemoryTestTable> rightTable = JoinTable(2);
    std::size_t rows = 0;
    for (auto _ : state)
    {
        // The join takes ownership of its inputs, so new operators are made in each iteration over
        // the same two tables. The plain pointers are kept because the condition needs them too.
        SE::ETTable* left = new SE::ETTable(SharedPtr<SE::DSIExtResultSet>(leftTable), false);
        SE::ETTable* right = new SE::ETTable(SharedPtr<SE::DSIExtResultSet>(rightTable), false);
        SE::ETInnerJoin join(AutoPtr<SE::ETRelationalExpr>(left), AutoPtr<SE::ETRelationalExpr>(right),
            AutoPtr<SE::ETBooleanExpr>(new KeyEquals(left, right)));
        rows = CountRows(join);
    }
    // Both join benchmarks use seeds 1 and 2 and the same condition, so their row counters should
    // agree; a difference means one of the joins loses or repeats matches.
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_IndexedJoin(benchmark::State& state)
{
    Setup& setup = GetSetup();
    SharedPtr<InMemoryTestTable> leftTable = JoinTable(1);
    SharedPtr<InMemoryTestTable> rightTable = JoinTable(2);
    // The relation and the provider are passed to the indexed result by address, so they are
    // created outside the loop and outlive each join.
    SE::AETable relation{SharedPtr<SE::DSIExtResultSet>(rightTable)};
    Orvex::DSI::IColumn* column = rightTable->GetSelectColumns()->GetColumn(0);
    std::size_t rows = 0;
    for (auto _ : state)
    {
        SE::ETTable* left = new SE::ETTable(SharedPtr<SE::DSIExtResultSet>(leftTable), false);
        SE::ETTable* input = new SE::ETTable(SharedPtr<SE::DSIExtResultSet>(rightTable), false);
        // Made anew in each iteration, so the cost of building the index is included in the join's
        // time and not only the cost of the seeks.
        SE::ETIndexedResult* right =
            new SE::ETIndexedResult(AutoPtr<SE::ETRelationalExpr>(input), &relation, &setup.m_provider, false);
        // The inner key reads from the table beneath the index, and the outer key reads the left
        // row whose value is sought. Both are locals passed by address, so they must stay declared
        // before the join, which is then destroyed first.
        SE::ETColumnRef innerKey(input, 0, false);
        SE::ETColumnRef outerKey(left, 0, false);
        right->SetIndex({&innerKey}, {column->GetMetadata()}, {column->GetColumnMetadata()});
        // The full condition is still supplied beside the equality seek, and it reads the right
        // side through the indexed result. The right column's metadata also describes the outer
        // key, since both tables have the same single integer column.
        SE::ETIndexedInnerJoin join(AutoPtr<SE::ETRelationalExpr>(left), AutoPtr<SE::ETRelationalExpr>(right),
            AutoPtr<SE::ETBooleanExpr>(new KeyEquals(left, right)), {&outerKey}, {column->GetMetadata()},
            SE::DSIEXT_SEEK_EQUAL);
        rows = CountRows(join);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Fixed at one iteration because a single pass may test 10^8 pairs. The indexed join leaves the
// count to the library.
BENCHMARK(BM_NestedLoopJoin)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IndexedJoin)->Unit(benchmark::kMillisecond);

} // namespace
