#pragma once

namespace Orvex {
namespace SQLEngine {

// Orders two character values given as encoded bytes. Collators are shared through
// Support::SharedPtr and carry their own reference count.
class ICollator
{
public:
    virtual ~ICollator() {}

    // -1, 0 or 1 as left sorts before, equal to or after right; lengths are in bytes.
    virtual int Compare(
        const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const = 0;

    virtual void Retain() const = 0;

    virtual void Release() const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
