#pragma once

#include "Support/ProductException.h"

namespace Orvex {
namespace Support {

// A failure while the driver starts up (an illegal setting).
class StartupInitException : public ProductException
{
public:
    using ProductException::ProductException;
};

} // namespace Support
} // namespace Orvex
