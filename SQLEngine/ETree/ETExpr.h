#pragma once

#include "SQLEngine/ETree/ETNode.h"

namespace Orvex {
namespace SQLEngine {

// A node with an open, close and reset life cycle: value, boolean and relational expressions.
class ETExpr : public ETNode
{
public:
    // Releases what opening took.
    virtual void Close() = 0;
    virtual bool IsOpen() = 0;
    // Back to the state just after opening, so that the subtree can run again.
    virtual void Reset() = 0;
};

} // namespace SQLEngine
} // namespace Orvex
