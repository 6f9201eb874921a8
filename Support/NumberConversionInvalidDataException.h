#pragma once

#include "Support/NumberConversionException.h"

namespace Orvex {
namespace Support {

// Text that is not a number of the wanted type.
class NumberConversionInvalidDataException : public NumberConversionException
{
public:
    using NumberConversionException::NumberConversionException;
};

} // namespace Support
} // namespace Orvex
