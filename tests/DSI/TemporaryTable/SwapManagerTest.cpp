/*
 * Runs SwapManager stores through filling, eviction to a swap file, reset, pooling and lending
 * blocks to a second store. The fixture's rows hold three times their row number, so a value read
 * back shows whether the right row survived a trip to disk. A store appends into its newest block,
 * and its RoundRobinSwapAssistant picks the block to give up when the resident limit or the memory
 * budget is reached. The last tests exercise the assistant alone and a DiskSwapDevice over a file
 * that fails on request. The tests share the process-wide memory manager, so several of them
 * install their own budget first.
 */
#include "StorageTestHelpers.h"

#include "DSI/TemporaryTable/DiskSwapDevice.h"
#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/SwapDeviceFactory.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "Support/SwapFile.h"

#include <sqlext.h>

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;

namespace {

// Rows of one INTEGER column in blocks of a few rows each.
class SwapManagerTest : public ::testing::Test
{
protected:
    // An INTEGER row takes 8 bytes plus 8 in the offset table, so 256 bytes hold 16 rows. The
    // tests still ask the store for the count.
    static const unsigned int BLOCK_SIZE = 256;

    SwapManagerTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 100000000, 100),
        m_columns(MakeColumns({ { SQL_INTEGER, 0 } }))
    {
    }

    // A maxResident of 0 sets no limit on resident blocks, which leaves the memory budget as the
    // only bound; minBlocks is the number of blocks the store tries to keep.
    std::unique_ptr<SwapManager> MakeStore(unsigned long long minBlocks, unsigned long long maxResident)
    {
        return std::unique_ptr<SwapManager>(new SwapManager(
            BLOCK_SIZE, m_columns.get(), nullptr, 256, 1, minBlocks, new RoundRobinSwapAssistant(maxResident)));
    }

    static void AppendRows(SwapManager& store, unsigned long long count)
    {
        for (unsigned long long i = 0; i < count; ++i)
        {
            // Takes the row count before the append, when it equals the number of the row about to
            // be added. Row 5 therefore holds 15, and the pattern continues across several calls
            // on the same store.
            const std::int32_t value = static_cast<std::int32_t>(store.GetRowCount() * 3);
            store.AppendRow()->WriteData(0, &value, sizeof(value), 0);
        }
    }

    static std::int32_t ReadRow(SwapManager& store, RowBlock*& block, unsigned long long row)
    {
        // MoveToRow may replace the caller's block pointer, which is why it is passed by
        // reference: the row can lie in another block, and that block may first have to be read
        // back from disk.
        store.MoveToRow(block, row);
        std::unique_ptr<IColumn> column(MakeColumn(SQL_INTEGER));
        std::unique_ptr<Orvex::Support::SqlData> holder(MakeHolder(column.get()));
        block->RetrieveData(0, holder.get(), 0, -1);
        return *static_cast<std::int32_t*>(holder->GetBuffer());
    }

    // Declared first, so the driver and memory manager are in place before the columns are built
    // and are torn down after them.
    StorageEnvironment m_env;
    std::unique_ptr<DSIResultSetColumns> m_columns;
};

TEST_F(SwapManagerTest, RowsFillBlocksInOrder)
{
    std::unique_ptr<SwapManager> store = MakeStore(1, 16);
    const unsigned long long perBlock = store->GetRowsPerBlock();
    // With a single row per block the AppendRows call below would add nothing, and the test would
    // no longer show rows sharing a block.
    ASSERT_GT(perBlock, 1u);
    RowBlock* first = store->AppendRow();
    EXPECT_EQ(0u, first->GetBlockNumber());
    EXPECT_EQ(0u, first->GetFirstRow());
    AppendRows(*store, perBlock - 1);
    EXPECT_EQ(1u, store->GetBlockCount());
    RowBlock* second = store->AppendRow();
    EXPECT_EQ(1u, second->GetBlockNumber());
    EXPECT_EQ(perBlock, second->GetFirstRow());
    EXPECT_EQ(2u, store->GetBlockCount());
    EXPECT_EQ(0u, store->GetColumnOffset(0));
    EXPECT_STORAGE_ERROR(store->GetColumnOffset(1), "SwapInvalidColumnNum");
}

