#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"

namespace Orvex {
namespace SQLEngine {

// The negation of an interval of class T, in place in the operand's own request (the next row
// fetches the operand afresh). A zero interval stays positive, so that it never sorts below zero.
template <typename T>
class ETIntervalNegateFunctorT
{
public:
    explicit ETIntervalNegateFunctorT(ETDataRequest& operand)
        : m_operandRequest(&operand), m_operand(static_cast<T*>(operand.GetSqlData()->GetBuffer()))
    {
    }

    // Always false: an interval comes whole.
    bool operator()(ETDataRequest& result)
    {
        -(*m_operand);
        if (Support::TDWIntervalOps<T>::AllZero(*m_operand))
        {
            Support::TDWIntervalOps<T>::Sign(*m_operand) = false;
        }
        *static_cast<T*>(result.GetSqlData()->GetBuffer()) = *m_operand;
        return false;
    }

private:
    ETDataRequest* m_operandRequest;
    T* m_operand;
};

} // namespace SQLEngine
} // namespace Orvex
