#pragma once

#include "Support/CriticalSection.h"

#include <cstddef>
#include <vector>

namespace Orvex::DSI {

class MemoryFileBlock;
class RowBlock;
class RowBlockProperties;

// The process-wide budget of temporary storage. Every row block and memory-file block
// is charged when allocated and credited when released; allocations the budget cannot
// take are refused (null or false), never left to fail later.
class MemoryManager
{
public:
    // Memory strategies: 1 keeps everything in memory, 2 swaps and keeps a bounded number
    // of blocks of each store resident, 3 swaps only when the budget is exhausted.
    static constexpr unsigned short STRATEGY_MEMORY_ONLY = 1;
    static constexpr unsigned short STRATEGY_BOUNDED_RESIDENCY = 2;
    static constexpr unsigned short STRATEGY_SWAP_WHEN_FULL = 3;

    static constexpr unsigned int DEFAULT_LIMIT_BYTES = 1073741824;
    static constexpr unsigned short DEFAULT_THRESHOLD_PERCENT = 80;

    // A percent above 99 makes the threshold the limit.
    MemoryManager(unsigned int limitBytes, unsigned short thresholdPercent);

    virtual ~MemoryManager();

    // A new row block numbered blockNumber, or null when refused.
    virtual RowBlock* AllocateBlock(unsigned long long blockNumber, const RowBlockProperties& properties);

    // A new zero-filled block, or null when refused; size 0 throws.
    virtual MemoryFileBlock* AllocateBlock(unsigned long long size);

    // Appends count row blocks numbered 0 within the limit (the threshold is not consulted).
    // False when the limit ran out first; the blocks appended stay charged in out.
    virtual bool AllocateBlocksForNew(
        unsigned long long count, const RowBlockProperties& properties, std::vector<RowBlock*>& out);

    virtual void ReleaseBlock(RowBlock* block);

    virtual void ReleaseBlock(MemoryFileBlock* block);

    // bytes 0 throws.
    virtual bool IsMemoryAvailable(std::size_t bytes);

    virtual unsigned short GetMemoryStrategy();

    // The resident-block maximum of a store asking for requested: 0 means no maximum.
    virtual unsigned long long ChooseRowBlockCount(unsigned long long requested);

    virtual bool CanSwap();

    std::size_t GetMemoryLimit() const { return m_memoryLimit; }
    std::size_t GetThreshold() const { return m_threshold; }
    std::size_t GetBytesInUse();

    // Builds the instance from driver properties 18, 19 and 23 on first use.
    static MemoryManager* GetInstance();

    // Replaces (and deletes) the instance; null lets the next GetInstance build a new one.
    static void SetInstance(MemoryManager* instance);

    static bool IsValidMemoryStrategy(unsigned short strategy);

    // The charges of a block: its data plus the object that holds it.
    static std::size_t GetRowBlockCharge(const RowBlockProperties& properties);
    static std::size_t GetMemoryFileBlockCharge(std::size_t size);

private:
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    bool FitsLimit(unsigned long long charge) const;

    void Credit(std::size_t charge);

    std::size_t m_memoryLimit;
    std::size_t m_threshold;
    std::size_t m_bytesInUse;

    static MemoryManager* s_instance;
    static Support::CriticalSection s_criticalSection;
    static unsigned short s_memoryStrategy;
};

} // namespace Orvex::DSI
