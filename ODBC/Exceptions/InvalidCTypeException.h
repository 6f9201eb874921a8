#pragma once

#include "ODBC/Exceptions/InvalidTypeException.h"

namespace Orvex
{
namespace ODBC
{
// An application used a C data type that is not valid in that place.
class InvalidCTypeException : public InvalidTypeException
{
public:
    explicit InvalidCTypeException(const Support::orvex_wstring& msgKey);

    InvalidCTypeException(
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams);

    ~InvalidCTypeException() override;
};
}
}
