#pragma once

#include "DSI/TemporaryTable/ISwapDevice.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SwapFile;
}

namespace Orvex::DSI {

class RowBlockProperties;
class SwapManager;

// Keeps the evicted blocks of one row store in a private swap file, block b at
// b * block size, written short for a block that is not full. The file is owner-only
// and is removed from disk with the device.
class DiskSwapDevice : public ISwapDevice
{
public:
    // Creates the swap file in the swap directory; its errors propagate.
    DiskSwapDevice(const SwapManager* owner, const RowBlockProperties& layout);

    // Over a given swap file, which the device owns.
    DiskSwapDevice(const SwapManager* owner, const RowBlockProperties& layout, Support::AutoPtr<Support::SwapFile> file);

    ~DiskSwapDevice() override;

    // Throws "SwapSeekError" or "SwapWriteError".
    void FlushBlock(RowBlock* block) override;

    // Throws "SwapSeekError" or "SwapReadError".
    bool ReadBlock(unsigned long long blockNumber, RowBlock* block) override;

    void Reset() override;

    const Support::SwapFile& GetFile() const { return *m_file; }

private:
    void SeekToBlock(unsigned long long blockNumber);

    const SwapManager* m_owner;
    const RowBlockProperties* m_layout;
    Support::AutoPtr<Support::SwapFile> m_file;
};

} // namespace Orvex::DSI
