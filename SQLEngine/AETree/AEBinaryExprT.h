#pragma once

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

class AENode;

// A left operand (child 0) and a right operand (child 1). The right one is declared last, so it is
// released first.
template <typename Base, typename Left, typename Right, typename LeftPtr, typename RightPtr>
class AEBinaryExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 2; }

    AENode* GetChild(unsigned int index) override
    {
        switch (index)
        {
            case 0: return m_left.Get();
            case 1: return m_right.Get();
            default: SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }

    const AENode* GetChild(unsigned int index) const override
    {
        switch (index)
        {
            case 0: return m_left.Get();
            case 1: return m_right.Get();
            default: SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }

    Left* GetLeftOperand() const { return m_left.Get(); }
    Right* GetRightOperand() const { return m_right.Get(); }

    // A refused operand stays with the caller (see Fill). Any pointer to the operand's class or to a
    // class derived from it is taken; the second forms also take an empty braced pointer.
    template <typename OtherPtr>
    void SetLeftOperand(OtherPtr&& operand) { Fill(m_left, operand, "SetLeftOperand"); }
    void SetLeftOperand(LeftPtr&& operand) { Fill(m_left, operand, "SetLeftOperand"); }
    template <typename OtherPtr>
    void SetRightOperand(OtherPtr&& operand) { Fill(m_right, operand, "SetRightOperand"); }
    void SetRightOperand(RightPtr&& operand) { Fill(m_right, operand, "SetRightOperand"); }

    // The operand's parent link stays; its next holder resets it.
    LeftPtr TakeLeftOperand() { return Empty(m_left, "TakeLeftOperand"); }
    RightPtr TakeRightOperand() { return Empty(m_right, "TakeRightOperand"); }

protected:
    AEBinaryExprT(LeftPtr left, RightPtr right) : m_left(std::move(left)), m_right(std::move(right))
    {
        // A throw here destroys the operands already taken.
        if (!m_left || !m_right)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        m_left->SetParent(this);
        m_right->SetParent(this);
    }

    AEBinaryExprT(const AEBinaryExprT& other)
        : Base(other), m_left(AECloneChild(other.m_left)), m_right(AECloneChild(other.m_right))
    {
        if (m_left)
        {
            m_left->SetParent(this);
        }
        if (m_right)
        {
            m_right->SetParent(this);
        }
    }

private:
    static constexpr const char* SOURCE_PATH = "../../../Include/SQLEngine/AETree/AEBinaryExprT";

    // The slot takes the operand only once it is accepted. Converting it hands an AutoPtr over and
    // adds a share of a SharedPtr.
    template <typename Ptr, typename OtherPtr>
    void Fill(Ptr& slot, OtherPtr& operand, const char* operation)
    {
        if (!operand)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        if (slot)
        {
            SE_THROW_INVALID_OPR(operation, SOURCE_PATH);
        }
        slot = Ptr(operand);
        slot->SetParent(this);
    }

    template <typename Ptr>
    Ptr Empty(Ptr& slot, const char* operation)
    {
        if (!slot)
        {
            SE_THROW_INVALID_OPR(operation, SOURCE_PATH);
        }
        return Ptr(std::move(slot));
    }

    LeftPtr m_left;
    RightPtr m_right;
};

} // namespace SQLEngine
} // namespace Orvex
