#pragma once

#include "SQLEngine/SEInternalErrorExceptionT.h"

namespace Orvex {
namespace SQLEngine {

struct AEInvalidAetTag;

// An algebraic tree in a state no builder makes.
class AEInvalidAetException : public SEInternalErrorExceptionT<AEInvalidAetTag>
{
public:
    using SEInternalErrorExceptionT<AEInvalidAetTag>::SEInternalErrorExceptionT;
};

constexpr const char* AE_EK_INVALID_AET = "InvalidAET";

} // namespace SQLEngine
} // namespace Orvex
