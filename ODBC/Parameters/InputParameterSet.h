#pragma once

#include "ODBC/Parameters/ParameterSet.h"

namespace Orvex
{
namespace ODBC
{
// The input and input/output parameters of an execution.
class InputParameterSet : public ParameterSet
{
public:
    InputParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams);
};
}
}
