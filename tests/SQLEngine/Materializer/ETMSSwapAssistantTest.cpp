/*
 * Exercises the bookkeeping that decides which row blocks stay in memory during a merge sort: how
 * many may be resident, which one to give up next, and what happens to a block that comes back
 * into use. Each test feeds a fresh assistant with blocks from the fixture, reports some of them
 * as finished and then asks for releases. The fixture owns the blocks, and the assistants receive
 * raw pointers to them.
 */
#include "SortTestHelpers.h"

#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"

#include <sqlext.h>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::RowBlock;
using Orvex::DSI::RowBlockProperties;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::StorageEnvironment;

namespace {

class ETMSSwapAssistantTest : public ::testing::Test
{
protected:
    ETMSSwapAssistantTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 100000000, 100),
        m_columns(MakeColumns({{SQL_INTEGER, 0}})),
        m_layout(m_columns.get(), nullptr, 256, 1, 1024)
    {
        for (unsigned long long number = 0; number < 8; ++number)
        {
            m_blocks.emplace_back(new RowBlock(number, m_layout));
        }
    }

    RowBlock* Block(unsigned long long number) { return m_blocks[number].get(); }

    // Members are destroyed in reverse order, so the blocks go first, then the layout and columns
    // they were built from, and the storage environment last.
    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    RowBlockProperties m_layout;
    std::vector<std::unique_ptr<RowBlock>> m_blocks;
};

TEST_F(ETMSSwapAssistantTest, TheLimitBoundsResidentBlocks)
{
    // A limit of 0 means no limit: all eight blocks go in and there is still room for another.
    ETMSSwapAssistant unlimited(0);
    for (unsigned long long number = 0; number < 8; ++number)
    {
        EXPECT_TRUE(unlimited.CanAllocNewBlock(m_layout));
        unlimited.AddBlock(Block(number));
    }
    EXPECT_TRUE(unlimited.CanAllocNewBlock(m_layout));

    ETMSSwapAssistant two(2);
    two.AddBlock(Block(0));
    EXPECT_TRUE(two.CanAllocNewBlock(m_layout));
    two.AddBlock(Block(1));
    EXPECT_FALSE(two.CanAllocNewBlock(m_layout));
    EXPECT_EQ(2u, two.GetResidentBlockCount());

    EXPECT_SE_ERROR(ETMSSwapAssistant(1), "InvalidArgument");

    // A clone keeps the limit, not the blocks.
    Orvex::Support::AutoPtr<Orvex::DSI::ISwapAssistant> clone = two.Clone();
    EXPECT_EQ(0u, clone->GetResidentBlockCount());
    // Two more blocks fill the clone, so its limit is 2 as well; a clone with limit 0 would still
    // accept a block.
    clone->AddBlock(Block(4));
    clone->AddBlock(Block(5));
    EXPECT_FALSE(clone->CanAllocNewBlock(m_layout));
}

TEST_F(ETMSSwapAssistantTest, ReleasesTheLastFinishedThenTheLowestFinished)
{
    ETMSSwapAssistant assistant(0);
    for (unsigned long long number : {3, 5, 6, 7})
    {
        assistant.AddBlock(Block(number));
    }
    assistant.OnFinishAppending(Block(3));
    assistant.OnFinishRetrieving(Block(7));
    assistant.OnFinishAppending(Block(5));
    // Block 5 was reported finished last, so it goes first. After that the lowest finished number
    // wins: 3 before 7, although 7 was finished later than 3.
    EXPECT_EQ(Block(5), assistant.ReleaseBlock(0));
    EXPECT_EQ(Block(3), assistant.ReleaseBlock(0));
    EXPECT_EQ(Block(7), assistant.ReleaseBlock(0));
    // Block 6 was never finished.
    EXPECT_EQ(nullptr, assistant.ReleaseBlock(0));
    EXPECT_EQ(1u, assistant.GetResidentBlockCount());
}

TEST_F(ETMSSwapAssistantTest, ABlockInUseAgainIsNotReleased)
{
    ETMSSwapAssistant assistant(0);
    assistant.AddBlock(Block(1));
    assistant.AddBlock(Block(2));
    assistant.OnFinishRetrieving(Block(1));
    // Fetching block 1 puts it back in use and cancels its finished mark, so the release below
    // finds no candidate.
    EXPECT_EQ(Block(1), assistant.GetResidentBlock(1));
    EXPECT_EQ(nullptr, assistant.ReleaseBlock(4));
    EXPECT_EQ(nullptr, assistant.GetResidentBlock(4));
}

TEST_F(ETMSSwapAssistantTest, MisuseIsRefused)
{
    ETMSSwapAssistant assistant(0);
    assistant.AddBlock(Block(2));
    EXPECT_SE_ERROR(assistant.AddBlock(Block(2)), "InvalidOperation");
    // The number passed to ReleaseBlock must not belong to a resident block; block 2 is resident,
    // so the call raises.
    EXPECT_SE_ERROR(assistant.ReleaseBlock(2), "InvalidOperation");
}

TEST_F(ETMSSwapAssistantTest, IteratorWalksInBlockOrder)
{
    ETMSSwapAssistant assistant(0);
    for (unsigned long long number : {6, 1, 4})
    {
        assistant.AddBlock(Block(number));
    }
    Orvex::Support::AutoPtr<Orvex::DSI::IResidentBlockIterator> blocks = assistant.GetResidentBlocks();
    std::vector<unsigned long long> numbers;
    while (blocks->HasMore())
    {
        numbers.push_back(blocks->Next()->GetBlockNumber());
    }
    EXPECT_EQ((std::vector<unsigned long long>{1, 4, 6}), numbers);
    // Next past the end raises instead of returning null, so callers have to ask HasMore first.
    EXPECT_SE_ERROR(blocks->Next(), "InvalidOperation");
    assistant.Reset();
    EXPECT_EQ(0u, assistant.GetResidentBlockCount());
    EXPECT_FALSE(assistant.GetResidentBlocks()->HasMore());
}

} // namespace
