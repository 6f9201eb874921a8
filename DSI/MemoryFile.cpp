/*
 * Keeps a file's bytes in equal-sized blocks that are taken from the memory manager on the first
 * write to them and handed back on clearing or destruction. Reading and writing share one
 * position, split it into a block index and an offset, and copy piece by piece until the count is
 * met. Seeking may pass the end, but only a write makes the file larger. No lock is taken here, so
 * threads sharing a file must take turns.
 */
#include "DSI/MemoryFile.h"

#include "DSI/MemoryFileBlock.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/StorageErrors.h"

#include <algorithm>
#include <cstring>

namespace Orvex::DSI {

namespace {

const char* const SOURCE_NAME = "MemoryFile";

} // namespace

MemoryFile::MemoryFile(std::size_t blockSize) :
    m_name(std::string("MemoryFile")),
    m_position(0),
    m_size(0),
    m_blockSize(blockSize)
{
    // Read and Write divide by the block size, so zero cannot be allowed.
    if (0 == blockSize)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
}

MemoryFile::~MemoryFile()
{
    ReleaseBlocks();
}

bool MemoryFile::IsOpen()
{
    return true;
}

void MemoryFile::Flush()
{
}

const Support::orvex_wstring& MemoryFile::GetName() const
{
    return m_name;
}

std::int64_t MemoryFile::GetPosition()
{
    return m_position;
}

bool MemoryFile::ReOpen(Support::FileOpenMode)
{
    return true;
}

std::int64_t MemoryFile::Read(char* out_buffer, std::int64_t in_count)
{
    if ((nullptr == out_buffer) || (in_count <= 0))
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    // A seek may have left the position past the end, where the subtraction below would go
    // negative.
    if (m_position >= m_size)
    {
        return 0;
    }
    const std::int64_t count = std::min(in_count, m_size - m_position);
    std::uint64_t position = static_cast<std::uint64_t>(m_position);
    std::int64_t done = 0;
    while (done < count)
    {
        // With 100-byte blocks, position 250 is byte 50 of block 2; reading 120 bytes there copies
        // 50, then 70 from block 3.
        const std::size_t index = static_cast<std::size_t>(position / m_blockSize);
        const std::size_t inBlock = static_cast<std::size_t>(position % m_blockSize);
        // The throw leaves the position unmoved. Unwritten bytes inside an existing block read as
        // zeros instead, because blocks start zero-filled.
        if ((index >= m_blocks.size()) || (nullptr == m_blocks[index]))
        {
            StorageErrors::ThrowStorageError("SwapReadError");
        }
        const std::size_t piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(m_blockSize - inBlock, static_cast<std::uint64_t>(count - done)));
        std::memcpy(out_buffer + done, m_blocks[index]->GetBuffer() + inBlock, piece);
        done += static_cast<std::int64_t>(piece);
        position += piece;
    }
    m_position += count;
    return count;
}

MemoryFileBlock* MemoryFile::GetBlockForWrite(std::size_t index)
{
    if (index >= m_blocks.size())
    {
        // Skipped slots stay null, so a write far past the end allocates nothing for the gap.
        m_blocks.resize(index + 1, nullptr);
    }
    if (nullptr == m_blocks[index])
    {
        MemoryFileBlock* block = MemoryManager::GetInstance()->AllocateBlock(m_blockSize);
        if (nullptr == block)
        {
            StorageErrors::ThrowStorageError("DSIMemAllocErr");
        }
        // A refused allocation never gets here, so the slot stays null and a later write can try
        // again.
        m_blocks[index] = block;
    }
    return m_blocks[index];
}

std::int64_t MemoryFile::Write(const char* in_buffer, std::int64_t in_count)
{
    if ((nullptr == in_buffer) || (in_count < 0))
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    if (0 == in_count)
    {
        return 0;
    }
    std::uint64_t position = static_cast<std::uint64_t>(m_position);
    std::int64_t done = 0;
    while (done < in_count)
    {
        const std::size_t index = static_cast<std::size_t>(position / m_blockSize);
        const std::size_t inBlock = static_cast<std::size_t>(position % m_blockSize);
        MemoryFileBlock* block = GetBlockForWrite(index);
        const std::size_t piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(m_blockSize - inBlock, static_cast<std::uint64_t>(in_count - done)));
        std::memcpy(block->GetBuffer() + inBlock, in_buffer + done, piece);
        done += static_cast<std::int64_t>(piece);
        position += piece;
    }
    // If a block is refused midway, position and size keep their old values, although the earlier
    // pieces are already in their blocks.
    m_position += in_count;
    m_size = std::max(m_size, m_position);
    return in_count;
}

std::int64_t MemoryFile::Seek(std::int64_t in_offset, SeekDirection in_direction)
{
    std::int64_t position = 0;
    switch (in_direction)
    {
        case SEEK_FORWARD:
            position = m_position + in_offset;
            break;
        case SEEK_BACKWARD:
            position = m_position - in_offset;
            break;
        case SEEK_FROM_START:
            position = in_offset;
            break;
        case SEEK_FROM_END:
            // The offset counts back from the end: with a size of 100, 10 gives 90 and -10 gives
            // 110.
            position = m_size - in_offset;
            break;
        default:
            StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    if (position < 0)
    {
        m_position = 0;
        return -1;
    }
    m_position = position;
    return m_position;
}

void MemoryFile::Clear()
{
    ReleaseBlocks();
    m_position = 0;
    m_size = 0;
}

// Slots may be null, which ReleaseBlock ignores. Position and size are not touched, so Clear
// resets them itself.
void MemoryFile::ReleaseBlocks()
{
    MemoryManager* manager = MemoryManager::GetInstance();
    for (MemoryFileBlock* block : m_blocks)
    {
        manager->ReleaseBlock(block);
    }
    m_blocks.clear();
}

} // namespace Orvex::DSI
