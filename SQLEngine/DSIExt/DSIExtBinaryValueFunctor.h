#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"

namespace Orvex {
namespace SQLEngine {

// An arithmetic operation a data source evaluates itself.
class DSIExtBinaryValueFunctor : public DSIExtBinaryFunctor
{
public:
    // Writes the result computed from the two operand requests into `output`; true while
    // more of the value remains, as a value node's data retrieval answers.
    virtual bool Evaluate(ETDataRequest& output) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
