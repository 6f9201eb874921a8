#pragma once

#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex {
namespace Support {

// The bytes an application buffer holds: the type's fixed size for the
// fixed-length C types, else the bound length.
inline SQLULEN CBufferCapacity(const SqlCData& target)
{
    const SqlCTypeMetadata& metadata = target.GetMetadata();
    return metadata.IsFixedLength() ? metadata.GetFixedOctetLength() : metadata.GetOctetLength();
}

} // namespace Support
} // namespace Orvex
