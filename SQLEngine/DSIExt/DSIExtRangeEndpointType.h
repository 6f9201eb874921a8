#pragma once

namespace Orvex {
namespace SQLEngine {

// One end of a range on a key column.
enum DSIExtRangeEndpointType
{
    RANGE_ENDPOINT_INCLUSIVE = 0,
    RANGE_ENDPOINT_EXCLUSIVE = 1,
    // No endpoint on that side; it has no value.
    RANGE_ENDPOINT_UNBOUNDED = 2
};

} // namespace SQLEngine
} // namespace Orvex
