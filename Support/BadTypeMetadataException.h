#pragma once

#include "Support/SupportException.h"

namespace Orvex {
namespace Support {

// Invalid type metadata (precision, scale or type).
class BadTypeMetadataException : public SupportException
{
public:
    using SupportException::SupportException;
};

} // namespace Support
} // namespace Orvex
