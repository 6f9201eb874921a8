#include "ODBC/Exceptions/DataWarningOrError.h"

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

DataWarningOrError::~DataWarningOrError() = default;
