#pragma once

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// The plus operator on narrow character operands: the left value without one trailing NUL byte,
// then the right value whole. Reads the two operand requests the arithmetic node fills.
class ETAddCharFunctor
{
public:
    ETAddCharFunctor(ETDataRequest& left, ETDataRequest& right) : m_left(left), m_right(right) {}

    // Always false: the value is complete.
    bool operator()(ETDataRequest& result);

    // NULL when either side is; otherwise the left value, less one trailing unit of `unitBytes`
    // zero bytes, followed by the right value.
    static bool Join(ETDataRequest& left, ETDataRequest& right, std::size_t unitBytes, ETDataRequest& result);

private:
    ETDataRequest& m_left;
    ETDataRequest& m_right;
};

} // namespace SQLEngine
} // namespace Orvex
