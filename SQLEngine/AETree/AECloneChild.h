#pragma once

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// A deep copy of a child, held by the same pointer kind as the original (an empty slot stays empty).
template <typename Ptr>
Ptr AECloneChild(const Ptr& source)
{
    using Child = std::remove_pointer_t<decltype(source.Get())>;
    return Ptr(source ? static_cast<Child*>(source->Clone()) : nullptr);
}

} // namespace SQLEngine
} // namespace Orvex
