#pragma once

namespace Orvex {
namespace SQLEngine {

// Orders two stored values of one SQL type.
class ICellComparator
{
public:
    virtual ~ICellComparator() {}

    // Negative when left sorts first, 0 when equal, positive when right sorts first.
    virtual int Compare(
        const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
