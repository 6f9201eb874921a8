/*
 * Forwards both offset and size limit unchanged to Retrieve.
 */
#include "ODBC/DataConversion/ResultSetVariableWidthAdaptor.h"

using namespace Orvex::ODBC;

Orvex::Support::SqlData* ResultSetVariableWidthAdaptor::GetData(SQLLEN offset, SQLLEN maxSize)
{
    return Retrieve(offset, maxSize);
}
