/*
 * Checks how the memory manager charges, grants and refuses blocks, and how memory files behave on
 * top of it. The manager is a global instance: the fixtures set one up through a
 * StorageEnvironment, and tests replace it when they need exact limits. Row blocks and memory-file
 * blocks are charged to the same count, so one memory-file block can bring a manager to a chosen
 * fill level. Blocks must be released while an instance is installed, which is why member order
 * and the fixture destructor matter.
 */
#include "TemporaryTable/StorageTestHelpers.h"

#include "DSI/FileFactory.h"
#include "DSI/MemoryFile.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "Support/SwapFile.h"

#include <sqlext.h>

#include <cstring>

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;

namespace {

const unsigned int LIMIT = 1000000;

// A layout whose row blocks are charged exactly CHARGE bytes.
class MemoryManagerTest : public ::testing::Test
{
protected:
    // The order of the members matters: the environment comes first, and the columns must exist
    // before the layout that is built from them.
    MemoryManagerTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, LIMIT, 80),
        m_columns(MakeColumns({ { SQL_INTEGER, 0 } })),
        m_layout(m_columns.get(), nullptr, 256, 1, 1000)
    {
    }

    // Runs before the members are destroyed, so m_env still exists when the kept blocks are
    // released to the current manager.
    ~MemoryManagerTest() override
    {
        for (RowBlock* block : m_blocks)
        {
            MemoryManager::GetInstance()->ReleaseBlock(block);
        }
    }

    std::size_t Charge() const { return MemoryManager::GetRowBlockCharge(m_layout); }

    // Installs a manager with the given limit and percent, already charged `used` bytes.
    MemoryManager* Install(unsigned int limit, unsigned short percent, std::size_t used)
    {
        // The old filler must go before the manager is replaced, because its destructor releases
        // through GetInstance() and would otherwise hand its block to the new manager.
        m_filler.reset();
        MemoryManager* manager = new MemoryManager(limit, percent);
        MemoryManager::SetInstance(manager);
        if (0 != used)
        {
            // Created only after SetInstance, so that the bytes are charged to the new manager.
            m_filler.reset(new MemoryFileFiller(used));
        }
        return manager;
    }

    // Charges exactly `bytes` through one memory-file block.
    struct MemoryFileFiller
    {
        // The manager adds the size of the block object to the request, so it is subtracted here.
        // The argument must therefore be larger than sizeof(MemoryFileBlock), or the request would
        // be zero or wrap around.
        explicit MemoryFileFiller(std::size_t bytes) :
            m_block(MemoryManager::GetInstance()->AllocateBlock(bytes - sizeof(MemoryFileBlock)))
        {
        }
        ~MemoryFileFiller() { MemoryManager::GetInstance()->ReleaseBlock(m_block); }
        MemoryFileBlock* m_block;
    };

    StorageEnvironment m_env;
    std::unique_ptr<DSIResultSetColumns> m_columns;
    RowBlockProperties m_layout;
    std::vector<RowBlock*> m_blocks;
    // Declared last and so destroyed first, while m_env is still there.
    std::unique_ptr<MemoryFileFiller> m_filler;
};

TEST_F(MemoryManagerTest, ChargesMatchTheBlockAndItsObject)
{
    MemoryManager* manager = Install(LIMIT, 100, 0);
    EXPECT_EQ(m_layout.m_blockSize + sizeof(RowBlock), Charge());
    // Pins the object size for 64-bit and 32-bit builds, since it is part of every row block's
    // charge.
    EXPECT_EQ(sizeof(void*) == 8 ? 48u : 40u, sizeof(RowBlock));
    RowBlock* block = manager->AllocateBlock(3, m_layout);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(3u, block->GetBlockNumber());
    EXPECT_EQ(Charge(), manager->GetBytesInUse());
    MemoryFileBlock* fileBlock = manager->AllocateBlock(100ULL);
    ASSERT_NE(nullptr, fileBlock);
    EXPECT_EQ(Charge() + 100 + sizeof(MemoryFileBlock), manager->GetBytesInUse());
    manager->ReleaseBlock(block);
    manager->ReleaseBlock(fileBlock);
    // Releasing null changes nothing; the cast is needed to choose between the two ReleaseBlock
    // overloads.
    manager->ReleaseBlock(static_cast<RowBlock*>(nullptr));
    EXPECT_EQ(0u, manager->GetBytesInUse());
}

