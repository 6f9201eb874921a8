#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cmath>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Whether a three-way result (negative, zero, positive) satisfies the operator.
template <SEComparisonType Op>
constexpr bool ETHoldsForOrder(int order)
{
    static_assert((Op >= SE_COMP_EQUAL) && (Op <= SE_COMP_LESS_THAN_OR_EQUAL), "one of the six operators");
    switch (Op)
    {
        case SE_COMP_EQUAL:
            return 0 == order;
        case SE_COMP_NOT_EQUAL:
            return 0 != order;
        case SE_COMP_GREATER_THAN:
            return order > 0;
        case SE_COMP_GREATER_THAN_OR_EQUAL:
            return order >= 0;
        case SE_COMP_LESS_THAN:
            return order < 0;
        default:
            return order <= 0;
    }
}

// The operator applied to two values of one comparable type, through the type's own operators.
// Floating-point values follow the order the engine's sorts and keys use: a NaN equals every NaN
// and sorts after every number, +0 equals -0, and everything else is the IEEE order. So = and <>
// are complements, and WHERE, joins, GROUP BY and ORDER BY agree on which values are equal.
template <SEComparisonType Op, typename T>
inline bool ETCompareValues(const T& left, const T& right)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        const bool leftNaN = std::isnan(left);
        const bool rightNaN = std::isnan(right);
        if (leftNaN || rightNaN)
        {
            return ETHoldsForOrder<Op>(static_cast<int>(leftNaN) - static_cast<int>(rightNaN));
        }
    }
    switch (Op)
    {
        case SE_COMP_EQUAL:
            return left == right;
        case SE_COMP_NOT_EQUAL:
            return left != right;
        case SE_COMP_GREATER_THAN:
            return left > right;
        case SE_COMP_GREATER_THAN_OR_EQUAL:
            return left >= right;
        case SE_COMP_LESS_THAN:
            return left < right;
        default:
            return left <= right;
    }
}

// Compares the values the two requests of a node hold, of value type T. The holders of the
// comparable types keep their value inline, so the addresses taken at construction show every
// value retrieved later. NULL flags are the caller's to test.
template <typename T, SEComparisonType Op>
class ETComparisonFunctorT
{
public:
    using ValueType = T;
    static constexpr SEComparisonType COMPARISON = Op;

    ETComparisonFunctorT(ETDataRequest& left, ETDataRequest& right)
        : m_left(static_cast<const T*>(left.GetSqlData()->GetBuffer())),
          m_right(static_cast<const T*>(right.GetSqlData()->GetBuffer()))
    {
    }

    bool operator()() const { return ETCompareValues<Op>(*m_left, *m_right); }

private:
    const T* m_left;
    const T* m_right;
};

// The six operators, one class each, so that a node's class names its operator and value type.
template <typename T>
class ETEQFunctorT : public ETComparisonFunctorT<T, SE_COMP_EQUAL>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_EQUAL>::ETComparisonFunctorT;
};

template <typename T>
class ETNEFunctorT : public ETComparisonFunctorT<T, SE_COMP_NOT_EQUAL>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_NOT_EQUAL>::ETComparisonFunctorT;
};

template <typename T>
class ETGTFunctorT : public ETComparisonFunctorT<T, SE_COMP_GREATER_THAN>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_GREATER_THAN>::ETComparisonFunctorT;
};

template <typename T>
class ETGEFunctorT : public ETComparisonFunctorT<T, SE_COMP_GREATER_THAN_OR_EQUAL>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_GREATER_THAN_OR_EQUAL>::ETComparisonFunctorT;
};

template <typename T>
class ETLTFunctorT : public ETComparisonFunctorT<T, SE_COMP_LESS_THAN>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_LESS_THAN>::ETComparisonFunctorT;
};

template <typename T>
class ETLEFunctorT : public ETComparisonFunctorT<T, SE_COMP_LESS_THAN_OR_EQUAL>
{
public:
    using ETComparisonFunctorT<T, SE_COMP_LESS_THAN_OR_EQUAL>::ETComparisonFunctorT;
};

} // namespace SQLEngine
} // namespace Orvex
