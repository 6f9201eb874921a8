/*
 * Runs the external merge sort over a block store of integer keys and ids and compares the outcome
 * with std::stable_sort. A test creates the store, appends rows, builds the key set and
 * comparator, sorts, and reads everything back, in that order. The sort takes the store by
 * reference and may put a different one in its place, so results are read through m_store and not
 * through an earlier pointer. Parameterised cases vary fan-in, resident blocks, cancellation and
 * memory; after a failed sort the rows must all still be there.
 */
#include "SortTestHelpers.h"

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETMergeSort.h"
#include "SQLEngine/Materializer/ICellComparator.h"

#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::RowBlock;
using Orvex::DSI::SwapManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;

namespace {

// Pairs compare by key and then by id, which gives ExpectSameRows one definite order even when
// keys repeat.
typedef std::pair<std::int32_t, std::int32_t> KeyAndId;

// Rows of (INTEGER key, INTEGER id); the id tells the rows apart.
class ETMergeSortTest : public ::testing::Test
{
protected:
    ETMergeSortTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100),
        m_columns(MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}}))
    {
    }

    // A resident limit of 0 leaves the number of blocks to the memory manager. The memory tests
    // lower minBlocks to 1, as a budget of 1100 or 2200 bytes has no room for three 1 KiB blocks.
    void MakeStore(unsigned int blockSize, std::uint64_t residentLimit, unsigned long long minBlocks = 3)
    {
        m_store = AutoPtr<SwapManager>(new SwapManager(
            blockSize, m_columns.get(), nullptr, 256, 1, minBlocks, new ETMSSwapAssistant(residentLimit)));
    }

    void Append(const std::vector<KeyAndId>& rows)
    {
        for (const KeyAndId& row : rows)
        {
            // The block is taken anew for every row, because the store moves on to another one
            // when the current block is full.
            RowBlock* block = m_store->AppendRow();
            WriteInt(block, 0, row.first);
            WriteInt(block, 1, row.second);
        }
    }

    // Keys lie between -keyRange and keyRange inclusive, so a range of 20 gives at most 41
    // different keys and a range of 0 makes them all equal. The id is the row's position in the
    // input, and a fixed seed makes a failure repeatable.
    std::vector<KeyAndId> RandomRows(std::size_t count, std::int32_t keyRange, unsigned int seed)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::int32_t> keys(-keyRange, keyRange);
        std::vector<KeyAndId> rows(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            rows[i] = KeyAndId(keys(random), static_cast<std::int32_t>(i));
        }
        return rows;
    }

    std::vector<KeyAndId> ReadAll()
    {
        std::vector<KeyAndId> rows;
        RowBlock* block = nullptr;
        for (unsigned long long row = 0; row < m_store->GetRowCount(); ++row)
        {
            // The block is passed by reference and carried over from row to row, so the store can
            // replace it when the next row lies elsewhere. The last one is handed back after the
            // loop.
            m_store->MoveToRow(block, row);
            rows.emplace_back(*ReadInt(block, 0), *ReadInt(block, 1));
        }
        m_store->MarkFinishRetrieving(block);
        return rows;
    }

    // Needs a store, which it dereferences, so MakeStore comes first. Only column 0 is a key; the
    // id takes no part in the ordering. The comparator is bound again each time because reset
    // destroys the previous key set.
    void MakeKeys(DSIExtCustomBehaviorProvider* provider = nullptr)
    {
        m_keySet.reset(new ETKeySet(KeyInfos(m_columns.get(), *m_store, {{0, true}}), provider, SQL_NC_LOW));
        m_comparator.SetKeySet(*m_keySet);
    }

    // The merge against std::stable_sort: the same key order and the same rows.
    void ExpectSorted(std::vector<KeyAndId> input, const std::vector<KeyAndId>& output)
    {
        // The loop below indexes the output by input position, so a difference in size has to stop
        // here.
        ASSERT_EQ(input.size(), output.size());
        std::stable_sort(input.begin(), input.end(), [](const KeyAndId& a, const KeyAndId& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            // Only keys are compared by position, since rows with equal keys may come out in
            // another order than stable_sort gives them.
            ASSERT_EQ(input[i].first, output[i].first) << "row " << i;
        }
        // Catches a lost row hidden by a doubled one: (5,1),(5,1) in place of (5,1),(5,2) has the
        // right keys but the wrong rows.
        ExpectSameRows(input, output);
    }

    static void ExpectSameRows(std::vector<KeyAndId> expected, std::vector<KeyAndId> actual)
    {
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_TRUE(expected == actual);
    }

    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    AutoPtr<SwapManager> m_store;
    std::unique_ptr<ETKeySet> m_keySet;
    ETRowComparator m_comparator;
    // Shared by reference with the sort, the cancelling comparator and the cancelling thread,
    // hence atomic.
    std::atomic<bool> m_cancel{false};
};

