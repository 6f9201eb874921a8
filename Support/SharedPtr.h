#pragma once

#include <utility>

namespace Orvex {
namespace Support {

// Shared owner of an object that carries its own reference count (Retain and
// Release, as UnsafeSharedObject provides). Taking an object or copying the
// pointer retains it; letting go releases it, which deletes the object at the
// last reference. An empty pointer holds nothing.
template <typename T>
class SharedPtr
{
public:
    SharedPtr() = default;
    SharedPtr(T* object) : m_object(object) { Take(m_object); }
    SharedPtr(const SharedPtr& other) : m_object(other.m_object) { Take(m_object); }
    SharedPtr(SharedPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    template <typename U>
    SharedPtr(const SharedPtr<U>& other) : m_object(other.Get()) { Take(m_object); }
    ~SharedPtr() { Drop(m_object); }

    SharedPtr& operator=(const SharedPtr& other)
    {
        Reset(other.m_object);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        if (this != &other)
        {
            T* old = m_object;
            m_object = other.m_object;
            other.m_object = nullptr;
            Drop(old);
        }
        return *this;
    }
    SharedPtr& operator=(T* object)
    {
        Reset(object);
        return *this;
    }

    // Retains the new object first, so resetting to the object held is safe.
    void Reset(T* object = nullptr)
    {
        Take(object);
        T* old = m_object;
        m_object = object;
        Drop(old);
    }

    // Drops this pointer's reference; the pointer is empty afterwards.
    void DecreaseRef() { Reset(); }

    T* Get() const { return m_object; }
    bool IsNull() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    bool operator==(const SharedPtr& other) const { return m_object == other.m_object; }
    bool operator!=(const SharedPtr& other) const { return m_object != other.m_object; }

private:
    static void Take(T* object)
    {
        if (object)
        {
            object->Retain();
        }
    }
    static void Drop(T* object)
    {
        if (object)
        {
            object->Release();
        }
    }

    T* m_object = nullptr;
};

} // namespace Support
} // namespace Orvex