// The threshold is limit * percent / 100, rounded down, and a percent above 100 is capped: 150
// gives the limit itself.
TEST_F(MemoryManagerTest, ThresholdFromThePercent)
{
    EXPECT_EQ(800000u, MemoryManager(LIMIT, 80).GetThreshold());
    EXPECT_EQ(LIMIT, MemoryManager(LIMIT, 100).GetThreshold());
    EXPECT_EQ(LIMIT, MemoryManager(LIMIT, 150).GetThreshold());
    EXPECT_EQ(990000u, MemoryManager(LIMIT, 99).GetThreshold());
    EXPECT_EQ(0u, MemoryManager(LIMIT, 0).GetThreshold());
    // Formed in 64 bits: the product of a 4 GiB limit and 99 does not wrap.
    EXPECT_EQ(static_cast<std::size_t>(4294967295ULL * 99 / 100), MemoryManager(4294967295u, 99).GetThreshold());
}

TEST_F(MemoryManagerTest, ExactLimitIsGrantedOneByteMoreIsRefused)
{
    // Room for exactly one block: granted.
    MemoryManager* manager = Install(static_cast<unsigned int>(Charge() + 500), 100, 500);
    RowBlock* block = manager->AllocateBlock(0, m_layout);
    ASSERT_NE(nullptr, block);
    m_blocks.push_back(block);
    // 500 bytes plus one charge fill the limit exactly, so even a request for one byte is refused
    // next.
    EXPECT_EQ(manager->GetMemoryLimit(), manager->GetBytesInUse());
    EXPECT_EQ(nullptr, manager->AllocateBlock(1ULL));
    EXPECT_FALSE(manager->IsMemoryAvailable(1));

    // One byte short: refused, nothing charged.
    manager = Install(static_cast<unsigned int>(Charge() + 499), 100, 500);
    EXPECT_EQ(nullptr, manager->AllocateBlock(0, m_layout));
    EXPECT_EQ(500u, manager->GetBytesInUse());
    // The limit leaves Charge() - 1 bytes free, which is the largest request that still fits.
    EXPECT_TRUE(manager->IsMemoryAvailable(Charge() - 1));
    EXPECT_FALSE(manager->IsMemoryAvailable(Charge()));
}

TEST_F(MemoryManagerTest, ThresholdReachedRefusesEvenWithRoomBelowTheLimit)
{
    // Threshold 50000 of 100000; bytes in use exactly at the threshold.
    MemoryManager* manager = Install(100000, 50, 50000);
    EXPECT_EQ(nullptr, manager->AllocateBlock(0, m_layout));
    EXPECT_EQ(nullptr, manager->AllocateBlock(10ULL));
    EXPECT_FALSE(manager->IsMemoryAvailable(1));
    // One byte below the threshold the limit decides.
    manager = Install(100000, 50, 49999);
    // 49999 + 50001 is exactly the limit of 100000. The threshold is compared with the bytes in
    // use before the request, so a grant may carry the count past it.
    EXPECT_TRUE(manager->IsMemoryAvailable(50001));
    EXPECT_FALSE(manager->IsMemoryAvailable(50002));
    RowBlock* block = manager->AllocateBlock(0, m_layout);
    EXPECT_NE(nullptr, block);
    m_blocks.push_back(block);
}

TEST_F(MemoryManagerTest, NewStoresIgnoreTheThresholdButNotTheLimit)
{
    // A percent of 0 puts the threshold at 0, so ordinary requests are refused although nothing is
    // in use yet.
    MemoryManager* manager = Install(static_cast<unsigned int>(2 * Charge() + 10), 0, 0);
    EXPECT_EQ(nullptr, manager->AllocateBlock(0, m_layout));
    EXPECT_FALSE(manager->IsMemoryAvailable(1));
    // Three blocks are asked for and two fit. The call returns false but leaves the two granted
    // blocks in the vector, still charged, and the fixture releases them.
    EXPECT_FALSE(manager->AllocateBlocksForNew(3, m_layout, m_blocks));
    EXPECT_EQ(2u, m_blocks.size());
    EXPECT_EQ(2 * Charge(), manager->GetBytesInUse());
    std::vector<RowBlock*> more;
    EXPECT_STORAGE_ERROR(manager->AllocateBlocksForNew(0, m_layout, more), "InvalidArgument");
    EXPECT_STORAGE_ERROR(manager->AllocateBlock(0ULL), "InvalidArgument");
    EXPECT_STORAGE_ERROR(manager->IsMemoryAvailable(0), "InvalidArgument");
}

