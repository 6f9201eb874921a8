/*
 * Tests how conversion results and internal exceptions turn into diagnostics, with their state,
 * kind, component, row and column. The first test runs a table of conversion results through
 * DataWarningOrError and then reclassifies one object. The second throws concrete exceptions and
 * catches them by a base type.
 */
#include "ODBC/Exceptions/DataWarningOrError.h"
#include "ODBC/Exceptions/InvalidCTypeException.h"
#include "ODBC/Exceptions/NoDataException.h"

#include <gtest/gtest.h>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

TEST(DataWarningOrErrorTest, ConversionResultsBecomeStatesAndKinds)
{
    struct Case
    {
        TypeConversionResult m_result;
        DiagState m_state;
        bool m_isError;
    };
    // Only right truncation reported as a warning and fractional truncation stay warnings; the
    // other results are errors. The value 99 matches no enumerator and ends up like
    // TCR_GENERAL_ERROR, as an HY000 error.
    const Case cases[] = {
        {TCR_GENERAL_ERROR, DIAG_HY000, true},
        {TCR_INVALID_DATETIME_FORMAT, DIAG_22007, true},
        {TCR_INVALID_DATETIME_VALUE, DIAG_22007, true},
        {TCR_DATETIME_FIELD_OVERFLOW, DIAG_22008, true},
        {TCR_CONVERSION_ERROR, DIAG_HY000, true},
        {TCR_NUMERIC_VALUE_OUT_OF_RANGE, DIAG_22003, true},
        {TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, DIAG_07006, true},
        {TCR_STRING_RIGHT_TRUNCATION_WARNING, DIAG_01004, false},
        {TCR_STRING_RIGHT_TRUNCATION_ERROR, DIAG_22001, true},
        {TCR_FRACTIONAL_TRUNCATION, DIAG_01S07, false},
        {TCR_INTERVAL_FIELD_OVERFLOW, DIAG_22015, true},
        {TCR_INVALID_CHARACTER_VALUE_FOR_CAST, DIAG_22018, true},
        {TCR_MEMORY_ERROR, DIAG_HY013, true},
        {TCR_CUSTOM_STATE, DIAG_HY000, true},
        {static_cast<TypeConversionResult>(99), DIAG_HY000, true},
    };
    for (const Case& c : cases)
    {
        // Row and column differ so that swapped arguments would be noticed.
        DataWarningOrError condition(c.m_result, "Key", 3, 4);
        EXPECT_EQ(c.m_state, condition.GetStateKey()) << c.m_result;
        EXPECT_EQ(c.m_isError, condition.IsError()) << c.m_result;
        EXPECT_EQ(ODBC_COMPONENT_ID, condition.GetComponentId());
        EXPECT_EQ(3, condition.GetRowNumber());
        EXPECT_EQ(4, condition.GetColumnNumber());
    }

    // This constructor takes the kind and state directly, with false meaning a warning.
    DataWarningOrError reclassified(false, DIAG_01004, "StrRightTruncWarn", -1, 2);
    EXPECT_FALSE(reclassified.IsError());
    // A new result replaces both the state and the kind: the 01004 warning becomes a 22001 error.
    reclassified.SetDiagStateForConversionResult(TCR_STRING_RIGHT_TRUNCATION_ERROR);
    EXPECT_TRUE(reclassified.IsError());
    EXPECT_EQ(DIAG_22001, reclassified.GetStateKey());
}

TEST(ODBCExceptionTest, FamilyCarriesTheGeneralErrorOfTheOdbcComponent)
{
    try
    {
        // Caught below as InvalidTypeException; if it did not derive from that type, it would
        // escape the handler and fail the test.
        throw InvalidCTypeException("InvalidCType", std::vector<orvex_wstring>(1, "99"));
    }
    catch (InvalidTypeException& e)
    {
        EXPECT_EQ(DIAG_HY000, e.GetStateKey());
        EXPECT_EQ(ODBC_COMPONENT_ID, e.GetComponentId());
        EXPECT_TRUE(e.HasMessageParams());
        // No position was passed to the constructor, and -1 stands for that in both row and
        // column.
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
    try
    {
        throw NoDataException("NoData");
    }
    catch (ODBCInternalException& e)
    {
        EXPECT_FALSE(e.HasMessageParams());
        // The key comes back unchanged, not replaced by a looked-up message.
        EXPECT_EQ(orvex_wstring("NoData"), e.GetMessageKeyOrText());
    }
}
