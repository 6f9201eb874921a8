#pragma once

#include "Support/IFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex::DSI {

class MemoryFileBlock;

// A file held entirely in memory, in fixed-size blocks charged to the memory manager.
// Block k covers positions k * block size to (k + 1) * block size - 1; a stretch never
// written has no block.
class MemoryFile : public Support::IFile
{
public:
    explicit MemoryFile(std::size_t blockSize);

    ~MemoryFile() override;

    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() override;

    void Flush() override;

    const Support::orvex_wstring& GetName() const override;

    std::int64_t GetPosition() override;

    // Throws DSIException "SwapReadError" when the bytes to read cross a stretch never written.
    std::int64_t Read(char* out_buffer, std::int64_t in_count) override;

    bool ReOpen(Support::FileOpenMode in_mode) override;

    // A position below 0 gives -1 and leaves the position at 0.
    std::int64_t Seek(std::int64_t in_offset, SeekDirection in_direction) override;

    // Throws DSIException "DSIMemAllocErr" when the memory manager refuses a block.
    std::int64_t Write(const char* in_buffer, std::int64_t in_count) override;

    // Gives every block back and empties the file.
    virtual void Clear();

    std::size_t GetBlockCount() const { return m_blocks.size(); }
    std::int64_t GetSize() const { return m_size; }

private:
    void ReleaseBlocks();

    // The block holding a position, created when missing.
    MemoryFileBlock* GetBlockForWrite(std::size_t index);

    std::vector<MemoryFileBlock*> m_blocks;
    Support::orvex_wstring m_name;
    std::int64_t m_position;
    std::int64_t m_size;
    std::size_t m_blockSize;
};

} // namespace Orvex::DSI
