#pragma once

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

class AENode;

// One child, the operand, held by Ptr (AutoPtr or SharedPtr of Child).
template <typename Base, typename Child, typename Ptr>
class AEUnaryExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 1; }

    AENode* GetChild(unsigned int index) override
    {
        if (index != 0)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        return m_operand.Get();
    }

    const AENode* GetChild(unsigned int index) const override
    {
        if (index != 0)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        return m_operand.Get();
    }

    Child* GetOperand() const { return m_operand.Get(); }

    // The slot takes the operand only once it is accepted: a refused one stays with the caller.
    // Any pointer to Child or to a class derived from it is taken; converting it hands an AutoPtr
    // over and adds a share of a SharedPtr.
    template <typename OtherPtr>
    void SetOperand(OtherPtr&& operand)
    {
        if (!operand)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        if (m_operand)
        {
            SE_THROW_INVALID_OPR("SetOperand", SOURCE_PATH);
        }
        m_operand = Ptr(operand);
        m_operand->SetParent(this);
    }
    // Also takes an empty braced pointer, which is refused as empty.
    void SetOperand(Ptr&& operand) { SetOperand<Ptr&>(operand); }

    // The operand's parent link stays; its next holder resets it.
    Ptr TakeOperand()
    {
        if (!m_operand)
        {
            SE_THROW_INVALID_OPR("TakeOperand", SOURCE_PATH);
        }
        return Ptr(std::move(m_operand));
    }

protected:
    explicit AEUnaryExprT(Ptr operand) : m_operand(std::move(operand))
    {
        // A throw here destroys the operand already taken.
        if (!m_operand)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        m_operand->SetParent(this);
    }

    AEUnaryExprT(const AEUnaryExprT& other) : Base(other), m_operand(AECloneChild(other.m_operand))
    {
        if (m_operand)
        {
            m_operand->SetParent(this);
        }
    }

private:
    static constexpr const char* SOURCE_PATH = "../../../Include/SQLEngine/AETree/AEUnaryExprT";

    Ptr m_operand;
};

} // namespace SQLEngine
} // namespace Orvex
