/*
 * Fixes the state, the component and a row and column number of -1 for the derived exceptions,
 * which supply just a key and parameters.
 */
#include "ODBC/Exceptions/ODBCInternalException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

ODBCInternalException::ODBCInternalException(const orvex_wstring& msgKey) :
    ErrorException(DIAG_HY000, ODBC_COMPONENT_ID, msgKey, -1, -1)
{
}

ODBCInternalException::ODBCInternalException(
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams) :
    ErrorException(DIAG_HY000, ODBC_COMPONENT_ID, msgKey, msgParams, -1, -1)
{
}

ODBCInternalException::~ODBCInternalException() = default;
