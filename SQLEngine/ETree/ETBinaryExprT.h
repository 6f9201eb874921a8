#pragma once

#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

class ETNode;

// Holds the left and the right child of a node, each through its own pointer type (AutoPtr for
// sole ownership, SharedPtr for value expressions). The right child goes before the left one.
template <typename Base, typename Left, typename Right, typename LeftPtr, typename RightPtr>
class ETBinaryExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 2; }

    ETNode* GetChild(unsigned int index) override
    {
        switch (index)
        {
            case 0:
                return m_left.Get();
            case 1:
                return m_right.Get();
            default:
                throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
        }
    }

    Left* GetLeft() const { return m_left.Get(); }
    Right* GetRight() const { return m_right.Get(); }

protected:
    // "InvalidArgument" when either operand is null; both are released then.
    ETBinaryExprT(LeftPtr left, RightPtr right) : m_left(std::move(left)), m_right(std::move(right))
    {
        if (m_left.IsNull() || m_right.IsNull())
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, CONSTRUCTOR_LINE));
        }
    }

private:
    // The places these errors report are fixed, so that diagnostics stay the same across builds.
    static constexpr const char* SOURCE_PATH = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";
    static constexpr int GET_CHILD_LINE = 110;
    static constexpr int CONSTRUCTOR_LINE = 128;

    // Declared left first, so that the right one is destroyed first.
    LeftPtr m_left;
    RightPtr m_right;
};

} // namespace SQLEngine
} // namespace Orvex
