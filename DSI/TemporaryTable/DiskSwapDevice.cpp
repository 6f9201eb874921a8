/*
 * Moves row blocks between memory and a swap file, using the block number to find the place in the
 * file. Writing and reading both seek first, so blocks may be flushed and fetched in any order. A
 * flush writes just the used part of the block, and a read lets the block work out its row count
 * from the number of bytes returned.
 */
#include "DSI/TemporaryTable/DiskSwapDevice.h"

#include "DSI/FileFactory.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "Support/SwapFile.h"

namespace Orvex::DSI {

DiskSwapDevice::DiskSwapDevice(const SwapManager* owner, const RowBlockProperties& layout) :
    DiskSwapDevice(owner, layout, Support::AutoPtr<Support::SwapFile>(new Support::SwapFile(FileFactory::GetSwapDirectory())))
{
}

// The owner and the layout are kept as plain pointers and must outlive the device.
DiskSwapDevice::DiskSwapDevice(
    const SwapManager* owner, const RowBlockProperties& layout, Support::AutoPtr<Support::SwapFile> file) :
    m_owner(owner),
    m_layout(&layout),
    m_file(file)
{
}

DiskSwapDevice::~DiskSwapDevice()
{
}

void DiskSwapDevice::SeekToBlock(unsigned long long blockNumber)
{
    // Places are spaced by the full block size even when less is written: with blocks of 65536
    // bytes, block 3 starts at 196608.
    const unsigned long long offset = blockNumber * m_layout->m_blockSize;
    if (m_file->Seek(static_cast<std::int64_t>(offset), Support::IFile::SEEK_FROM_START) !=
        static_cast<std::int64_t>(offset))
    {
        StorageErrors::ThrowStorageError("SwapSeekError");
    }
}

void DiskSwapDevice::FlushBlock(RowBlock* block)
{
    SeekToBlock(block->GetBlockNumber());
    const std::int64_t size = static_cast<std::int64_t>(block->GetImageSize());
    if (m_file->Write(reinterpret_cast<const char*>(block->GetBuffer()), size) != size)
    {
        StorageErrors::ThrowStorageError("SwapWriteError");
    }
}

bool DiskSwapDevice::ReadBlock(unsigned long long blockNumber, RowBlock* block)
{
    SeekToBlock(blockNumber);
    const std::int64_t size = static_cast<std::int64_t>(m_layout->m_blockSize);
    const std::int64_t bytesRead = m_file->Read(reinterpret_cast<char*>(block->GetBuffer()), size);
    // Only the store's last block may have been written short.
    if ((blockNumber + 1 < m_owner->GetBlockCount()) && (bytesRead < size))
    {
        StorageErrors::ThrowStorageError("SwapReadError");
    }
    // Update refuses a byte count that does not come out at whole rows, so a damaged tail ends as
    // a read error rather than as wrong rows.
    if (!block->Update(blockNumber, bytesRead))
    {
        StorageErrors::ThrowStorageError("SwapReadError");
    }
    return true;
}

void DiskSwapDevice::Reset()
{
    m_file->Clear();
}

} // namespace Orvex::DSI
