/*
 * Common base of the C type and SQL type errors, so one handler can catch both;
 * ODBCInternalException supplies the state HY000.
 */
#include "ODBC/Exceptions/InvalidTypeException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

InvalidTypeException::InvalidTypeException(const orvex_wstring& msgKey) : ODBCInternalException(msgKey)
{
}

InvalidTypeException::InvalidTypeException(
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams) :
    ODBCInternalException(msgKey, msgParams)
{
}

InvalidTypeException::~InvalidTypeException() = default;
