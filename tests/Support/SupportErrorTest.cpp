/*
 * Pins the table of Support errors to a written-out copy, so that a changed order, key or state is
 * noticed. Each row is followed from the enum value to the table entry, then to a SupportError,
 * and last to the SupportException built from one. A second test covers reusing an error object
 * for another type.
 */
#include "Support/SupportError.h"
#include "Support/SupportException.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Support;

namespace {

// One expected row. The values are written as plain numbers and strings instead of the product's
// own constants, so a change to those constants cannot silently change the expectation too.
struct SupportErrorGolden
{
    // Serves both as the enum value and as the index into the error table, so the two must agree.
    int m_value;
    const char* m_key;
    // Many errors share a state: rows 6 to 22 all have 33, for instance. The message key is what
    // tells them apart.
    int m_diagState;
    const char* m_sqlState;
};

// Value, message key, DiagState and SQLSTATE of every Support error, in table order.
const SupportErrorGolden GOLDEN[] = {
    {0, "StrRightTrunc", 4, "01004"},
    {1, "FractionalTrunc", 12, "01S07"},
    {2, "RestrictedDataTypeAttrViolation", 18, "07006"},
    {3, "InvalidMultiFieldIntervalConversion", 18, "07006"},
    {4, "StrRightTruncErr", 30, "22001"},
    {5, "NumericValOutOfRange", 32, "22003"},
    {6, "InvalidDatetimeFormat", 33, "22007"},
    {7, "InvalidDateFormat", 33, "22007"},
    {8, "InvalidTimeFormat", 33, "22007"},
    {9, "InvalidTimestampFormat", 33, "22007"},
    {10, "InvalidDatetimeValue", 33, "22007"},
    {11, "InvalidDateValue", 33, "22007"},
    {12, "InvalidTimeValue", 33, "22007"},
    {13, "InvalidTimestampValue", 33, "22007"},
    {14, "InvalidYearMonthIntervalValue", 33, "22007"},
    {15, "InvalidDayHourIntervalValue", 33, "22007"},
    {16, "InvalidDayMinuteIntervalValue", 33, "22007"},
    {17, "InvalidDaySecondIntervalValue", 33, "22007"},
    {18, "InvalidHourMinuteIntervalValue", 33, "22007"},
    {19, "InvalidHourSecondIntervalValue", 33, "22007"},
    {20, "InvalidMinuteSecondIntervalValue", 33, "22007"},
    {21, "InvalidSecondIntervalValue", 33, "22007"},
    {22, "InvalidSingleFieldIntervalValue", 33, "22007"},
    {23, "IntervalArithOverflow", 34, "22008"},
    {24, "DatetimeFieldOverflow", 34, "22008"},
    {25, "IntervalFieldOverflow", 36, "22015"},
    {26, "LeadingPrecisionExceeded", 36, "22015"},
    {27, "FractionalPrecisionExceeded", 36, "22015"},
    {28, "InvalidCharValForCast", 37, "22018"},
    {29, "InvalidGuidValue", 37, "22018"},
    {30, "ConvInvalidData", 63, "HY000"},
    {31, "ConvLogicError", 63, "HY000"},
    {32, "InvalidArgument", 63, "HY000"},
    {33, "InvalidArgumentParam", 63, "HY000"},
    {34, "InvalidOperation", 63, "HY000"},
    {35, "DataConvAlgorithmError", 63, "HY000"},
    {36, "DataConvNotSupported", 63, "HY000"},
    {37, "DataConvAlgorithmNotSupported", 63, "HY000"},
    {38, "ErrSemaphoreMaxValue", 63, "HY000"},
    {39, "ErrSemaphoreInit", 63, "HY000"},
    {40, "TDWTypeNotFoundForCType", 63, "HY000"},
    {41, "TDWNumericArithmeticError", 63, "HY000"},
    {42, "TDWNumericStringError", 63, "HY000"},
    {43, "TDWNumericValueError", 63, "HY000"},
    {44, "TDWNumericOutOfRangeError", 63, "HY000"},
    {45, "TDWTypeNotFoundForSqlType", 63, "HY000"},
    {46, "UnexpectedBufferEnd", 63, "HY000"},
    {47, "DetectedBufferDescriptorLoop", 63, "HY000"},
    {48, "CannotGenerateHandle", 63, "HY000"},
    {49, "WarningListenerNotValid", 63, "HY000"},
    {50, "PrecLessThanZero", 63, "HY000"},
    {51, "MaxPrecisionExceeded", 63, "HY000"},
    {52, "ScaleLessThanZero", 63, "HY000"},
    {53, "HandleInsertionFailed", 63, "HY000"},
    {54, "SQLTDWTypeNotSupported", 63, "HY000"},
    {55, "SQLTypeNotSupported", 63, "HY000"},
    {56, "InvalidParamSqlDataType", 66, "HY004"},
    {57, "OutOfMemoryError", 73, "HY013"},
    {58, "OutOfMemToSerialize", 73, "HY013"},
    {59, "IntegratedSecurityAuthFailed", 63, "HY000"},
    {60, "FailedToAcquireCredentials", 63, "HY000"},
    {61, "GSSAPILoadFailed", 63, "HY000"},
    {62, "ThreadImpersonationFailed", 63, "HY000"},
    {63, "FailedToGetUsername", 63, "HY000"},
    {64, "SecurityContextInProgress", 63, "HY000"},
};

} // namespace

