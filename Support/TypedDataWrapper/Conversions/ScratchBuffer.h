#pragma once

#include <cstddef>
#include <memory>

namespace Orvex
{
namespace Support
{

// A working buffer for one conversion: on the stack for the short values
// of the common case, on the heap for longer ones.
class ScratchBuffer
{
public:
    explicit ScratchBuffer(std::size_t size)
        : m_heap((size > sizeof(m_local)) ? new char[size] : nullptr),
          m_data((nullptr != m_heap) ? m_heap.get() : m_local)
    {
    }

    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    char* Get() { return m_data; }

private:
    char m_local[128];
    std::unique_ptr<char[]> m_heap;
    char* m_data;
};

} // namespace Support
} // namespace Orvex
