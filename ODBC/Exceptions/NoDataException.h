#pragma once

#include "ODBC/Exceptions/ODBCInternalException.h"

namespace Orvex
{
namespace ODBC
{
// The operation has no data to return; the handle objects answer SQL_NO_DATA
// and post no record.
class NoDataException : public ODBCInternalException
{
public:
    explicit NoDataException(const Support::orvex_wstring& msgKey);

    NoDataException(
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams);

    ~NoDataException() override;
};
}
}
