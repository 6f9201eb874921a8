#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/UnsafeSharedObject.h"

namespace Orvex {
namespace SQLEngine {

// Orders values by their raw bytes, unsigned, the shorter of two equal prefixes first.
class DSIExtCollator : public Support::UnsafeSharedObjectT<ICollator>
{
public:
    DSIExtCollator() = default;

    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
        const override;

    // The byte order shared by the binary collator and the binary cell comparator.
    static int CompareBytes(
        const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength);
};

} // namespace SQLEngine
} // namespace Orvex