TEST_F(SwapManagerTest, SeventeenthBlockEvictsRoundRobin)
{
    std::unique_ptr<SwapManager> store = MakeStore(1, 16);
    const unsigned long long perBlock = store->GetRowsPerBlock();
    AppendRows(*store, 16 * perBlock);
    EXPECT_FALSE(store->HasSwapDevice());
    EXPECT_TRUE(m_env.SwapFiles().empty());

    // One row more needs a seventeenth block while only 16 may be resident. That is the moment the
    // swap file is created, readable and writable by its owner only; the evicted block's memory is
    // reused, so the owned count stays at 16.
    AppendRows(*store, 1);
    EXPECT_TRUE(store->HasSwapDevice());
    ASSERT_EQ(1u, m_env.SwapFiles().size());
    EXPECT_EQ(0600u, Orvex::Test::TestTempDirectory::PermissionBits(m_env.SwapFiles()[0]));
    EXPECT_EQ(16u, store->GetResidentBlockCount());
    EXPECT_EQ(16u, store->GetOwnedBlockCount());

    // Row 0 is read back; the second block in resident order (block 2) makes room.
    RowBlock* block = nullptr;
    EXPECT_EQ(0, ReadRow(*store, block, 0));
    EXPECT_EQ(0u, block->GetBlockNumber());
    RowBlock* again = block;
    // Row 1 lies in the block already held, so MoveToRow returns false and leaves the pointer as
    // it was.
    EXPECT_FALSE(store->MoveToRow(again, 1));
    EXPECT_EQ(block, again);
    // The first row of block 2 was pushed out by the read of row 0, so this read has to fetch it
    // from disk again. With 16 rows per block it is row 32 and holds 96.
    EXPECT_EQ(static_cast<std::int32_t>(2 * perBlock * 3), ReadRow(*store, block, 2 * perBlock));
    // Row numbers start at 0, so the row count itself is the first invalid one.
    EXPECT_STORAGE_ERROR(store->MoveToRow(block, store->GetRowCount()), "SwapInvalidRowNum");

    store.reset();
    EXPECT_TRUE(m_env.SwapFiles().empty());
}

TEST_F(SwapManagerTest, MemoryOnlyFailsAtTheThresholdWithoutSwapFile)
{
    m_env.SelectStrategy(MemoryManager::STRATEGY_MEMORY_ONLY);
    std::unique_ptr<SwapManager> probe = MakeStore(1, 0);
    const std::size_t charge = MemoryManager::GetRowBlockCharge(probe->GetLayout());
    // The probe exists only to learn what one block costs. It is destroyed before the manager is
    // replaced, so its memory is given back to the manager that granted it.
    probe.reset();
    // Room for exactly four blocks at 100 percent. The manager is set after SelectStrategy, which
    // would otherwise discard it, and the memory-only strategy stays in force.
    MemoryManager::SetInstance(new MemoryManager(static_cast<unsigned int>(4 * charge), 100));
    std::unique_ptr<SwapManager> store = MakeStore(1, 0);
    AppendRows(*store, 4 * store->GetRowsPerBlock());
    // The first row of a fifth block exceeds the budget, and with nowhere to swap to the append
    // fails instead of evicting.
    EXPECT_STORAGE_ERROR(AppendRows(*store, 1), "DSIMemAllocErr");
    EXPECT_FALSE(store->HasSwapDevice());
    EXPECT_TRUE(m_env.SwapFiles().empty());
    EXPECT_TRUE(SwapDeviceFactory::CreateSwapDevice(store.get(), store->GetLayout()).IsNull());
}

TEST_F(SwapManagerTest, ResetPoolsBlocksAndEmptiesTheSwapFile)
{
    std::unique_ptr<SwapManager> store = MakeStore(1, 2);
    // Five blocks with only two allowed in memory force three out to the swap file, so there is
    // file content for Reset to discard.
    AppendRows(*store, 5 * store->GetRowsPerBlock());
    ASSERT_EQ(1u, m_env.SwapFiles().size());
    const std::string swapFile = m_env.SwapFiles()[0];
    EXPECT_FALSE(Orvex::Test::TestTempDirectory::ReadFile(swapFile).empty());
    const std::size_t inUse = MemoryManager::GetInstance()->GetBytesInUse();

    store->Reset();
    EXPECT_EQ(0u, store->GetRowCount());
    EXPECT_EQ(0u, store->GetBlockCount());
    EXPECT_EQ(0u, store->GetOwnedBlockCount());
    // The two resident blocks move to the pool instead of being freed. The swap file is cut to
    // zero length but not yet deleted.
    EXPECT_EQ(2u, store->GetPooledBlockCount());
    EXPECT_EQ(0u, store->GetResidentBlockCount());
    EXPECT_TRUE(Orvex::Test::TestTempDirectory::ReadFile(swapFile).empty());

    AppendRows(*store, 2 * store->GetRowsPerBlock());
    // Refilling two blocks takes them from the pool, so the bytes charged are the same as before
    // the reset.
    EXPECT_EQ(inUse, MemoryManager::GetInstance()->GetBytesInUse());
    RowBlock* block = nullptr;
    EXPECT_EQ(3, ReadRow(*store, block, 1));
}

