#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex {
namespace Support {

// A vector of owned heap objects: destroying or clearing it deletes every
// non-null element.
template <typename T>
class AutoVector
{
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    AutoVector() = default;
    AutoVector(const AutoVector&) = delete;
    AutoVector& operator=(const AutoVector&) = delete;
    AutoVector(AutoVector&& other) noexcept : m_elements(std::move(other.m_elements)) {}
    AutoVector& operator=(AutoVector&& other) noexcept
    {
        if (this != &other)
        {
            DeleteClear();
            m_elements.swap(other.m_elements);
        }
        return *this;
    }
    ~AutoVector() { DeleteClear(); }

    // Takes ownership of the element (null is allowed and kept as a slot).
    void push_back(T* element)
    {
        std::unique_ptr<T> guard(element);
        m_elements.push_back(element);
        guard.release();
    }

    // Hands out the element at the index; its slot becomes null.
    T* Detach(std::size_t index)
    {
        T* element = m_elements[index];
        m_elements[index] = nullptr;
        return element;
    }

    // Deletes the element at the index and stores the given one there.
    void Replace(std::size_t index, T* element)
    {
        if (m_elements[index] != element)
        {
            delete m_elements[index];
            m_elements[index] = element;
        }
    }

    void DeleteClear()
    {
        for (T* element : m_elements)
        {
            delete element;
        }
        m_elements.clear();
    }
    void clear() { DeleteClear(); }

    // Hands out every element; the vector is empty afterwards.
    std::vector<T*> DetachAll()
    {
        std::vector<T*> elements;
        elements.swap(m_elements);
        return elements;
    }

    void swap(AutoVector& other) noexcept { m_elements.swap(other.m_elements); }
    void reserve(std::size_t n) { m_elements.reserve(n); }
    std::size_t size() const { return m_elements.size(); }
    bool empty() const { return m_elements.empty(); }
    T* operator[](std::size_t index) const { return m_elements[index]; }
    T* at(std::size_t index) const { return m_elements.at(index); }
    T* back() const { return m_elements.back(); }
    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }
    const std::vector<T*>& GetVector() const { return m_elements; }

private:
    std::vector<T*> m_elements;
};

} // namespace Support
} // namespace Orvex
