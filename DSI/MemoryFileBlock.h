#pragma once

#include <cstddef>

namespace Orvex::DSI {

// A zero-filled byte buffer of one memory-file block; made and destroyed by the memory manager.
class MemoryFileBlock
{
public:
    explicit MemoryFileBlock(std::size_t size) : m_buffer(new unsigned char[size]()), m_size(size) {}

    ~MemoryFileBlock() { delete[] m_buffer; }

    MemoryFileBlock(const MemoryFileBlock&) = delete;
    MemoryFileBlock& operator=(const MemoryFileBlock&) = delete;

    unsigned char* GetBuffer() { return m_buffer; }
    std::size_t GetSize() const { return m_size; }

private:
    unsigned char* m_buffer;
    std::size_t m_size;
};

} // namespace Orvex::DSI
