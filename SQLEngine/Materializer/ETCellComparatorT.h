#pragma once

#include "SQLEngine/Materializer/ICellComparator.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Orders fixed-length values of type T by T's less-than; the lengths are not used.
// Floating-point NaN sorts after every number and equals NaN, so the order stays strict and weak.
template <typename T>
class ETCellComparatorT : public ICellComparator
{
public:
    int Compare(const unsigned char* left, unsigned int, const unsigned char* right, unsigned int) const override
    {
        // A cell's value is not aligned for T within the row.
        alignas(T) unsigned char leftStorage[sizeof(T)];
        alignas(T) unsigned char rightStorage[sizeof(T)];
        std::memcpy(leftStorage, left, sizeof(T));
        std::memcpy(rightStorage, right, sizeof(T));
        const T& leftValue = *reinterpret_cast<const T*>(leftStorage);
        const T& rightValue = *reinterpret_cast<const T*>(rightStorage);
        if constexpr (std::is_floating_point_v<T>)
        {
            const bool leftNaN = std::isnan(leftValue);
            const bool rightNaN = std::isnan(rightValue);
            if (leftNaN || rightNaN)
            {
                return static_cast<int>(leftNaN) - static_cast<int>(rightNaN);
            }
        }
        if (leftValue < rightValue)
        {
            return -1;
        }
        return (rightValue < leftValue) ? 1 : 0;
    }
};

} // namespace SQLEngine
} // namespace Orvex