TEST_F(SwapManagerTest, FreePoolKeepsTheMinimum)
{
    std::unique_ptr<SwapManager> store = MakeStore(8, 0);
    AppendRows(*store, 20 * store->GetRowsPerBlock());
    store->Reset();
    EXPECT_EQ(20u, store->GetPooledBlockCount());
    const std::size_t inUse = MemoryManager::GetInstance()->GetBytesInUse();
    store->FreePool();
    EXPECT_EQ(8u, store->GetPooledBlockCount());
    // FreePool releases only what lies above the minimum of 8, so 20 - 8 = 12 block charges are
    // returned.
    EXPECT_EQ(inUse - 12 * MemoryManager::GetRowBlockCharge(store->GetLayout()),
        MemoryManager::GetInstance()->GetBytesInUse());
}

TEST_F(SwapManagerTest, SecondStoreBorrowsBlocksFromTheFirst)
{
    std::unique_ptr<SwapManager> source = MakeStore(1, 16);
    AppendRows(*source, 5 * source->GetRowsPerBlock());
    ASSERT_EQ(5u, source->GetOwnedBlockCount());
    const std::size_t charge = MemoryManager::GetRowBlockCharge(source->GetLayout());
    // A fresh budget with room for one block only.
    MemoryManager::SetInstance(new MemoryManager(static_cast<unsigned int>(charge + charge / 2), 100));

    // The budget of one and a half charges allows one new block, so the other two of the three
    // requested come from the source, whose count drops from 5 to 3. The source must first write
    // the lent blocks' rows to its swap file.
    SwapManager destination(*source, 3);
    EXPECT_EQ(3u, destination.GetPooledBlockCount());
    EXPECT_EQ(3u, source->GetOwnedBlockCount());
    EXPECT_EQ(3u, source->GetResidentBlockCount());
    EXPECT_TRUE(source->HasSwapDevice());

    // The source's rows survive on disk and the destination works with the lent blocks.
    RowBlock* block = nullptr;
    // Reads the five blocks through the three that are left, so blocks are swapped in and out
    // along the way.
    for (unsigned long long row = 0; row < source->GetRowCount(); ++row)
    {
        ASSERT_EQ(static_cast<std::int32_t>(row * 3), ReadRow(*source, block, row));
    }
    AppendRows(destination, 2 * destination.GetRowsPerBlock());
    RowBlock* other = nullptr;
    EXPECT_EQ(3, ReadRow(destination, other, 1));

    // A destination asking for more than the source can spare fails.
    EXPECT_STORAGE_ERROR(SwapManager(*source, 100), "DSIMemAllocErr");
}

TEST_F(SwapManagerTest, AllocateToMinimumRespectsTheThreshold)
{
    std::unique_ptr<SwapManager> store = MakeStore(4, 0);
    store->FreePool();
    // The fixture's budget is ample here, so the call can bring the store to its minimum of 4 and
    // reports success.
    EXPECT_TRUE(store->AllocateToMinimumNumberOfOwnedBlocks());
    EXPECT_EQ(4u, store->GetPooledBlockCount());
}

