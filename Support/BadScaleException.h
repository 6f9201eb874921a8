#pragma once

#include "Support/BadTypeMetadataException.h"

namespace Orvex {
namespace Support {

// A scale outside the range of its type.
class BadScaleException : public BadTypeMetadataException
{
public:
    using BadTypeMetadataException::BadTypeMetadataException;
};

} // namespace Support
} // namespace Orvex
