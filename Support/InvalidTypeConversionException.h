#pragma once

#include "Support/SupportException.h"

namespace Orvex {
namespace Support {

// A conversion between two types that is not supported.
class InvalidTypeConversionException : public SupportException
{
public:
    using SupportException::SupportException;
};

} // namespace Support
} // namespace Orvex
