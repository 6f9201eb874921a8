#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {

// Base of objects held by SharedPtr: a plain (non-atomic) reference count,
// 0 after construction; the release that drops it from 1 deletes the object.
// Not for objects shared between threads.
class UnsafeSharedObject
{
public:
    virtual ~UnsafeSharedObject() = default;

    void Retain() const { ++m_refCount; }
    void Release() const
    {
        if (--m_refCount <= 0)
        {
// The destructor is virtual, so the whole object goes even where this base sits at an offset
// inside it; the compiler's heap-object check cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif
            delete this;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
    }
    std::int32_t GetRefCount() const { return m_refCount; }

protected:
    UnsafeSharedObject() = default;
    // A copy is a new object with references of its own.
    UnsafeSharedObject(const UnsafeSharedObject&) : m_refCount(0) {}
    UnsafeSharedObject& operator=(const UnsafeSharedObject&) { return *this; }

private:
    mutable std::int32_t m_refCount = 0;
};

// Mixes the count into an interface: instances derive from the interface.
template <typename Interface>
class UnsafeSharedObjectT : public Interface
{
public:
    void Retain() const { ++m_refCount; }
    void Release() const
    {
        if (--m_refCount <= 0)
        {
            delete this;
        }
    }
    std::int32_t GetRefCount() const { return m_refCount; }

protected:
    using Interface::Interface;
    UnsafeSharedObjectT() = default;
    UnsafeSharedObjectT(const UnsafeSharedObjectT& other) : Interface(other), m_refCount(0) {}

private:
    mutable std::int32_t m_refCount = 0;
};

} // namespace Support
} // namespace Orvex
