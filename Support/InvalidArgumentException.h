#pragma once

#include "Support/InternalErrorExceptionT.h"

namespace Orvex {
namespace Support {

struct InvalidArgumentTag;

// An internal logic error; see InternalErrorHelpers.h for its parameters.
class InvalidArgumentException : public InternalErrorExceptionT<InvalidArgumentTag>
{
public:
    using InternalErrorExceptionT<InvalidArgumentTag>::InternalErrorExceptionT;
};

} // namespace Support
} // namespace Orvex
