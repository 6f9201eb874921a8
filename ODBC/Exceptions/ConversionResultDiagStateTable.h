// The diagnostic state and kind of every conversion result code, indexed by
// the code; the same outcome the converters' own result check gives each code.
#pragma once

#include "Support/DiagState.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex
{
namespace ODBC
{
// Each row ties one conversion result to what the diagnostic record shows.
// SetDiagStateForConversionResult finds a row by comparing m_result, not by position, and treats a
// code without a row as an HY000 error.
struct ConversionResultDiagState
{
    Support::TypeConversionResult m_result;
    Support::DiagState m_state;
    // Must agree with the class of m_state: the two rows holding false carry the 01 class, which
    // SQLSTATE reserves for warnings.
    bool m_isError;
};

// The two string truncation codes differ in outcome: the warning code gives 01004 with false, the
// error code gives 22001 with true.
constexpr ConversionResultDiagState CONVERSION_RESULT_DIAG_STATES[] =
{
    { Support::TCR_GENERAL_ERROR, Support::DIAG_HY000, true },
    { Support::TCR_INVALID_DATETIME_FORMAT, Support::DIAG_22007, true },
    { Support::TCR_INVALID_DATETIME_VALUE, Support::DIAG_22007, true },
    { Support::TCR_DATETIME_FIELD_OVERFLOW, Support::DIAG_22008, true },
    { Support::TCR_CONVERSION_ERROR, Support::DIAG_HY000, true },
    { Support::TCR_NUMERIC_VALUE_OUT_OF_RANGE, Support::DIAG_22003, true },
    { Support::TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, Support::DIAG_07006, true },
    { Support::TCR_STRING_RIGHT_TRUNCATION_WARNING, Support::DIAG_01004, false },
    { Support::TCR_STRING_RIGHT_TRUNCATION_ERROR, Support::DIAG_22001, true },
    { Support::TCR_FRACTIONAL_TRUNCATION, Support::DIAG_01S07, false },
    { Support::TCR_INTERVAL_FIELD_OVERFLOW, Support::DIAG_22015, true },
    { Support::TCR_INVALID_CHARACTER_VALUE_FOR_CAST, Support::DIAG_22018, true },
    { Support::TCR_MEMORY_ERROR, Support::DIAG_HY013, true },
};
}
}
