#pragma once

#include "ODBC/Exceptions/InvalidTypeException.h"

namespace Orvex
{
namespace ODBC
{
// An SQL data type that is not valid in that place.
class InvalidSQLTypeException : public InvalidTypeException
{
public:
    explicit InvalidSQLTypeException(const Support::orvex_wstring& msgKey);

    InvalidSQLTypeException(
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams);

    ~InvalidSQLTypeException() override;
};
}
}
