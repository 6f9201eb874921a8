#pragma once

#include "ODBC/Exceptions/ODBCInternalException.h"

namespace Orvex
{
namespace ODBC
{
// A data type that is not valid in the place it was used.
class InvalidTypeException : public ODBCInternalException
{
public:
    explicit InvalidTypeException(const Support::orvex_wstring& msgKey);

    InvalidTypeException(
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams);

    ~InvalidTypeException() override;
};
}
}
