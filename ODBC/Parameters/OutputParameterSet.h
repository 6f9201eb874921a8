#pragma once

#include "ODBC/Parameters/ParameterSet.h"

namespace Orvex
{
namespace ODBC
{
// The output and input/output parameters of an execution.
class OutputParameterSet : public ParameterSet
{
public:
    OutputParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams);
};
}
}
