#pragma once

#include "Support/ErrorException.h"

#include <vector>

namespace Orvex
{
namespace ODBC
{
// The ODBC layer's ordinary error with a message key: HY000 of component 1.
class ODBCInternalException : public Support::ErrorException
{
public:
    explicit ODBCInternalException(const Support::orvex_wstring& msgKey);

    ODBCInternalException(
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams);

    ~ODBCInternalException() override;
};
}
}
