#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Where a catalog result column's value comes from.
enum DSIDerivedMetadataColumnID : std::int32_t
{
    DSI_NOT_DERIVED_COLUMN = 200,  // from the metadata source, by the column's tag
    DSI_NULL_DERIVED_COLUMN = 201  // always NULL
};

} // namespace Orvex::DSI
