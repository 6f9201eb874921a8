#pragma once

#include "Support/AutoPtr.h"
#include "Support/IFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace Support {
class SqlData;
}

namespace SQLEngine {

// Values written one after another at their actual length, then read back in the same order
// or at the positions they were appended at. A spool that fits in its buffer stays in memory;
// a larger one goes on into a scratch file of the temporary storage (a swap file, or a memory
// file under the memory-only strategy).
class DSIExtValueSpool
{
public:
    explicit DSIExtValueSpool(std::size_t bufferSize);

    ~DSIExtValueSpool();

    DSIExtValueSpool(const DSIExtValueSpool&) = delete;
    DSIExtValueSpool& operator=(const DSIExtValueSpool&) = delete;

    // Appends bytes and returns the position of the first. File failures raise "SwapWriteError".
    std::uint64_t Append(const void* data, std::size_t count);

    // Appends the holder's value, or NULL, for Read.
    void Write(Support::SqlData* value);

    // Ends writing; the next Read returns the first value written.
    void Rewind();

    // Reads the next value into a holder of the type it was written from. File failures
    // raise "SwapSeekError" or "SwapReadError".
    void Read(Support::SqlData* out);

    // After Rewind, instead of Read: copies count bytes appended from position on.
    void ReadAt(std::uint64_t position, void* out, std::size_t count);

private:
    void Get(void* data, std::size_t count);
    void FlushBuffer();
    void FillBuffer();

    std::vector<unsigned char> m_buffer;

    // Writing: the bytes in the buffer not yet in the file. Reading: the bytes the buffer holds.
    std::size_t m_used = 0;

    // Reading: the next byte of the buffer.
    std::size_t m_position = 0;

    // Bytes moved from the buffer to the file.
    std::uint64_t m_flushed = 0;

    // Made only when the values outgrow the buffer.
    Support::AutoPtr<Support::IFile> m_file;
};

} // namespace SQLEngine
} // namespace Orvex
