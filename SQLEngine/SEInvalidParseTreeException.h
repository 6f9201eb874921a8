#pragma once

#include "SQLEngine/SEInternalErrorExceptionT.h"

namespace Orvex {
namespace SQLEngine {

struct SEInvalidParseTreeTag;

// A parse tree whose shape the engine cannot use.
class SEInvalidParseTreeException : public SEInternalErrorExceptionT<SEInvalidParseTreeTag>
{
public:
    using SEInternalErrorExceptionT<SEInvalidParseTreeTag>::SEInternalErrorExceptionT;
};

} // namespace SQLEngine
} // namespace Orvex