TEST_F(MemoryManagerTest, InvalidArgumentsAreDsiErrors)
{
    try
    {
        MemoryManager::GetInstance()->AllocateBlock(0ULL);
        FAIL();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ(2, e.GetComponentId());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("MemoryManager", e.GetMessageParams()[0].GetAsUTF8());
    }
}

// The block was charged to the first manager but is released to one whose count is 0. The count
// must stay at 0: if it wrapped to a huge number, the final request for one byte would be refused.
TEST_F(MemoryManagerTest, ReplacedManagerDoesNotUnderflow)
{
    RowBlock* block = MemoryManager::GetInstance()->AllocateBlock(0, m_layout);
    ASSERT_NE(nullptr, block);
    MemoryManager* fresh = Install(LIMIT, 80, 0);
    fresh->ReleaseBlock(block);
    EXPECT_EQ(0u, fresh->GetBytesInUse());
    EXPECT_TRUE(fresh->IsMemoryAvailable(1));
}

// One row of the strategy table: configured is the value given to the driver, and the fields after
// it are the results expected from the manager and the file factory.
struct StrategyCase
{
    const char* name;
    unsigned short configured;
    unsigned short strategy;
    bool canSwap;
    unsigned long long blocksFor16;
    bool memoryFile;
};

class MemoryStrategyTest : public ::testing::TestWithParam<StrategyCase>
{
};

TEST_P(MemoryStrategyTest, StrategyFromTheDriver)
{
    const StrategyCase& c = GetParam();
    StorageEnvironment env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, LIMIT, 80);
    env.SelectStrategy(c.configured);
    // Fetched after SelectStrategy, so that the checks look at the instance that is current then.
    MemoryManager* manager = MemoryManager::GetInstance();
    EXPECT_EQ(c.strategy, manager->GetMemoryStrategy());
    EXPECT_EQ(c.canSwap, manager->CanSwap());
    EXPECT_EQ(c.blocksFor16, manager->ChooseRowBlockCount(16));
    // Limit key 0 gives 1 GiB; strategy 1 ignores the threshold percent.
    EXPECT_EQ(1073741824u, manager->GetMemoryLimit());
    // 80 percent of 1073741824 is 858993459.2, rounded down.
    EXPECT_EQ((1 == c.strategy) ? 1073741824u : 858993459u, manager->GetThreshold());

    Orvex::Support::AutoPtr<Orvex::Support::IFile> file =
        FileFactory::Create(Orvex::Support::orvex_wstring(std::string("ignored")), Orvex::Support::OPEN_READ);
    EXPECT_EQ(c.memoryFile, nullptr != dynamic_cast<MemoryFile*>(file.Get()));
    // A swapping strategy must have one swap file while the file object lives, and resetting the
    // object must remove it.
    EXPECT_EQ(c.memoryFile ? 0u : 1u, env.SwapFiles().size());
    file.Reset();
    EXPECT_TRUE(env.SwapFiles().empty());
}

// The last row configures 5, which is no valid strategy, and expects the results of strategy 2
// that the environment started with.
INSTANTIATE_TEST_SUITE_P(Strategies,
    MemoryStrategyTest,
    ::testing::Values(StrategyCase{ "MemoryOnly", 1, 1, false, 0, true },
        StrategyCase{ "Bounded", 2, 2, true, 16, false },
        StrategyCase{ "SwapWhenFull", 3, 3, true, 0, false },
        StrategyCase{ "InvalidKeepsTheStrategy", 5, 2, true, 16, false }),
    [](const ::testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.name); });

class MemoryFileTest : public ::testing::Test
{
protected:
    // Uses 16384-byte blocks and a threshold equal to the limit, so that only the limit can refuse
    // a block.
    MemoryFileTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, LIMIT, 100), m_file(16384) {}

    StorageEnvironment m_env;
    MemoryFile m_file;
};

