#pragma once

#include "SQLEngine/ETree/ETExpr.h"
#include "Support/UnsafeSharedObject.h"

namespace Orvex {
namespace SQLEngine {

class ETColumnRef;
class ETDataRequest;
class ETParameter;

// An execution-tree node that computes one value per row into a data request. Value expressions
// carry their own reference count: one may have several parents (SharedPtr<ETValueExpr>).
class ETValueExpr : public Support::UnsafeSharedObjectT<ETExpr>
{
public:
    void Reset() override {}

    virtual void Open() = 0;
    // Fills the request's holder with the current value, or the piece its offset and size select;
    // true when more of the value remains for later pieces. NULL is the holder's null flag.
    virtual bool RetrieveData(ETDataRequest& request) = 0;
    virtual void Update() {}

    // The node as a dynamic parameter or a column reference; "InvalidOperation" for every other kind.
    virtual ETParameter* GetAsParameter();
    virtual const ETParameter* GetAsParameter() const;
    virtual ETColumnRef* GetAsColumnRef();
    virtual const ETColumnRef* GetAsColumnRef() const;
};

} // namespace SQLEngine
} // namespace Orvex
