#include "Support/TypedDataWrapper/Conversions/IntervalFieldFold.h"

#include <algorithm>

namespace Orvex {
namespace Support {

namespace {

// Each field's unit in the family's smallest unit: months, or seconds.
constexpr std::uint64_t UNIT[IF_FRACTION] = {12, 1, 86400, 3600, 60, 1};

// The family's finest field.
IntervalField Finest(IntervalField field)
{
    return (field <= IF_MONTH) ? IF_MONTH : IF_SECOND;
}

} // namespace

bool IntervalFieldFold::Fold(
    const SourceFields& source,
    IntervalField sourceLeading,
    IntervalField targetLeading,
    IntervalField targetTrailing,
    TargetFields& target)
{
    std::fill(target, target + IF_FRACTION, 0);
    // Everything down to the pivot, in the pivot's unit, is split over the
    // target's fields from its leading one.
    const unsigned pivot = std::max(sourceLeading, targetLeading);
    std::uint64_t head = 0;
    for (unsigned i = sourceLeading; i <= pivot; ++i)
    {
        head += source[i] * (UNIT[i] / UNIT[pivot]);
    }
    const unsigned splitEnd = std::min<unsigned>(targetTrailing, pivot);
    for (unsigned j = targetLeading; j <= splitEnd; ++j)
    {
        const std::uint64_t ratio = UNIT[j] / UNIT[pivot];
        target[j] = head / ratio;
        head %= ratio;
    }
    bool dropped = (0 != head);
    for (unsigned j = pivot + 1; j <= targetTrailing; ++j)
    {
        target[j] = source[j];
    }
    for (unsigned j = std::max<unsigned>(pivot, targetTrailing) + 1; j <= Finest(sourceLeading); ++j)
    {
        dropped = dropped || (0 != source[j]);
    }
    return dropped;
}

} // namespace Support
} // namespace Orvex
