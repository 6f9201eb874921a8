#pragma once

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// The plus operator on wide character operands: the left value without one trailing all-zero
// code unit of the left operand's encoding, then the right value whole.
class ETAddWCharFunctor
{
public:
    ETAddWCharFunctor(ETDataRequest& left, ETDataRequest& right) : m_left(left), m_right(right) {}

    // Always false: the value is complete.
    bool operator()(ETDataRequest& result);

private:
    ETDataRequest& m_left;
    ETDataRequest& m_right;
};

} // namespace SQLEngine
} // namespace Orvex
