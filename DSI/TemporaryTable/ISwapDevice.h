#pragma once

namespace Orvex::DSI {

class RowBlock;

// The backing store of evicted row blocks.
class ISwapDevice
{
public:
    virtual ~ISwapDevice() {}

    virtual void FlushBlock(RowBlock* block) = 0;

    virtual bool ReadBlock(unsigned long long blockNumber, RowBlock* block) = 0;

    // Empties the store.
    virtual void Reset() = 0;
};

} // namespace Orvex::DSI
