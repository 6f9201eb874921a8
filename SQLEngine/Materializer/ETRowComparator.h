#pragma once

#include "SQLEngine/Materializer/ETColumnKey.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETKeySet;

// Compares two rows stored in row blocks by a key set. A row is given as its byte offset
// inside its block's data; the two bases say which blocks' data, so that rows of two
// blocks compare as rows of one.
class ETRowComparator
{
public:
    ETRowComparator() = default;

    explicit ETRowComparator(const ETKeySet& keySet);

    void SetKeySet(const ETKeySet& keySet);

    bool IsKeySetSet() const { return nullptr != m_keys; }

    void SetLeftBase(const unsigned char* base) { m_leftBase = base; }
    void SetRightBase(const unsigned char* base) { m_rightBase = base; }

    // The left row sorts strictly before the right one.
    bool operator()(std::uintptr_t leftRow, std::uintptr_t rightRow) const;

    // Every key is equal; two NULLs are equal, direction and NULL placement do not count.
    bool AreEqual(std::uintptr_t leftRow, std::uintptr_t rightRow) const;

private:
    const unsigned char* m_leftBase = nullptr;
    const unsigned char* m_rightBase = nullptr;
    const std::vector<ETColumnKey>* m_keys = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
