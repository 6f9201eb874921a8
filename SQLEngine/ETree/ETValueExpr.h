#pragma once

#include "SQLEngine/ETree/ETNode.h"

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;
class ETParameter;

// An execution-tree node that computes one value per row into a data request.
class ETValueExpr : public ETNode
{
public:
    // Fills the request's holder with the current value, or the piece its offset and size select;
    // true when more of the value remains for later pieces.
    virtual bool RetrieveData(ETDataRequest& request) = 0;

    // The node as a dynamic parameter; "InvalidOperation" for every other kind.
    virtual ETParameter* GetAsParameter();
};

} // namespace SQLEngine
} // namespace Orvex
