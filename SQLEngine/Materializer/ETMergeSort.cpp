/*
 * Sorts a row store by repeated merging between two stores. In the first pass each block is a run,
 * ordered by sorting its row index as it is brought in; each pass then merges groups of runs into
 * longer ones, and the stores swap roles until one run is left. Within a group, a heap of chunks,
 * one per run, yields the next row to copy. The input, the output and the heap are members shared
 * by all steps, so one sorter can serve only one Sort at a time. Cancellation is polled throughout
 * and ends the sort with an exception.
 */
#include "SQLEngine/Materializer/ETMergeSort.h"

#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "SQLEngine/Materializer/ETChunk.h"
#include "SQLEngine/Materializer/ETRowComparator.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

// The blocks a store that holds a sorted result keeps for reading it.
const unsigned long long RESULT_BLOCKS = 3;

// The low half of a row-index entry is the row's byte offset in the block.
const std::uint64_t ROW_OFFSET_MASK = 0xFFFFFFFFu;

[[noreturn]] void ThrowCanceled()
{
    throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
}

[[noreturn]] void ThrowMemAlloc()
{
    throw Support::ErrorException(
        Support::DIAG_HY013, Support::DSI_COMPONENT_ID, Support::ErrorException::AsciiKey("DSIMemAllocErr"), -1, -1);
}

bool IsCanceled(const std::atomic<bool>& cancel)
{
    // Relaxed order is enough, because the flag is only polled and no other data is read on the
    // strength of it.
    return cancel.load(std::memory_order_relaxed);
}

unsigned long long HeldBlocks(const DSI::SwapManager& store)
{
    return store.GetOwnedBlockCount() + store.GetPooledBlockCount();
}

} // namespace

ETMergeSort::ETMergeSort(std::uintptr_t fanIn, ETRowComparator& comparator) :
    m_input(nullptr),
    m_output(nullptr),
    m_fanIn(fanIn),
    m_comparator(&comparator),
    m_chunkComparator(comparator),
    m_passCount(0)
{
    // A fan-in below two would never reduce the runs.
    if (m_fanIn < 2)
    {
        SE_THROW_INVALID_ARG("TemporaryTable/ETMergeSort");
    }
}

ETMergeSort::~ETMergeSort()
{
    FreeChunks();
}

void ETMergeSort::FreeChunks()
{
    // Chunks exist only once Sort has set the input store, so the null it starts with is not
    // dereferenced here.
    for (ETChunk* chunk : m_chunks)
    {
        m_input->MarkFinishRetrieving(chunk->m_block);
        delete chunk;
    }
    m_chunks.clear();
}

void ETMergeSort::Sort(Support::AutoPtr<DSI::SwapManager>& store, const std::atomic<bool>& cancel)
{
    m_passCount = 0;
    DSI::SwapManager* given = store.Get();
    given->MarkFinishAppending();
    given->MarkFinishRetrieving(nullptr);
    m_input = given;
    m_output = nullptr;
    if (IsCanceled(cancel))
    {
        ThrowCanceled();
    }
    // A single block needs only its index sorted, which MoveToRow does on bringing it in, so no
    // second store is made. An empty store takes the longer path, where the merge loop ends at
    // once.
    if (1 == given->GetBlockCount())
    {
        DSI::RowBlock* block = nullptr;
        MoveToRow(block, 0, true);
        given->MarkFinishRetrieving(block);
        return;
    }

    // Kept so that the caller's setting can be put back on both the normal and the failing path.
    const unsigned long long minimum = given->GetMinimumBlockCount();
    given->SetMinimumBlockCount(2);
    Support::AutoPtr<DSI::SwapManager> created;
    try
    {
        created = Support::AutoPtr<DSI::SwapManager>(new DSI::SwapManager(*given, 1));
        m_output = created.Get();
        MergeBlocks(cancel);
    }
    catch (...)
    {
        // The chunks point into blocks of the input store, so they must go before either store is
        // destroyed.
        FreeChunks();
        // A pass only reads its input, so the input store still holds every row.
        if (m_input != given)
        {
            store.Swap(created);
        }
        store->SetMinimumBlockCount(minimum);
        store->MarkFinishAppending();
        store->MarkFinishRetrieving(nullptr);
        throw;
    }
    // The roles swap after every pass, so an odd number of passes leaves the result in the created
    // store and an even number leaves it in the given one.
    if (m_input != given)
    {
        store.Swap(created);
    }
    // Dropping the leftover store first frees its blocks before the result store allocates its
    // own.
    created.Reset();
    store->SetMinimumBlockCount(minimum);
    store->AllocateToMinimumNumberOfOwnedBlocks();
    store->MarkFinishAppending();
    store->MarkFinishRetrieving(nullptr);
}

