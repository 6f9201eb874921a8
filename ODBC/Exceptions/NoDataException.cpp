/*
 * Inherits HY000 from ODBCInternalException, so a handler for this type must stand before one for
 * that base class.
 */
#include "ODBC/Exceptions/NoDataException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

NoDataException::NoDataException(const orvex_wstring& msgKey) : ODBCInternalException(msgKey)
{
}

NoDataException::NoDataException(
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams) :
    ODBCInternalException(msgKey, msgParams)
{
}

NoDataException::~NoDataException() = default;
