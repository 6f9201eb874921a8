#pragma once

#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class RowBlock;
class RowBlockProperties;

// Decides which blocks of a row store stay resident and which one is evicted.
class ISwapAssistant
{
public:
    virtual ~ISwapAssistant() {}

    // The block has become resident.
    virtual void AddBlock(RowBlock* block) = 0;

    // May the store allocate one more block rather than evict one?
    virtual bool CanAllocNewBlock(const RowBlockProperties& layout) const = 0;

    // A fresh assistant of the same kind and settings, with no resident blocks.
    virtual Support::AutoPtr<ISwapAssistant> Clone() const = 0;

    virtual unsigned long long GetResidentBlockCount() const = 0;

    virtual Support::AutoPtr<IResidentBlockIterator> GetResidentBlocks() = 0;

    // Null when the block is not resident.
    virtual RowBlock* GetResidentBlock(unsigned long long blockNumber) = 0;

    virtual void OnFinishAppending(RowBlock* block) = 0;

    virtual void OnFinishRetrieving(RowBlock* block) = 0;

    // Chooses a resident block to evict, forgets it and returns it (null when none is resident).
    // blockNumber is the block for which room is being made.
    virtual RowBlock* ReleaseBlock(unsigned long long blockNumber) = 0;

    // Forgets all resident blocks.
    virtual void Reset() = 0;
};

} // namespace Orvex::DSI
