/*
 * Passes -1 as the size to Retrieve, dropping the caller's limit.
 */
#include "ODBC/DataConversion/ResultSetFixedWidthAdaptor.h"

using namespace Orvex::ODBC;

Orvex::Support::SqlData* ResultSetFixedWidthAdaptor::GetData(SQLLEN offset, SQLLEN)
{
    return Retrieve(offset, -1);
}
