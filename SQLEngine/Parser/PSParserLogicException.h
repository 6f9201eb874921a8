#pragma once

#include "SQLEngine/SEInternalErrorExceptionT.h"

namespace Orvex {
namespace SQLEngine {

struct PSParserLogicTag;

// A failure of the parser itself rather than of the statement.
class PSParserLogicException : public SEInternalErrorExceptionT<PSParserLogicTag>
{
public:
    using SEInternalErrorExceptionT<PSParserLogicTag>::SEInternalErrorExceptionT;
};

} // namespace SQLEngine
} // namespace Orvex
