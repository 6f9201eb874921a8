#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// REPEAT(s, count): the bytes of s, count times, unchanged (one class for narrow and wide data);
// NULL for a negative count. A result above MAX_RESULT_BYTES is refused before anything is
// allocated: the length is formed in 64 bits, so a product that would wrap the holder's 32-bit
// length is refused too instead of under-allocating.
class ETRepeatFn : public ETBinaryFnT<unsigned char, int>
{
public:
    static constexpr std::uint64_t MAX_RESULT_BYTES = 16u * 1024u * 1024u;

    using ETBinaryFnT<unsigned char, int>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRepeatFn"); }
    // Always the whole value; false. "RepeatResultTooLong" above the limit.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
