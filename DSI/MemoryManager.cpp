/*
 * Hands out row blocks and memory-file blocks against one shared byte budget, and answers null or
 * false instead of throwing when the budget or the heap runs out. Each block is charged its data
 * size plus its object size when made, and the same amount is credited when it is released. The
 * single instance is built on first use from driver properties, with defaults for missing ones.
 * One static lock guards both the instance pointer and the byte count, so it outlives a replaced
 * instance.
 */
#include "DSI/MemoryManager.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

#include <new>
#include <stdexcept>

namespace Orvex::DSI {

using Support::CriticalSectionLock;

namespace {

const char* const SOURCE_NAME = "MemoryManager";

const DSIDriverPropertyKey KEY_MEMORY_STRATEGY = DSIDriverPropertyKey(18);
const DSIDriverPropertyKey KEY_MEMORY_LIMIT = DSIDriverPropertyKey(19);
const DSIDriverPropertyKey KEY_THRESHOLD_PERCENT = DSIDriverPropertyKey(23);

// The driver's value of a key, or null when it has none (an absent key throws).
Support::AttributeData* GetDriverProperty(DSIDriverPropertyKey key)
{
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    if (nullptr == driver)
    {
        return nullptr;
    }
    try
    {
        return driver->GetProperty(key);
    }
    catch (const Support::ErrorException&)
    {
        return nullptr;
    }
}

// A missing driver, an absent key and a value that cannot be read as this type all give false and
// leave out unchanged.
bool ReadUInt16(DSIDriverPropertyKey key, unsigned short& out)
{
    Support::AttributeData* value = GetDriverProperty(key);
    if (nullptr == value)
    {
        return false;
    }
    try
    {
        out = value->GetUInt16Value();
        return true;
    }
    catch (const Support::ErrorException&)
    {
        return false;
    }
}

bool ReadUInt32(DSIDriverPropertyKey key, unsigned int& out)
{
    Support::AttributeData* value = GetDriverProperty(key);
    if (nullptr == value)
    {
        return false;
    }
    try
    {
        out = value->GetUInt32Value();
        return true;
    }
    catch (const Support::ErrorException&)
    {
        return false;
    }
}

// Deletes the instance when the library is unloaded.
struct InstanceReaper
{
    ~InstanceReaper() { MemoryManager::SetInstance(nullptr); }
};

} // namespace

MemoryManager* MemoryManager::s_instance = nullptr;
Support::CriticalSection MemoryManager::s_criticalSection;
unsigned short MemoryManager::s_memoryStrategy = STRATEGY_BOUNDED_RESIDENCY;

namespace {
// Defined after the critical section, so it is destroyed first and SetInstance can still take the
// lock.
InstanceReaper s_reaper;
}

MemoryManager::MemoryManager(unsigned int limitBytes, unsigned short thresholdPercent) :
    m_memoryLimit(limitBytes),
    m_threshold(limitBytes),
    m_bytesInUse(0)
{
    // The limit caps the total, while the threshold decides when AllocateBlock stops handing out
    // blocks. A limit of 1000 with 80 percent gives 800: at 799 bytes in use a charge of 201 still
    // passes, at 800 none does. From 100 percent up, both are equal. The product is formed in 64
    // bits because it can exceed 32.
    if (thresholdPercent <= 99)
    {
        m_threshold = static_cast<std::size_t>(static_cast<unsigned long long>(limitBytes) * thresholdPercent / 100);
    }
}

MemoryManager::~MemoryManager()
{
}

// Must match the charge added in AllocateBlock and AllocateBlocksForNew, or the count drifts with
// every release.
std::size_t MemoryManager::GetRowBlockCharge(const RowBlockProperties& properties)
{
    return static_cast<std::size_t>(properties.m_blockSize + sizeof(RowBlock));
}

std::size_t MemoryManager::GetMemoryFileBlockCharge(std::size_t size)
{
    return size + sizeof(MemoryFileBlock);
}

// Needs the lock held. Comparing with the room left avoids a sum that could overflow; the
// subtraction cannot wrap because every charge passes this test before it is added.
bool MemoryManager::FitsLimit(unsigned long long charge) const
{
    return charge <= static_cast<unsigned long long>(m_memoryLimit - m_bytesInUse);
}

void MemoryManager::Credit(std::size_t charge)
{
    // Blocks charged to a replaced instance may come back to this one: never underflow.
    m_bytesInUse = (charge > m_bytesInUse) ? 0 : (m_bytesInUse - charge);
}

RowBlock* MemoryManager::AllocateBlock(unsigned long long blockNumber, const RowBlockProperties& properties)
{
    CriticalSectionLock lock(s_criticalSection);
    const unsigned long long charge = properties.m_blockSize + sizeof(RowBlock);
    if ((m_bytesInUse >= m_threshold) || !FitsLimit(charge))
    {
        return nullptr;
    }
    RowBlock* block = nullptr;
    try
    {
        block = new RowBlock(blockNumber, properties);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    // Charged only once the block exists, so a failed allocation leaves the count as it was.
    m_bytesInUse += static_cast<std::size_t>(charge);
    return block;
}

MemoryFileBlock* MemoryManager::AllocateBlock(unsigned long long size)
{
    if (0 == size)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    CriticalSectionLock lock(s_criticalSection);
    const unsigned long long charge = size + sizeof(MemoryFileBlock);
    // A size near the top of the range wraps when the object size is added; the charge then comes
    // out smaller than the size and is refused.
    if ((m_bytesInUse >= m_threshold) || (charge < size) || !FitsLimit(charge))
    {
        return nullptr;
    }
    MemoryFileBlock* block = nullptr;
    try
    {
        block = new MemoryFileBlock(static_cast<std::size_t>(size));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    m_bytesInUse += static_cast<std::size_t>(charge);
    return block;
}

// Checks only the limit and not the threshold, so it can succeed where AllocateBlock already
// refuses. On false, the blocks made so far stay in out and stay charged, and the caller has to
// release them.
bool MemoryManager::AllocateBlocksForNew(
    unsigned long long count, const RowBlockProperties& properties, std::vector<RowBlock*>& out)
{
    if (0 == count)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    CriticalSectionLock lock(s_criticalSection);
    const unsigned long long charge = properties.m_blockSize + sizeof(RowBlock);
    try
    {
        // Reserving first means push_back cannot fail and lose a block just created. A count too
        // large for the vector ends in the length_error handler.
        out.reserve(out.size() + count);
        for (unsigned long long i = 0; i < count; ++i)
        {
            if (!FitsLimit(charge))
            {
                return false;
            }
            RowBlock* block = new RowBlock(0, properties);
            out.push_back(block);
            m_bytesInUse += static_cast<std::size_t>(charge);
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    catch (const std::length_error&)
    {
        return false;
    }
    return true;
}

void MemoryManager::ReleaseBlock(RowBlock* block)
{
    if (nullptr == block)
    {
        return;
    }
    CriticalSectionLock lock(s_criticalSection);
    // The charge is worked out from the block's own layout, so this has to come before the delete.
    Credit(GetRowBlockCharge(block->GetLayout()));
    delete block;
}

void MemoryManager::ReleaseBlock(MemoryFileBlock* block)
{
    if (nullptr == block)
    {
        return;
    }
    CriticalSectionLock lock(s_criticalSection);
    Credit(GetMemoryFileBlockCharge(block->GetSize()));
    delete block;
}

bool MemoryManager::IsMemoryAvailable(std::size_t bytes)
{
    if (0 == bytes)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    CriticalSectionLock lock(s_criticalSection);
    // The answer is only a snapshot that reserves nothing, and AllocateBlock also adds the object
    // size to what it needs.
    return (m_bytesInUse < m_threshold) && (m_memoryLimit - m_bytesInUse >= bytes);
}

unsigned short MemoryManager::GetMemoryStrategy()
{
    return s_memoryStrategy;
}

// A request for 8 gives 8 under bounded residency and 0 under the other strategies.
unsigned long long MemoryManager::ChooseRowBlockCount(unsigned long long requested)
{
    return (STRATEGY_BOUNDED_RESIDENCY == s_memoryStrategy) ? requested : 0;
}

bool MemoryManager::CanSwap()
{
    return STRATEGY_MEMORY_ONLY != s_memoryStrategy;
}

std::size_t MemoryManager::GetBytesInUse()
{
    CriticalSectionLock lock(s_criticalSection);
    return m_bytesInUse;
}

MemoryManager* MemoryManager::GetInstance()
{
    CriticalSectionLock lock(s_criticalSection);
    if (nullptr == s_instance)
    {
        unsigned short strategy = 0;
        // A missing or invalid strategy keeps the current one, which is static and so survives a
        // change of instance.
        if (ReadUInt16(KEY_MEMORY_STRATEGY, strategy) && IsValidMemoryStrategy(strategy))
        {
            s_memoryStrategy = strategy;
        }
        unsigned int limit = 0;
        if (!ReadUInt32(KEY_MEMORY_LIMIT, limit) || (0 == limit))
        {
            limit = DEFAULT_LIMIT_BYTES;
        }
        // With the memory-only strategy the percentage stays at 100, so blocks are handed out
        // right up to the limit. Otherwise the property or its default applies.
        unsigned short percent = 100;
        if ((STRATEGY_MEMORY_ONLY != s_memoryStrategy) && !ReadUInt16(KEY_THRESHOLD_PERCENT, percent))
        {
            percent = DEFAULT_THRESHOLD_PERCENT;
        }
        s_instance = new MemoryManager(limit, percent);
    }
    return s_instance;
}

// Takes ownership of the instance and deletes the previous one, so pointers from earlier
// GetInstance calls become invalid. After null, the next GetInstance reads the properties again
// and builds a new one.
void MemoryManager::SetInstance(MemoryManager* instance)
{
    CriticalSectionLock lock(s_criticalSection);
    // Passing the current instance again must do nothing, or it would be deleted and then kept.
    if (instance != s_instance)
    {
        delete s_instance;
        s_instance = instance;
    }
}

// Accepts the whole range between the two constants, so any strategy added must be numbered within
// it.
bool MemoryManager::IsValidMemoryStrategy(unsigned short strategy)
{
    return (STRATEGY_MEMORY_ONLY <= strategy) && (strategy <= STRATEGY_SWAP_WHEN_FULL);
}

} // namespace Orvex::DSI
