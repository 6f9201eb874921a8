#pragma once

#include <memory>
#include <utility>

namespace Orvex {
namespace Support {

// Sole owner of one heap object. Handing it on (copy, assignment, passing by
// value) moves the object and leaves the source empty, so an object passed to
// a callee that fails before taking it over is deleted with the parameter.
template <typename T>
class AutoPtr
{
public:
    AutoPtr() = default;
    explicit AutoPtr(T* object) : m_object(object) {}
    AutoPtr(AutoPtr& other) : m_object(other.m_object.release()) {}
    AutoPtr(AutoPtr&& other) noexcept : m_object(other.m_object.release()) {}
    template <typename U>
    AutoPtr(AutoPtr<U>& other) : m_object(other.Detach()) {}
    template <typename U>
    AutoPtr(AutoPtr<U>&& other) : m_object(other.Detach()) {}

    AutoPtr& operator=(AutoPtr& other)
    {
        Attach(other.Detach());
        return *this;
    }
    AutoPtr& operator=(AutoPtr&& other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }
    template <typename U>
    AutoPtr& operator=(AutoPtr<U>&& other)
    {
        Attach(other.Detach());
        return *this;
    }

    // Deletes the object held unless it is the given one, then holds it.
    void Attach(T* object)
    {
        if (m_object.get() != object)
        {
            m_object.reset(object);
        }
    }

    // Hands the object out; the pointer is empty afterwards.
    T* Detach() { return m_object.release(); }
    T* release() { return m_object.release(); }

    void Reset() { m_object.reset(); }
    T* Get() const { return m_object.get(); }
    bool IsNull() const { return !m_object; }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    T* operator->() const { return m_object.get(); }
    T& operator*() const { return *m_object; }

    void Swap(AutoPtr& other) noexcept { m_object.swap(other.m_object); }

private:
    std::unique_ptr<T> m_object;
};

} // namespace Support
} // namespace Orvex