void ETMergeSort::MergeBlocks(const std::atomic<bool>& cancel)
{
    std::uintptr_t runLength = static_cast<std::uintptr_t>(m_input->GetRowsPerBlock());
    std::uintptr_t runs = static_cast<std::uintptr_t>(m_input->GetBlockCount());
    bool sortBlocks = true;
    for (;;)
    {
        if (IsCanceled(cancel))
        {
            ThrowCanceled();
        }
        if (runs <= 1)
        {
            break;
        }
        const unsigned long long inMemory = HeldBlocks(*m_input) + HeldBlocks(*m_output);
        // One block is held back for the output, and the rest can serve the input. With 10 runs, a
        // fan-in of 8 and 6 blocks in memory, the input is offered 5.
        const unsigned long long spare = (0 == inMemory) ? 0 : inMemory - 1;
        m_input->SetMinimumBlockCount(2);
        m_output->SetMinimumBlockCount(1);
        const unsigned long long fan = std::min<unsigned long long>(std::min<unsigned long long>(runs, m_fanIn), spare);

        // From the second pass on, this discards the rows of the previous input, which have all
        // been merged into the present one.
        m_output->Reset();
        m_output->TransferBlocksUntilDestinationReachesNumber(*m_input, fan);
        if (!m_input->AllocateToMinimumNumberOfOwnedBlocks())
        {
            ThrowMemAlloc();
        }
        // The input store now holds at least two blocks and the fan-in is at least two,
        // so every group merges two runs or more.
        const std::uintptr_t groupSize =
            static_cast<std::uintptr_t>(std::min<unsigned long long>(m_fanIn, HeldBlocks(*m_input)));

        std::uintptr_t groups = 0;
        // Ten runs in groups of 4 become runs of 4, 4 and 2, leaving 3 for the next pass.
        for (std::uintptr_t first = 0; first < runs; first += groupSize)
        {
            MergeChunks(ETMergeInfo{first, runLength, std::min(groupSize, runs - first), sortBlocks, &cancel});
            ++groups;
            if (IsCanceled(cancel))
            {
                ThrowCanceled();
            }
        }
        // This is the nominal length: the last run may be shorter, which MergeChunks handles with
        // the row count.
        runLength *= groupSize;
        m_output->MarkFinishAppending();
        // The merged rows were appended in sorted order, so blocks of later passes need no index
        // sort.
        sortBlocks = false;
        std::swap(m_input, m_output);
        ++m_passCount;
        runs = groups;
    }
    // The spent store may now give up every block it has.
    m_output->SetMinimumBlockCount(0);
    m_output->TransferBlocksUntilDestinationReachesNumber(*m_input, RESULT_BLOCKS);
}

void ETMergeSort::MakeChunks(const ETMergeInfo& info)
{
    if (IsCanceled(*info.m_cancel))
    {
        ThrowCanceled();
    }
    // With the room reserved, adding a chunk cannot fail on reallocation and lose the new object.
    m_chunks.reserve(info.m_runCount);
    for (std::uintptr_t i = 0; i < info.m_runCount; ++i)
    {
        // With runs of 100 rows and a first run of 4, the second chunk starts at row (4 + 1) * 100
        // = 500.
        const std::uintptr_t start = (info.m_firstRun + i) * info.m_runLength;
        DSI::RowBlock* block = nullptr;
        MoveToRow(block, start, info.m_sortBlocks);
        m_chunks.push_back(new ETChunk{start, start, block});
        std::push_heap(m_chunks.begin(), m_chunks.end(), m_chunkComparator);
        if (IsCanceled(*info.m_cancel))
        {
            ThrowCanceled();
        }
    }
}

