/*
 * Passes the message key and any parameters up to InvalidTypeException; only the class type
 * separates it from an invalid C type.
 */
#include "ODBC/Exceptions/InvalidSQLTypeException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

InvalidSQLTypeException::InvalidSQLTypeException(const orvex_wstring& msgKey) : InvalidTypeException(msgKey)
{
}

InvalidSQLTypeException::InvalidSQLTypeException(
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams) :
    InvalidTypeException(msgKey, msgParams)
{
}

InvalidSQLTypeException::~InvalidSQLTypeException() = default;
