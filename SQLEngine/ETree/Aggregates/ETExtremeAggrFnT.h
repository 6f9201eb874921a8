#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cmath>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// The order MAX and MIN pick their extreme by: the type's own, except that a NaN sorts after every
// number, as the comparisons and sorts of the engine place it, so that the extreme of a group does
// not depend on the order of its rows.
template <typename T>
struct ETExtremeOrder
{
    static bool IsBefore(const T& left, const T& right) { return left < right; }
};

template <typename T>
struct ETFloatingExtremeOrder
{
    static bool IsBefore(T left, T right)
    {
        if (std::isnan(right))
        {
            return !std::isnan(left);
        }
        return !std::isnan(left) && (left < right);
    }
};

template <>
struct ETExtremeOrder<float> : ETFloatingExtremeOrder<float>
{
};

template <>
struct ETExtremeOrder<double> : ETFloatingExtremeOrder<double>
{
};

// MAX or MIN over a fixed-size value type: keeps the group's extreme by value. Among equal values
// the one of the latest row is kept. A group without a non-NULL value gives NULL.
template <typename T, bool IsMax>
class ETExtremeAggrFnT : public ETAggregateFn
{
public:
    void Reset() override
    {
        m_hasValue = false;
        m_extremeValue = T();
    }

    void Update() override
    {
        if (FetchArgument())
        {
            return;
        }
        const T& value = *m_valueBuffer;
        if (m_hasValue && Keeps(value))
        {
            return;
        }
        m_extremeValue = value;
        m_hasValue = true;
    }

    // The whole value at once; the holder's length and null flag stay as the caller set them when
    // the group has a value.
    bool RetrieveData(ETDataRequest& request) override
    {
        Support::SqlData* result = request.GetSqlData();
        if (m_hasValue)
        {
            *static_cast<T*>(result->GetBuffer()) = m_extremeValue;
        }
        else
        {
            result->SetNull(true);
        }
        return false;
    }

protected:
    // The metadata is the operand's, which is also the result's type.
    ETExtremeAggrFnT(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* metadata)
        : ETAggregateFn(std::move(operand), metadata, IsMax ? SE_FUNCT_MAX : SE_FUNCT_MIN, SE_SET_QUANTIFIER_ALL),
          m_extremeValue(),
          // A fixed-size holder never moves its buffer, so its address serves the node's whole life.
          m_valueBuffer(static_cast<const T*>(GetArgumentRequest().GetSqlData()->GetBuffer())),
          m_hasValue(false)
    {
    }

private:
    // An equal value, or one the order places beyond the kept one, replaces it.
    bool Keeps(const T& value) const
    {
        return IsMax ? ETExtremeOrder<T>::IsBefore(value, m_extremeValue)
                     : ETExtremeOrder<T>::IsBefore(m_extremeValue, value);
    }

    T m_extremeValue;
    const T* m_valueBuffer;
    bool m_hasValue;
};

} // namespace SQLEngine
} // namespace Orvex
