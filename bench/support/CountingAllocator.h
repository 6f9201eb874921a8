// Heap allocations counted through a replaced global operator new. A bench program that links
// the counting allocator reads the count before and after its timed loop.
#pragma once

namespace Orvex {
namespace Bench {

// Allocations made through operator new since the program started.
long long HeapAllocations();

} // namespace Bench
} // namespace Orvex
