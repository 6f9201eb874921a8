#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/ETree/ETBoolean.h"

namespace Orvex {
namespace SQLEngine {

// A comparison a data source evaluates itself.
class DSIExtBinaryBooleanFunctor : public DSIExtBinaryFunctor
{
public:
    // The comparison of the two requests' current contents.
    virtual ETBoolean Evaluate() = 0;
};

} // namespace SQLEngine
} // namespace Orvex
