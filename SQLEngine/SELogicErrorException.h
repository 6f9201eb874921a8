#pragma once

#include "SQLEngine/SEInternalErrorExceptionT.h"

namespace Orvex {
namespace SQLEngine {

struct SELogicErrorTag;

// A broken internal invariant of the engine.
class SELogicErrorException : public SEInternalErrorExceptionT<SELogicErrorTag>
{
public:
    using SEInternalErrorExceptionT<SELogicErrorTag>::SEInternalErrorExceptionT;
};

} // namespace SQLEngine
} // namespace Orvex
