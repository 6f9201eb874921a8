#pragma once

#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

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

    // State 63 until SetDiagStateForConversionResult classifies the result.
    DataWarningOrError(
        Support::TypeConversionResult result,
        const Support::orvex_wstring& msgKey,
        std::int32_t rowNum,
        std::int32_t colNum);

    ~DataWarningOrError() override;

    // Truncations of strings and fractions are warnings; every other result is
    // an error. A code without a fixed outcome is the general error HY000.
    void SetDiagStateForConversionResult(Support::TypeConversionResult result);

    bool IsError() const { return m_isError; }

private:
    bool m_isError;
};
}
}