struct RandomCase
{
    const char* name;
    std::size_t rows;
    unsigned int blockSize;
    std::uint64_t residentLimit;
    std::uintptr_t fanIn;
    std::int32_t keyRange;
    unsigned int seed;
};

class ETMergeSortRandomTest : public ETMergeSortTest, public ::testing::WithParamInterface<RandomCase>
{
};

TEST_P(ETMergeSortRandomTest, OrdersLikeStableSortAndKeepsEveryRow)
{
    const RandomCase& c = GetParam();
    MakeStore(c.blockSize, c.residentLimit);
    const std::vector<KeyAndId> input = RandomRows(c.rows, c.keyRange, c.seed);
    Append(input);
    MakeKeys();
    ETMergeSort sort(c.fanIn, m_comparator);
    sort.Sort(m_store, m_cancel);
    // Placed after the sort because the pass count is known only then; it is printed with any
    // failure below.
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", passes " << sort.GetPassCount());
    EXPECT_EQ(c.rows, m_store->GetRowCount());
    ExpectSorted(input, ReadAll());
}

// The cases aim at the edges: a fan-in of 8 with only two resident blocks, so eight runs cannot
// each keep a block in memory; 1001 rows; many duplicates; and keys that are all equal.
INSTANTIATE_TEST_SUITE_P(Cases, ETMergeSortRandomTest,
    ::testing::Values(RandomCase{"HundredThousandFan8Limit8", 100000, 4096, 8, 8, 1000000, 20261219},
        RandomCase{"Fan2Limit2", 20000, 1024, 2, 2, 1000, 7},
        RandomCase{"Fan5Limit3ManyDuplicates", 30000, 2048, 3, 5, 20, 11},
        RandomCase{"FanAboveTheResidentLimit", 40000, 1024, 2, 8, 100000, 13},
        RandomCase{"LastRunShort", 1001, 512, 4, 3, 50, 17},
        RandomCase{"NoResidentLimit", 50000, 8192, 0, 16, 1000000, 19},
        RandomCase{"AllKeysEqual", 5000, 512, 4, 4, 0, 23}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return std::string(info.param.name); });

struct PassCase
{
    const char* name;
    unsigned long long blocks;
    std::uintptr_t fanIn;
    unsigned int passes;
    bool sameStore;
};

class ETMergeSortPassTest : public ETMergeSortTest, public ::testing::WithParamInterface<PassCase>
{
};

// With a constant fan f and b blocks the passes are the smallest p with f^p >= b; the
// result lies in the caller's store after an even number of passes.
TEST_P(ETMergeSortPassTest, PassesAndResultStore)
{
    const PassCase& c = GetParam();
    MakeStore(1024, 0);
    // Filling every block completely makes the block count exact, and the expected number of
    // passes depends on that count.
    const std::size_t rows = static_cast<std::size_t>(c.blocks * m_store->GetRowsPerBlock());
    const std::vector<KeyAndId> input = RandomRows(rows, 1000, 5);
    Append(input);
    ASSERT_EQ(c.blocks, m_store->GetBlockCount());
    MakeKeys();
    // Kept only to compare addresses; after the sort this store may no longer exist, so the
    // pointer is not dereferenced.
    SwapManager* given = m_store.Get();
    ETMergeSort sort(c.fanIn, m_comparator);
    sort.Sort(m_store, m_cancel);
    EXPECT_EQ(c.passes, sort.GetPassCount());
    EXPECT_EQ(c.sameStore, given == m_store.Get());
    ExpectSorted(input, ReadAll());
}

