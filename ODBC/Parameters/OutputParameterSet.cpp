/*
 * Selects the output direction; the base class does all the work.
 */
#include "ODBC/Parameters/OutputParameterSet.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

// Any type but SQL_PARAM_INPUT makes the base class create non-input sources.
OutputParameterSet::OutputParameterSet(ImplParamDescriptor* ipd, std::uint16_t numParams) :
    ParameterSet(ipd, numParams, SQL_PARAM_OUTPUT)
{
}
