#pragma once

#include "Support/ErrorException.h"

namespace Orvex
{
namespace ODBC
{
// A data condition met while moving a value to or from an application
// buffer; the diagnostic manager posts it as an error or as a warning.
class DataWarningOrError : public Support::ErrorException
{
public:
    DataWarningOrError(
        bool isError,
        Support::DiagState state,
        const Support::orvex_wstring& msgKey,
        std::int32_t rowNum,
        std::int32_t colNum);

    ~DataWarningOrError() override;

    bool IsError() const { return m_isError; }

private:
    bool m_isError;
};
}
}