// Worked through: 5 blocks at fan 8 need one pass as 8 >= 5; 20 blocks need two as 8 < 20 <= 64; 8
// blocks at fan 2 need three as 2^3 = 8. One and three passes are odd and end in the other store.
INSTANTIATE_TEST_SUITE_P(Cases, ETMergeSortPassTest,
    ::testing::Values(PassCase{"Empty", 0, 8, 0, true},
        PassCase{"OneBlockSortedInPlace", 1, 8, 0, true},
        PassCase{"FiveBlocksOnePass", 5, 8, 1, false},
        PassCase{"TwentyBlocksTwoPasses", 20, 8, 2, true},
        PassCase{"EightBlocksFanTwoThreePasses", 8, 2, 3, false}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// Orders integers and sets the cancel flag at a given comparison, as a statement
// cancelled from another thread would.
class CancellingComparator : public ICellComparator
{
public:
    CancellingComparator(std::atomic<bool>& cancel, long long cancelAt) : m_cancel(cancel), m_remaining(cancelAt) {}

    int Compare(const unsigned char* left, unsigned int, const unsigned char* right, unsigned int) const override
    {
        // The count passes zero once, so the flag is set at exactly the cancelAt-th comparison.
        // Later calls go on comparing correctly, which keeps the ordering consistent until the
        // sort notices the flag. The counter is mutable because Compare is const.
        if (0 == --m_remaining)
        {
            m_cancel.store(true);
        }
        std::int32_t l = 0;
        std::int32_t r = 0;
        std::memcpy(&l, left, sizeof(l));
        std::memcpy(&r, right, sizeof(r));
        // Compares instead of subtracting, as the difference of two 32-bit integers can overflow.
        return (l < r) ? -1 : ((r < l) ? 1 : 0);
    }

private:
    std::atomic<bool>& m_cancel;
    mutable long long m_remaining;
};

class CancellingFactory : public ICellComparatorFactory
{
public:
    CancellingFactory(std::atomic<bool>& cancel, long long cancelAt) : m_cancel(cancel), m_cancelAt(cancelAt) {}

    ICellComparator* MakeNewCellComparator(Orvex::Support::SqlTypeMetadata*) override
    {
        // Every comparator made here starts its own countdown from m_cancelAt.
        return new CancellingComparator(m_cancel, m_cancelAt);
    }

private:
    std::atomic<bool>& m_cancel;
    long long m_cancelAt;
};

class CancellingProvider : public DSIExtCustomBehaviorProvider
{
public:
    CancellingProvider(std::atomic<bool>& cancel, long long cancelAt)
    {
        m_cellComparatorFactory = AutoPtr<ICellComparatorFactory>(new CancellingFactory(cancel, cancelAt));
    }
};

struct CancelCase
{
    const char* name;
    long long cancelAt;
};

class ETMergeSortCancelTest : public ETMergeSortTest, public ::testing::WithParamInterface<CancelCase>
{
};

// Wherever the merge sees the flag it raises, and the store still holds every row.
TEST_P(ETMergeSortCancelTest, RaisesAndKeepsEveryRow)
{
    MakeStore(1024, 4);
    const std::vector<KeyAndId> input = RandomRows(20000, 5000, 29);
    Append(input);
    CancellingProvider provider(m_cancel, GetParam().cancelAt);
    MakeKeys(&provider);
    ETMergeSort sort(4, m_comparator);
    EXPECT_SE_ERROR(sort.Sort(m_store, m_cancel), "OperationCanceled");
    EXPECT_EQ(input.size(), m_store->GetRowCount());
    // A cancelled sort may leave the rows partly ordered, so only their presence is checked.
    ExpectSameRows(input, ReadAll());
}

// Sorting 20000 rows takes on the order of 20000 * log2(20000), about 286000 comparisons, so
// 250000 falls late in the work. A point that was never reached would let the sort finish, and the
// test would fail for want of an error.
INSTANTIATE_TEST_SUITE_P(Cases, ETMergeSortCancelTest,
    ::testing::Values(CancelCase{"WhileSortingTheFirstBlocks", 50},
        CancelCase{"InTheFirstPass", 60000},
        CancelCase{"InALaterPass", 250000}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(ETMergeSortTest, CancelBeforeTheStartRaisesWithTheRowsUntouched)
{
    MakeStore(1024, 0);
    const std::vector<KeyAndId> input = RandomRows(3000, 100, 31);
    Append(input);
    MakeKeys();
    m_cancel = true;
    SwapManager* given = m_store.Get();
    EXPECT_SE_ERROR(ETMergeSort(8, m_comparator).Sort(m_store, m_cancel), "OperationCanceled");
    EXPECT_EQ(given, m_store.Get());
    // Compares against the input directly, so even the original row order must be intact.
    EXPECT_TRUE(input == ReadAll());
}

} // namespace

namespace {

TEST_F(ETMergeSortTest, AFanInBelowTwoIsRefused)
{
    MakeStore(1024, 0);
    Append(RandomRows(10, 10, 3));
    MakeKeys();
    // Merging groups of one run would never reduce the number of runs, so the constructor already
    // refuses such a fan-in.
    EXPECT_SE_ERROR(ETMergeSort(1, m_comparator), "InvalidArgument");
    EXPECT_SE_ERROR(ETMergeSort(0, m_comparator), "InvalidArgument");
}

// Another thread cancels while the sort runs: either the sort finished first and the rows
// are in order, or it raised and every row is still there.
TEST_F(ETMergeSortTest, ACancelFromAnotherThreadEndsSortedOrRaisedWithEveryRow)
{
    MakeStore(1024, 3);
    const std::vector<KeyAndId> input = RandomRows(50000, 100000, 37);
    Append(input);
    MakeKeys();
    std::atomic<bool> started{false};
    // The thread captures locals by reference and waits for started, so the cancel cannot come
    // before the main thread is about to sort. How far the sort then gets is up to the scheduler,
    // hence the two accepted outcomes.
    std::thread canceller([&]() {
        while (!started.load())
        {
            std::this_thread::yield();
        }
        m_cancel.store(true);
    });
    bool raised = false;
    try
    {
        started.store(true);
        ETMergeSort(4, m_comparator).Sort(m_store, m_cancel);
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        raised = true;
        EXPECT_EQ("OperationCanceled", e.GetMessageKeyOrText().GetAsUTF8());
    }
    // Joined on both paths before the rows are read, while the captured locals still exist.
    canceller.join();
    if (raised)
    {
        ExpectSameRows(input, ReadAll());
    }
    else
    {
        ExpectSorted(input, ReadAll());
    }
}

} // namespace

namespace {

struct MemoryCase
{
    const char* name;
    unsigned int budgetBytes;
    bool sorts;
};

class ETMergeSortMemoryTest : public ETMergeSortTest, public ::testing::WithParamInterface<MemoryCase>
{
};

// A budget of one or two 1 KiB blocks cannot merge two runs: the sort reports the memory
// error (it must not loop on groups of one) and the rows stay; three blocks are enough.
TEST_P(ETMergeSortMemoryTest, TooLittleMemoryRaisesAndKeepsEveryRow)
{
    // The small budget has to be in place before the store is created, so that its blocks are
    // counted against it.
    MemoryManager::SetInstance(new MemoryManager(GetParam().budgetBytes, 100));
    MakeStore(1024, 0, 1);
    const std::vector<KeyAndId> input = RandomRows(2000, 1000, 41);
    Append(input);
    // A single block would be sorted in place without merging, and the expected memory error would
    // never come.
    ASSERT_LT(1u, m_store->GetBlockCount());
    MakeKeys();
    if (GetParam().sorts)
    {
        ETMergeSort(8, m_comparator).Sort(m_store, m_cancel);
        ExpectSorted(input, ReadAll());
        return;
    }
    EXPECT_SE_ERROR(ETMergeSort(8, m_comparator).Sort(m_store, m_cancel), "DSIMemAllocErr");
    ExpectSameRows(input, ReadAll());
}

// Each budget is a whole number of 1024-byte blocks plus some spare: 1100 holds one, 2200 two,
// 3300 three and 6000 five. The 2000 rows carry at least 16000 bytes of integers, so none of the
// budgets can hold them all at once.
INSTANTIATE_TEST_SUITE_P(Cases, ETMergeSortMemoryTest,
    ::testing::Values(MemoryCase{"OneBlock", 1100, false},
        MemoryCase{"TwoBlocks", 2200, false},
        MemoryCase{"ThreeBlocks", 3300, true},
        MemoryCase{"FiveBlocks", 6000, true}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

} // namespace
