/*
 * Ties error types to the diagnostic state and message key they are reported with, as a constant
 * table built at compile time. SupportError::Init indexes the table with the numeric value of the
 * type and copies the state and the key out of the row it lands on; SupportException then passes
 * both on to ErrorException. No search takes place, so the position of a row is what links it to
 * its type. A type added to the enumeration needs its row at the matching position here.
 */
#pragma once

#include "Support/DiagState.h"
#include "Support/SupportErrorType.h"

namespace Orvex {
namespace Support {

// One row, filled by position from a braced list: type, state, key. The fields must keep this
// order, because the rows of SUPPORT_ERROR_TABLE name no fields. The struct must also stay a
// literal type, since the table is constexpr; a member that owns a string on the heap would not
// fit, which is why the key is a plain pointer.
struct SupportErrorRow
{
    // Repeats the index of the row for the reader. SupportError::Init picks the row by position
    // and does not compare this field, so a row put in the wrong place yields another type's state
    // and key without any complaint.
    SupportErrorType m_type;
    // Several types share a state, so it does not identify the error: SI_ERR_INVALID_DATE_FORMAT
    // and SI_ERR_INVALID_TIME_FORMAT both give DIAG_22007 and differ in their keys. The reverse
    // also occurs: right truncation of a string has two types, one with the ODBC warning state
    // 01004 and one with the error state 22001.
    DiagState m_diagState;
    // Points to a string literal, which lives as long as the program and is not freed by anyone.
    // SupportError::Init decodes it as UTF-8 into its own wide string, so a new key should stay
    // plain ASCII.
    const char* m_msgKey;
};

// One row per SupportErrorType, in value order (rows are found by index).
constexpr SupportErrorRow SUPPORT_ERROR_TABLE[SI_ERR_COUNT] = {
    {SI_ERR_STR_RIGHT_TRUNC, DIAG_01004, "StrRightTrunc"},
    {SI_ERR_FRACTIONAL_TRUNC, DIAG_01S07, "FractionalTrunc"},
    {SI_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, DIAG_07006, "RestrictedDataTypeAttrViolation"},
    {SI_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, DIAG_07006, "InvalidMultiFieldIntervalConversion"},
    {SI_ERR_STR_RIGHT_TRUNC_ERR, DIAG_22001, "StrRightTruncErr"},
    {SI_ERR_NUMERIC_VAL_OUT_OF_RANGE, DIAG_22003, "NumericValOutOfRange"},
    {SI_ERR_INVALID_DATETIME_FORMAT, DIAG_22007, "InvalidDatetimeFormat"},
    {SI_ERR_INVALID_DATE_FORMAT, DIAG_22007, "InvalidDateFormat"},
    {SI_ERR_INVALID_TIME_FORMAT, DIAG_22007, "InvalidTimeFormat"},
    {SI_ERR_INVALID_TIMESTAMP_FORMAT, DIAG_22007, "InvalidTimestampFormat"},
    {SI_ERR_INVALID_DATETIME_VALUE, DIAG_22007, "InvalidDatetimeValue"},
    {SI_ERR_INVALID_DATE_VALUE, DIAG_22007, "InvalidDateValue"},
    {SI_ERR_INVALID_TIME_VALUE, DIAG_22007, "InvalidTimeValue"},
    {SI_ERR_INVALID_TIMESTAMP_VALUE, DIAG_22007, "InvalidTimestampValue"},
    {SI_ERR_INVALID_YEAR_MONTH_INTERVAL_VALUE, DIAG_22007, "InvalidYearMonthIntervalValue"},
    {SI_ERR_INVALID_DAY_HOUR_INTERVAL_VALUE, DIAG_22007, "InvalidDayHourIntervalValue"},
    {SI_ERR_INVALID_DAY_MINUTE_INTERVAL_VALUE, DIAG_22007, "InvalidDayMinuteIntervalValue"},
    {SI_ERR_INVALID_DAY_SECOND_INTERVAL_VALUE, DIAG_22007, "InvalidDaySecondIntervalValue"},
    {SI_ERR_INVALID_HOUR_MINUTE_INTERVAL_VALUE, DIAG_22007, "InvalidHourMinuteIntervalValue"},
    {SI_ERR_INVALID_HOUR_SECOND_INTERVAL_VALUE, DIAG_22007, "InvalidHourSecondIntervalValue"},
    {SI_ERR_INVALID_MINUTE_SECOND_INTERVAL_VALUE, DIAG_22007, "InvalidMinuteSecondIntervalValue"},
    {SI_ERR_INVALID_SECOND_INTERVAL_VALUE, DIAG_22007, "InvalidSecondIntervalValue"},
    {SI_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE, DIAG_22007, "InvalidSingleFieldIntervalValue"},
    {SI_ERR_INTERVAL_ARITH_OVERFLOW, DIAG_22008, "IntervalArithOverflow"},
    {SI_ERR_DATETIME_FIELD_OVERFLOW, DIAG_22008, "DatetimeFieldOverflow"},
    {SI_ERR_INTERVAL_FIELD_OVERFLOW, DIAG_22015, "IntervalFieldOverflow"},
    {SI_ERR_LEADING_PRECISION_EXCEEDED, DIAG_22015, "LeadingPrecisionExceeded"},
    {SI_ERR_FRACTIONAL_PRECISION_EXCEEDED, DIAG_22015, "FractionalPrecisionExceeded"},
    {SI_ERR_INVALID_CHAR_VAL_FOR_CAST, DIAG_22018, "InvalidCharValForCast"},
    {SI_ERR_INVALID_GUID_VALUE, DIAG_22018, "InvalidGuidValue"},
    {SI_ERR_CONV_INVALID_DATA, DIAG_HY000, "ConvInvalidData"},
    {SI_ERR_CONV_LOGIC_ERROR, DIAG_HY000, "ConvLogicError"},
    {SI_ERR_INVALID_ARGUMENT, DIAG_HY000, "InvalidArgument"},
    {SI_ERR_INVALID_ARGUMENT_PARAM, DIAG_HY000, "InvalidArgumentParam"},
    {SI_ERR_INVALID_OPERATION, DIAG_HY000, "InvalidOperation"},
    {SI_ERR_DATA_CONV_ALGORITHM_ERROR, DIAG_HY000, "DataConvAlgorithmError"},
    {SI_ERR_DATA_CONV_NOT_SUPPORTED, DIAG_HY000, "DataConvNotSupported"},
    {SI_ERR_DATA_CONV_ALGORITHM_NOT_SUPPORTED, DIAG_HY000, "DataConvAlgorithmNotSupported"},
    {SI_ERR_ERR_SEMAPHORE_MAX_VALUE, DIAG_HY000, "ErrSemaphoreMaxValue"},
    {SI_ERR_ERR_SEMAPHORE_INIT, DIAG_HY000, "ErrSemaphoreInit"},
    {SI_ERR_TDW_TYPE_NOT_FOUND_FOR_C_TYPE, DIAG_HY000, "TDWTypeNotFoundForCType"},
    {SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, DIAG_HY000, "TDWNumericArithmeticError"},
    {SI_ERR_TDW_NUMERIC_STRING_ERROR, DIAG_HY000, "TDWNumericStringError"},
    {SI_ERR_TDW_NUMERIC_VALUE_ERROR, DIAG_HY000, "TDWNumericValueError"},
    {SI_ERR_TDW_NUMERIC_OUT_OF_RANGE_ERROR, DIAG_HY000, "TDWNumericOutOfRangeError"},
    {SI_ERR_TDW_TYPE_NOT_FOUND_FOR_SQL_TYPE, DIAG_HY000, "TDWTypeNotFoundForSqlType"},
    {SI_ERR_UNEXPECTED_BUFFER_END, DIAG_HY000, "UnexpectedBufferEnd"},
    {SI_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP, DIAG_HY000, "DetectedBufferDescriptorLoop"},
    {SI_ERR_CANNOT_GENERATE_HANDLE, DIAG_HY000, "CannotGenerateHandle"},
    {SI_ERR_WARNING_LISTENER_NOT_VALID, DIAG_HY000, "WarningListenerNotValid"},
    {SI_ERR_PREC_LESS_THAN_ZERO, DIAG_HY000, "PrecLessThanZero"},
    {SI_ERR_MAX_PRECISION_EXCEEDED, DIAG_HY000, "MaxPrecisionExceeded"},
    {SI_ERR_SCALE_LESS_THAN_ZERO, DIAG_HY000, "ScaleLessThanZero"},
    {SI_ERR_HANDLE_INSERTION_FAILED, DIAG_HY000, "HandleInsertionFailed"},
    {SI_ERR_SQLTDW_TYPE_NOT_SUPPORTED, DIAG_HY000, "SQLTDWTypeNotSupported"},
    {SI_ERR_SQL_TYPE_NOT_SUPPORTED, DIAG_HY000, "SQLTypeNotSupported"},
    {SI_ERR_INVALID_PARAM_SQL_DATA_TYPE, DIAG_HY004, "InvalidParamSqlDataType"},
    {SI_ERR_OUT_OF_MEMORY_ERROR, DIAG_HY013, "OutOfMemoryError"},
    {SI_ERR_OUT_OF_MEM_TO_SERIALIZE, DIAG_HY013, "OutOfMemToSerialize"},
    {SI_ERR_INTEGRATED_SECURITY_AUTH_FAILED, DIAG_HY000, "IntegratedSecurityAuthFailed"},
    {SI_ERR_FAILED_TO_ACQUIRE_CREDENTIALS, DIAG_HY000, "FailedToAcquireCredentials"},
    {SI_ERR_GSSAPI_LOAD_FAILED, DIAG_HY000, "GSSAPILoadFailed"},
    {SI_ERR_THREAD_IMPERSONATION_FAILED, DIAG_HY000, "ThreadImpersonationFailed"},
    {SI_ERR_FAILED_TO_GET_USERNAME, DIAG_HY000, "FailedToGetUsername"},
    {SI_ERR_SECURITY_CONTEXT_IN_PROGRESS, DIAG_HY000, "SecurityContextInProgress"},
};

} // namespace Support
} // namespace Orvex
