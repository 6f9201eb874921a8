#pragma once

#include "Support/ProductException.h"

namespace Orvex {
namespace Support {

// A failure to turn text into a number or back.
class NumberConversionException : public ProductException
{
public:
    using ProductException::ProductException;
};

} // namespace Support
} // namespace Orvex
