/*
 * Selects the input direction; the base class does all the work.
 */
#include "ODBC/Parameters/InputParameterSet.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

// SQL_PARAM_INPUT also makes the base class create its sources as input sources.
InputParameterSet::InputParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams) :
    ParameterSet(ipd, numParams, SQL_PARAM_INPUT)
{
}