TEST_F(MemoryFileTest, WritesSpanBlocksAndReadBack)
{
    std::vector<char> data(40000);
    for (size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<char>(i * 7);
    }
    EXPECT_EQ(40000, m_file.Write(data.data(), 40000));
    // 40000 bytes are two full blocks and 7232 bytes of a third. The third is charged at full size
    // too.
    EXPECT_EQ(3u, m_file.GetBlockCount());
    EXPECT_EQ(40000, m_file.GetSize());
    EXPECT_EQ(3 * (16384 + sizeof(MemoryFileBlock)), MemoryManager::GetInstance()->GetBytesInUse());

    std::vector<char> back(50000);
    // Reading and writing share one position, which stands at the end after the write, so there is
    // nothing to read until the Seek.
    EXPECT_EQ(0, m_file.Read(back.data(), 10));
    EXPECT_EQ(100, m_file.Seek(100, Orvex::Support::IFile::SEEK_FROM_START));
    // A request past the end is cut to what is there: 40000 - 100 bytes.
    EXPECT_EQ(39900, m_file.Read(back.data(), 50000));
    EXPECT_EQ(0, std::memcmp(back.data(), data.data() + 100, 39900));
    EXPECT_EQ(40000, m_file.GetPosition());

    m_file.Clear();
    EXPECT_EQ(0, m_file.GetSize());
    EXPECT_EQ(0u, MemoryManager::GetInstance()->GetBytesInUse());
}

TEST_F(MemoryFileTest, SeekAndArgumentEdges)
{
    char buffer[8] = {};
    // Writing zero bytes is allowed, whereas reading zero bytes is an error.
    EXPECT_EQ(0, m_file.Write(buffer, 0));
    EXPECT_STORAGE_ERROR(m_file.Read(buffer, 0), "InvalidArgument");
    EXPECT_STORAGE_ERROR(m_file.Read(nullptr, 1), "InvalidArgument");
    EXPECT_STORAGE_ERROR(m_file.Write(buffer, -1), "InvalidArgument");
    EXPECT_STORAGE_ERROR(m_file.Seek(0, static_cast<Orvex::Support::IFile::SeekDirection>(5)), "InvalidArgument");
    m_file.Write(buffer, 8);
    EXPECT_EQ(3, m_file.Seek(3, Orvex::Support::IFile::SEEK_FROM_START));
    // Going back 5 from position 3 would pass the start: the call returns -1 and the position
    // becomes 0, not 3.
    EXPECT_EQ(-1, m_file.Seek(5, Orvex::Support::IFile::SEEK_BACKWARD));
    EXPECT_EQ(0, m_file.GetPosition());
    EXPECT_EQ(5, m_file.Seek(5, Orvex::Support::IFile::SEEK_FORWARD));
    // The distance counts back from the end: 8 - 2 = 6.
    EXPECT_EQ(6, m_file.Seek(2, Orvex::Support::IFile::SEEK_FROM_END));
    // Seeking beyond the 8 bytes of the file is allowed.
    EXPECT_EQ(1000, m_file.Seek(1000, Orvex::Support::IFile::SEEK_FROM_START));
}

TEST_F(MemoryFileTest, StretchesNeverWrittenFailToRead)
{
    char buffer[16] = {};
    m_file.Seek(3 * 16384, Orvex::Support::IFile::SEEK_FROM_START);
    m_file.Write(buffer, 16);
    // The write at 49152 falls into the fourth block, and the count includes the three skipped
    // ones before it.
    EXPECT_EQ(4u, m_file.GetBlockCount());
    m_file.Seek(16380, Orvex::Support::IFile::SEEK_FROM_START);
    // These 8 bytes cross from the first block into the second, and neither was written. The read
    // fails and leaves the position where it was.
    EXPECT_STORAGE_ERROR(m_file.Read(buffer, 8), "SwapReadError");
    EXPECT_EQ(16380, m_file.GetPosition());
}

TEST_F(MemoryFileTest, RefusedBlockFailsTheWrite)
{
    MemoryManager::SetInstance(new MemoryManager(20000, 100));
    MemoryFile file(16384);
    std::vector<char> data(20000);
    // The first block fits into 20000 bytes but the second does not. The write fails as a whole:
    // position and size stay 0 although the first block could be had.
    EXPECT_STORAGE_ERROR(file.Write(data.data(), 20000), "DSIMemAllocErr");
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(0, file.GetSize());
}

} // namespace
