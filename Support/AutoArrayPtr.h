/*
 * Owns a heap array through a unique_ptr and keeps its element count beside it. Every operation
 * that changes the pointer also sets the count, so a null pointer goes with length 0.
 */
#pragma once

#include <cstddef>
#include <memory>

namespace Orvex {
namespace Support {

// Sole owner of an array together with its length; moving it leaves the
// source empty (no data, length 0).
template <typename T>
class AutoArrayPtr
{
public:
    AutoArrayPtr() = default;
    explicit AutoArrayPtr(std::size_t length) : m_array(new T[length]()), m_length(length) {}
    AutoArrayPtr(T* array, std::size_t length) : m_array(array), m_length(array ? length : 0) {}
    AutoArrayPtr(AutoArrayPtr&& other) noexcept
        : m_array(std::move(other.m_array)), m_length(other.m_length)
    {
        other.m_length = 0;
    }
    AutoArrayPtr& operator=(AutoArrayPtr&& other) noexcept
    {
        // Without this test a self-move would keep the array but set its length to 0.
        if (this != &other)
        {
            m_array = std::move(other.m_array);
            m_length = other.m_length;
            other.m_length = 0;
        }
        return *this;
    }
    AutoArrayPtr(const AutoArrayPtr&) = delete;
    AutoArrayPtr& operator=(const AutoArrayPtr&) = delete;

    void Attach(T* array, std::size_t length)
    {
        // Resetting to the pointer already held would delete the array still in use; in that case
        // only the length changes.
        if (m_array.get() != array)
        {
            m_array.reset(array);
        }
        m_length = array ? length : 0;
    }

    // The caller must delete[] the result, and read GetLength() beforehand because the count is
    // cleared here.
    T* Detach()
    {
        m_length = 0;
        return m_array.release();
    }

    void Clear()
    {
        m_array.reset();
        m_length = 0;
    }

    T* Get() const { return m_array.get(); }
    std::size_t GetLength() const { return m_length; }
    bool IsNull() const { return !m_array; }
    T& operator[](std::size_t index) const { return m_array[index]; }

private:
    std::unique_ptr<T[]> m_array;
    std::size_t m_length = 0;
};

} // namespace Support
} // namespace Orvex