TEST(SupportErrorTest, EveryRowHasItsKeyAndState)
{
    // Guards the indexing below. The rows run from 0 to 64, so the enum must count 65 errors;
    // adding one without a row here stops the test before the loop.
    ASSERT_EQ(sizeof(GOLDEN) / sizeof(GOLDEN[0]), static_cast<size_t>(SI_ERR_COUNT));
    for (const SupportErrorGolden& golden : GOLDEN)
    {
        // Names the row in a failure message, which would otherwise show just the differing
        // values.
        SCOPED_TRACE(golden.m_key);
        const SupportErrorType type = static_cast<SupportErrorType>(golden.m_value);
        // The entry at position n must carry type n. Row 28, for example, must hold the type with
        // value 28, and the error built from it must give state 37 and \"InvalidCharValForCast\".
        EXPECT_EQ(SupportError::s_errorTable[golden.m_value].m_type, type);

        const SupportError error(type);
        EXPECT_EQ(error.GetDiagState(), golden.m_diagState);
        EXPECT_EQ(error.GetMsgKey().GetAsUTF8(), golden.m_key);
        // An error made from a type alone has no position, which is expressed as -1 for both row
        // and column.
        EXPECT_EQ(error.GetRowNumber(), -1);
        EXPECT_EQ(error.GetColNumber(), -1);

        // Row and column get different values, so that swapping them on the way into the exception
        // would be noticed.
        const SupportException exception{SupportError(type, 7, 9)};
        EXPECT_EQ(exception.GetComponentId(), 3);
        EXPECT_EQ(exception.GetStateKey(), golden.m_diagState);
        EXPECT_EQ(exception.GetMessageKeyOrText().GetAsUTF8(), golden.m_key);
        EXPECT_EQ(exception.GetRowNumber(), 7);
        EXPECT_EQ(exception.GetColumnNumber(), 9);
        // The state comes from the table's state key, not from a SQLSTATE text supplied by a
        // caller.
        EXPECT_FALSE(exception.HasCustomState());
    }
}

TEST(SupportErrorTest, InitReplacesStateAndKey)
{
    // Starts with a type whose state and key both differ from those of the new one (4 and
    // \"StrRightTrunc\" against 63 and \"InvalidOperation\"), so a value that was not replaced
    // cannot go unseen.
    SupportError error(SI_ERR_STR_RIGHT_TRUNC, 2, 3);
    error.Init(SI_ERR_INVALID_OPERATION);
    EXPECT_EQ(error.GetDiagState(), DIAG_HY000);
    EXPECT_EQ(error.GetMsgKey().GetAsUTF8(), "InvalidOperation");
    // Init receives just the type here, so the position given to the constructor has to survive
    // it.
    EXPECT_EQ(error.GetRowNumber(), 2);
    EXPECT_EQ(error.GetColNumber(), 3);
}