void ETMergeSort::MergeChunks(const ETMergeInfo& info)
{
    MakeChunks(info);
    const std::uintptr_t rowCount = static_cast<std::uintptr_t>(m_input->GetRowCount());
    for (;;)
    {
        if (IsCanceled(*info.m_cancel))
        {
            ThrowCanceled();
        }
        if (m_chunks.empty())
        {
            return;
        }
        ETChunk* top = m_chunks.front();
        CopyRow(m_output->AppendRow(), top);
        // The chunk leaves the heap before its row advances, since changing the key of an element
        // inside would break the heap order.
        std::pop_heap(m_chunks.begin(), m_chunks.end(), m_chunkComparator);
        m_chunks.pop_back();
        ++top->m_currentRow;
        // The row count stops a short last run: with runs of 400 rows and 1000 rows in all, the
        // run starting at row 800 ends after 200.
        if ((top->m_currentRow - top->m_startRow < info.m_runLength) && (top->m_currentRow < rowCount))
        {
            // The chunk goes back into the list before its block moves, so that FreeChunks still
            // finds it if the move throws. It joins the heap order only once it stands on its new
            // row.
            m_chunks.push_back(top);
            MoveToRow(top->m_block, top->m_currentRow, info.m_sortBlocks);
            std::push_heap(m_chunks.begin(), m_chunks.end(), m_chunkComparator);
        }
        else
        {
            m_input->MarkFinishRetrieving(top->m_block);
            delete top;
        }
    }
}

bool ETMergeSort::MoveToRow(DSI::RowBlock*& block, std::uintptr_t row, bool sortBlock)
{
    const bool brought = m_input->MoveToRow(block, row);
    // A block that was already current keeps its order, so the index is sorted only when a block
    // is newly brought in.
    if (brought && sortBlock)
    {
        SortBlockIndex(block);
        // The row's place in the block changed with the index.
        block->MoveToRow(row);
    }
    return brought;
}

void ETMergeSort::SortBlockIndex(DSI::RowBlock* block)
{
    unsigned char* data = block->GetBuffer();
    // The block's buffer begins with one 64-bit entry per row. Only these entries are reordered;
    // the row bytes stay where they are.
    std::uint64_t* index = reinterpret_cast<std::uint64_t*>(data);
    // Both sides of a comparison lie in this one block, so both offsets count from the same
    // buffer.
    m_comparator->SetLeftBase(data);
    m_comparator->SetRightBase(data);
    // Captured by reference because std::sort copies its predicate, and the row comparator should
    // not be copied with it.
    const ETRowComparator& comparator = *m_comparator;
    std::sort(index, index + block->GetRowCount(), [&comparator](std::uint64_t left, std::uint64_t right) {
        return comparator(static_cast<std::uintptr_t>(left & ROW_OFFSET_MASK), static_cast<std::uintptr_t>(right & ROW_OFFSET_MASK));
    });
}

void ETMergeSort::CopyRow(DSI::RowBlock* outputBlock, ETChunk* chunk)
{
    // The row is copied as raw bytes, which relies on both stores having the same row layout. Both
    // blocks must already stand on their rows: AppendRow sees to the output and MoveToRow to the
    // chunk.
    std::memcpy(outputBlock->GetBuffer() + outputBlock->GetCurrentRowOffset(),
        chunk->m_block->GetBuffer() + chunk->m_block->GetCurrentRowOffset(),
        static_cast<std::size_t>(m_input->GetRowSize()));
}

} // namespace SQLEngine
} // namespace Orvex
