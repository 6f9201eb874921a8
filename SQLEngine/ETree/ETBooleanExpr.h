#pragma once

#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETExpr.h"

namespace Orvex {
namespace SQLEngine {

// A condition: evaluates to TRUE, FALSE or UNKNOWN for the current rows of the relations it reads.
// Boolean nodes have one owner.
class ETBooleanExpr : public ETExpr
{
public:
    void Reset() override {}

    virtual void Open() = 0;
    virtual ETBoolean Evaluate() = 0;
};

} // namespace SQLEngine
} // namespace Orvex
