#pragma once

#include "Support/BadTypeMetadataException.h"

namespace Orvex {
namespace Support {

// A precision outside the range of its type.
class BadPrecisionException : public BadTypeMetadataException
{
public:
    using BadTypeMetadataException::BadTypeMetadataException;
};

} // namespace Support
} // namespace Orvex
