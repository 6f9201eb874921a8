#pragma once

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// Three operands, children 0, 1 and 2, released third first.
template <typename Base, typename First, typename Second, typename Third, typename FirstPtr, typename SecondPtr,
    typename ThirdPtr>
class AETernaryExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 3; }

    AENode* GetChild(unsigned int index) override
    {
        switch (index)
        {
            case 0: return m_first.Get();
            case 1: return m_second.Get();
            case 2: return m_third.Get();
            default: SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }

    const AENode* GetChild(unsigned int index) const override
    {
        switch (index)
        {
            case 0: return m_first.Get();
            case 1: return m_second.Get();
            case 2: return m_third.Get();
            default: SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }

    First* GetFirstOperand() const { return m_first.Get(); }
    Second* GetSecondOperand() const { return m_second.Get(); }
    Third* GetThirdOperand() const { return m_third.Get(); }

    // The slot takes the operand only once it is accepted: a refused one stays with the caller.
    // Any pointer to Third or to a class derived from it is taken; converting it hands an AutoPtr
    // over and adds a share of a SharedPtr.
    template <typename OtherPtr>
    void SetThirdOperand(OtherPtr&& operand)
    {
        if (!operand)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        if (m_third)
        {
            SE_THROW_INVALID_OPR("SetThirdOperand", SOURCE_PATH);
        }
        m_third = ThirdPtr(operand);
        m_third->SetParent(this);
    }
    // Also takes an empty braced pointer, which is refused as empty.
    void SetThirdOperand(ThirdPtr&& operand) { SetThirdOperand<ThirdPtr&>(operand); }

    // The operand's parent link stays; its next holder resets it.
    ThirdPtr TakeThirdOperand()
    {
        if (!m_third)
        {
            SE_THROW_INVALID_OPR("TakeThirdOperand", SOURCE_PATH);
        }
        return ThirdPtr(std::move(m_third));
    }

protected:
    AETernaryExprT(FirstPtr first, SecondPtr second, ThirdPtr third)
        : m_first(std::move(first)), m_second(std::move(second)), m_third(std::move(third))
    {
        // A throw here destroys the operands already taken.
        if (!m_first || !m_second || !m_third)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        m_first->SetParent(this);
        m_second->SetParent(this);
        m_third->SetParent(this);
    }

    AETernaryExprT(const AETernaryExprT& other)
        : Base(other),
          m_first(AECloneChild(other.m_first)),
          m_second(AECloneChild(other.m_second)),
          m_third(AECloneChild(other.m_third))
    {
        for (unsigned int i = 0; i < 3; ++i)
        {
            if (AENode* child = GetChild(i))
            {
                child->SetParent(this);
            }
        }
    }

private:
    static constexpr const char* SOURCE_PATH = "../../../Include/SQLEngine/AETree/AETernaryExprT";

    FirstPtr m_first;
    SecondPtr m_second;
    ThirdPtr m_third;
};

} // namespace SQLEngine
} // namespace Orvex
