#pragma once

#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

class ETNode;

// Holds the one child of a node: AutoPtr<Child> for sole ownership, SharedPtr<Child> for value
// expressions. The child goes with the node.
template <typename Base, typename Child, typename ChildPtr>
class ETUnaryExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 1; }

    ETNode* GetChild(unsigned int index) override
    {
        if (0 != index)
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
        }
        return m_operand.Get();
    }

    Child* GetOperand() const { return m_operand.Get(); }

protected:
    // "InvalidArgument" for a null operand.
    explicit ETUnaryExprT(ChildPtr operand) : m_operand(std::move(operand))
    {
        if (m_operand.IsNull())
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, CONSTRUCTOR_LINE));
        }
    }

private:
    // The places these errors report are fixed, so that diagnostics stay the same across builds.
    static constexpr const char* SOURCE_PATH = "Include/SQLEngine/Executor/ETree/ETUnaryExprT";
    static constexpr int GET_CHILD_LINE = 95;
    static constexpr int CONSTRUCTOR_LINE = 111;

    ChildPtr m_operand;
};

} // namespace SQLEngine
} // namespace Orvex
