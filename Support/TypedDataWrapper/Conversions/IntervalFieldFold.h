#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// Re-expresses the whole fields of an interval in the fields of another kind
// of its family, exactly: a target leading field finer than the source's
// takes the fold of every coarser source field (days into hours), target
// fields coarser than the source's leading field take quotients of it (hours
// into days and hours), and fields both kinds hold are copied as they are,
// not renormalised. The fraction is the caller's.
class IntervalFieldFold
{
public:
    // Both indexed by IntervalField; the source holds 0 outside its kind.
    using SourceFields = std::uint32_t[IF_FRACTION];
    using TargetFields = std::uint64_t[IF_FRACTION];

    // Fills the target's fields from `targetLeading` to `targetTrailing`
    // (the others 0) and tells whether a non-zero whole part had no field
    // to go to.
    static bool Fold(
        const SourceFields& source,
        IntervalField sourceLeading,
        IntervalField targetLeading,
        IntervalField targetTrailing,
        TargetFields& target);

    IntervalFieldFold() = delete;
};

} // namespace Support
} // namespace Orvex
