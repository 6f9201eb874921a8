#pragma once

#include "Support/NumberConversionException.h"

namespace Orvex {
namespace Support {

// A number outside the range of the wanted type.
class NumberConversionOutOfRangeException : public NumberConversionException
{
public:
    using NumberConversionException::NumberConversionException;
};

} // namespace Support
} // namespace Orvex
