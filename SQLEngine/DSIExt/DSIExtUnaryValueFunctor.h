#pragma once

#include "SQLEngine/DSIExt/DSIExtUnaryFunctor.h"

namespace Orvex {
namespace SQLEngine {

// A negation a data source evaluates itself.
class DSIExtUnaryValueFunctor : public DSIExtUnaryFunctor
{
public:
    // Writes the result computed from the operand request into `output`; true while more of
    // the value remains.
    virtual bool Evaluate(ETDataRequest& output) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
