/*
 * Passes the message key and any parameters up to InvalidTypeException, adding no state, so
 * handlers tell this error apart by its type.
 */
#include "ODBC/Exceptions/InvalidCTypeException.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

InvalidCTypeException::InvalidCTypeException(const orvex_wstring& msgKey) : InvalidTypeException(msgKey)
{
}

InvalidCTypeException::InvalidCTypeException(
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams) :
    InvalidTypeException(msgKey, msgParams)
{
}

InvalidCTypeException::~InvalidCTypeException() = default;
