/*
 * Builds a data condition either from an outcome the caller states or from a conversion result
 * looked up in the table.
 */
#include "ODBC/Exceptions/DataWarningOrError.h"

#include "ODBC/Exceptions/ConversionResultDiagStateTable.h"

using namespace Orvex::ODBC;
using namespace Orvex::Support;

DataWarningOrError::DataWarningOrError(
    bool isError,
    DiagState state,
    const orvex_wstring& msgKey,
    std::int32_t rowNum,
    std::int32_t colNum) :
    ErrorException(state, ODBC_COMPONENT_ID, msgKey, rowNum, colNum),
    m_isError(isError)
{
}

DataWarningOrError::DataWarningOrError(
    TypeConversionResult result,
    const orvex_wstring& msgKey,
    std::int32_t rowNum,
    std::int32_t colNum) :
    ErrorException(DIAG_HY000, ODBC_COMPONENT_ID, msgKey, rowNum, colNum),
    m_isError(true)
{
    // The base class needs a state before this body can run, so the initialisers hold stand-by
    // values until this lookup replaces them.
    SetDiagStateForConversionResult(result);
}

DataWarningOrError::~DataWarningOrError() = default;

void DataWarningOrError::SetDiagStateForConversionResult(TypeConversionResult result)
{
    for (const ConversionResultDiagState& row : CONVERSION_RESULT_DIAG_STATES)
    {
        if (row.m_result == result)
        {
            SetStateKey(row.m_state);
            m_isError = row.m_isError;
            return;
        }
    }
    // Both members are written, because an earlier call may have left, say, 01S07 and false from a
    // fractional truncation.
    SetStateKey(DIAG_HY000);
    m_isError = true;
}
