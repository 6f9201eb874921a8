#pragma once

#include "SQLEngine/Materializer/ICellComparator.h"

namespace Orvex {
namespace SQLEngine {

// Orders binary values byte by byte, unsigned; of two equal prefixes the shorter sorts first.
class ETBinaryCellComparator : public ICellComparator
{
public:
    ETBinaryCellComparator() = default;

    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
        const override;
};

} // namespace SQLEngine
} // namespace Orvex