TEST(RoundRobinSwapAssistantTest, ArgumentsAndIteration)
{
    // A limit of one resident block is refused, while 0 is accepted and means no limit.
    EXPECT_STORAGE_ERROR(RoundRobinSwapAssistant(1), "InvalidArgument");
    RoundRobinSwapAssistant assistant(0);
    Orvex::Support::AutoPtr<IResidentBlockIterator> empty = assistant.GetResidentBlocks();
    EXPECT_FALSE(empty->HasMore());
    // Written out by hand because EXPECT_STORAGE_ERROR compares only the message key, and this
    // case also checks the component id and the message parameters.
    try
    {
        empty->Next();
        FAIL();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(2, e.GetComponentId());
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("Next", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("TemporaryTable/RoundRobinSwapAssistant", e.GetMessageParams()[1].GetAsUTF8());
    }
    // Releasing from an assistant that holds no blocks yields a null pointer and no error.
    EXPECT_EQ(nullptr, assistant.ReleaseBlock(0));
    EXPECT_EQ(0u, static_cast<RoundRobinSwapAssistant*>(assistant.Clone().Get())->GetResidentBlockCount());
}

// A swap file that fails on demand.
class FailingSwapFile : public Orvex::Support::SwapFile
{
public:
    enum Failure
    {
        NONE,
        SEEK,
        SHORT_WRITE,
        SHORT_READ
    };

    explicit FailingSwapFile(const std::string& directory) :
        SwapFile(Orvex::Support::orvex_wstring(directory)),
        m_failure(NONE)
    {
    }

    std::int64_t Seek(std::int64_t offset, SeekDirection direction) override
    {
        // Reports failure without moving the file position.
        return (SEEK == m_failure) ? -1 : SwapFile::Seek(offset, direction);
    }

    std::int64_t Write(const char* buffer, std::int64_t count) override
    {
        // Really writes only half of the bytes, so the returned count falls short of what the
        // device asked for.
        return SwapFile::Write(buffer, (SHORT_WRITE == m_failure) ? count / 2 : count);
    }

    std::int64_t Read(char* buffer, std::int64_t count) override
    {
        const std::int64_t done = SwapFile::Read(buffer, count);
        // The data is read in full but reported one byte short. Results of 0 or below pass through
        // unchanged, so the end of the file and real errors keep their meaning.
        return ((SHORT_READ == m_failure) && (done > 0)) ? done - 1 : done;
    }

    // Public so that a test can switch the failure on and off between calls on the same open file.
    Failure m_failure;
};

TEST_F(SwapManagerTest, FailingSwapFileGivesTheDocumentedErrors)
{
    std::unique_ptr<SwapManager> owner = MakeStore(1, 0);
    // Three full blocks make block 2 the store's last one. The device treats a short read of the
    // last block differently from one of block 0, so both cases can be tested.
    AppendRows(*owner, 3 * owner->GetRowsPerBlock());
    RowBlock block(0, owner->GetLayout());
    for (unsigned long long row = 0; row < owner->GetRowsPerBlock(); ++row)
    {
        block.AppendRow(row);
    }
    {
        // The device owns the file through the AutoPtr; the raw pointer kept here only switches
        // failures and is valid as long as the device lives. Leaving this scope destroys both, and
        // the check after it expects the file to be gone.
        FailingSwapFile* file = new FailingSwapFile(m_env.SwapDirectory());
        DiskSwapDevice device(owner.get(), owner->GetLayout(), Orvex::Support::AutoPtr<Orvex::Support::SwapFile>(file));
        EXPECT_EQ(1u, m_env.SwapFiles().size());

        file->m_failure = FailingSwapFile::SEEK;
        EXPECT_STORAGE_ERROR(device.FlushBlock(&block), "SwapSeekError");
        EXPECT_STORAGE_ERROR(device.ReadBlock(0, &block), "SwapSeekError");

        file->m_failure = FailingSwapFile::SHORT_WRITE;
        EXPECT_STORAGE_ERROR(device.FlushBlock(&block), "SwapWriteError");

        file->m_failure = FailingSwapFile::NONE;
        // Writes block 0 completely after the halved write, so that the next read falls short only
        // because of the simulated failure.
        device.FlushBlock(&block);
        file->m_failure = FailingSwapFile::SHORT_READ;
        // Block 0 is not the store's last: a short read is an error.
        EXPECT_STORAGE_ERROR(device.ReadBlock(0, &block), "SwapReadError");

        // The last block may be short, but not a fraction of a row.
        block.Reset(2);
        // Block 2 starts at row 2 * 16 = 32, and it gets just this one row.
        block.AppendRow(2 * owner->GetRowsPerBlock());
        file->m_failure = FailingSwapFile::NONE;
        device.FlushBlock(&block);
        file->m_failure = FailingSwapFile::SHORT_READ;
        // Being short is allowed for the last block, but one byte less than a whole row is not, so
        // the read still fails.
        EXPECT_STORAGE_ERROR(device.ReadBlock(2, &block), "SwapReadError");
        file->m_failure = FailingSwapFile::NONE;
        // The same bytes read in full are accepted, and the block comes back with its single row.
        EXPECT_TRUE(device.ReadBlock(2, &block));
        EXPECT_EQ(1u, block.GetRowCount());
    }
    EXPECT_TRUE(m_env.SwapFiles().empty());
}

} // namespace
