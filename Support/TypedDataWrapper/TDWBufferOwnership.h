#pragma once

namespace Orvex {
namespace Support {

// How a holder of a character or binary value keeps its bytes. Every value
// other than TDW_BUFFER_OWNED counts as attached, so the type has a fixed
// width that can hold any of them.
enum TDWBufferOwnership : int
{
    TDW_BUFFER_OWNED = 0,
    TDW_BUFFER_ATTACHED = 1
};

} // namespace Support
} // namespace Orvex

