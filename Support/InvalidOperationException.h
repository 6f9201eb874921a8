#pragma once

#include "Support/InternalErrorExceptionT.h"

namespace Orvex {
namespace Support {

struct InvalidOperationTag;

// An internal logic error; see InternalErrorHelpers.h for its parameters.
class InvalidOperationException : public InternalErrorExceptionT<InvalidOperationTag>
{
public:
    using InternalErrorExceptionT<InvalidOperationTag>::InternalErrorExceptionT;
};

} // namespace Support
} // namespace Orvex
