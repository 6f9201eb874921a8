/*
 * Pins the engine's error table and the exceptions built on it against a literal copy. An error
 * type selects a table entry holding a message key and a diagnostic state, and that state in turn
 * selects the SQLSTATE text. SESqlError carries these with an optional row and column, and
 * SESqlErrorException passes them on, adding a component number and message parameters. The later
 * tests cover the ways around the table: an exception made from a bare key, internal errors that
 * name a place in the code, and text that is already formatted.
 */
#include "ODBC/Diagnostics/DiagStateSQLStateTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::SQLEngine;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace {

// One expected row. Several types may share a state, as 7 to 10 share state 32 and SQLSTATE 22003,
// so the key is what tells them apart.
struct SqlErrorGolden
{
    // Serves both as the enumerator's value and as the index into SESqlError::s_errorTable, so
    // renumbering an error changes both.
    int m_type;
    const char* m_key;
    // Index into DIAG_STATE_SQLSTATES. Type 11, DivisionByZero, has state 35, and entry 35 of that
    // array is 22012.
    int m_diagState;
    const char* m_sqlState;
};

// Type, message key, DiagState and SQLSTATE of every engine error, in table order.
const SqlErrorGolden GOLDEN[] = {
    {0, "InvalidNumberParameters", 16, "07002"},
    {1, "RestrictedDataTypeViolation", 18, "07006"},
    {2, "ConvertConversionNotSupported", 18, "07006"},
    {3, "CastConversionNotSupported", 18, "07006"},
    {4, "InvalidValueSubQuery", 27, "21000"},
    {5, "InvalidNumberInsertValues", 28, "21S01"},
    {6, "RightDataTruncation", 30, "22001"},
    {7, "MaxPrecisionExceeded", 32, "22003"},
    {8, "ScalarFnDomainError", 32, "22003"},
    {9, "ScalarFnRangeError", 32, "22003"},
    {10, "ScalarFnYearRangeError", 32, "22003"},
    {11, "DivisionByZero", 35, "22012"},
    {12, "LeadingPrecisionExceeded", 36, "22015"},
    {13, "LeadingPrecisionRangeError", 36, "22015"},
    {14, "FractionalPrecisionRangeError", 36, "22015"},
    {15, "CompareBinaryTypesNotSupported", 37, "22018"},
    {16, "IncompatibleArgTypeForScalarFn", 37, "22018"},
    {17, "IncompatibleCollations", 37, "22018"},
    {18, "IncompatibleTypeInPredicate", 37, "22018"},
    {19, "LikePredicateRequiresCharTypes", 37, "22018"},
    {20, "IncompatibleInsertType", 37, "22018"},
    {21, "LOBInOrderByOrGroupBy", 37, "22018"},
    {22, "ScalarFnLiteralConvError", 37, "22018"},
    {23, "ScalarFnIntegerLiteralConvError", 37, "22018"},
    {24, "InvalidEscapeChar", 38, "22019"},
    {25, "AggrFnAndSubQueryInGroupBy", 55, "42000"},
    {26, "AggrFunctionInOn", 55, "42000"},
    {27, "AggrFunctionInWhere", 55, "42000"},
    {28, "AggrFunctionNotInSelListOrHaving", 55, "42000"},
    {29, "CorrSubQueryNotAllowedInHaving", 55, "42000"},
    {30, "DuplicatedColumnName", 55, "42000"},
    {31, "DuplicatedUpdateColumnName", 55, "42000"},
    {32, "DynParamNotAllowed", 55, "42000"},
    {33, "ExprInGroupByNotRowBased", 55, "42000"},
    {34, "IfCondInNonSelectList", 55, "42000"},
    {35, "IncompatibleBinaryOperandTypes", 55, "42000"},
    {36, "IncompatibleUnionColumnTypes", 55, "42000"},
    {37, "IncompatibleSetColumnTypes", 55, "42000"},
    {38, "IncompatibleCaseResultTypes", 55, "42000"},
    {39, "InvalidCollationName", 55, "42000"},
    {40, "InvalidColumnPrefix", 55, "42000"},
    {41, "InvalidOperandTypeForSetFn", 55, "42000"},
    {42, "InvalidOrderByExpression", 55, "42000"},
    {43, "InvalidOrderByColumn", 55, "42000"},
    {44, "ConstantOrderByExpression", 55, "42000"},
    {45, "InvalidSecondArgForConvertFn", 55, "42000"},
    {46, "InvalidSecondArgForCastFn", 55, "42000"},
    {47, "InvalidFirstArgForTSAddFn", 55, "42000"},
    {48, "InvalidFirstArgForTSDiffFn", 55, "42000"},
    {49, "InvalidArgForSoundExFn", 55, "42000"},
    {50, "InvalidScalarFnArgCount", 55, "42000"},
    {51, "InvalidScalarFnName", 55, "42000"},
    {52, "InvalidArithmeticOperandType", 55, "42000"},
    {53, "InvalidBinaryArithmeticOperandType", 55, "42000"},
    {54, "InvalidValueInValueList", 55, "42000"},
    {55, "InvalidValueForTopN", 55, "42000"},
    {56, "InvalidValueForTopPercent", 55, "42000"},
    {57, "MissingGroupBy", 55, "42000"},
    {58, "MultiColumnsInAggrFn", 55, "42000"},
    {59, "MultiExprsInSubQuery", 55, "42000"},
    {60, "NestedAggrFunctionNotAllowed", 55, "42000"},
    {61, "NoColumnNameSpecified", 55, "42000"},
    {62, "NonGroupingColInSelList", 55, "42000"},
    {63, "NonUniqueColRef", 55, "42000"},
    {64, "OrderByExprNotInSelectDistinct", 55, "42000"},
    {65, "OrderByExprNotInSelectList", 55, "42000"},
    {66, "OrderByPositionNumberOutOfRange", 55, "42000"},
    {67, "GroupByPositionNumberOutOfRange", 55, "42000"},
    {68, "GroupByPositionNumberWithStar", 55, "42000"},
    {69, "OrderByInSubQueryWithoutTop", 55, "42000"},
    {70, "RowConstructorNotSupported", 55, "42000"},
    {71, "SetFnInIFCond", 55, "42000"},
    {72, "SubQueryInIFCond", 55, "42000"},
    {73, "TableOrCorNameNotUnique", 55, "42000"},
    {74, "MaxBinaryLiteralLenExceeded", 55, "42000"},
    {75, "MaxCharLiteralLenExceeded", 55, "42000"},
    {76, "MaxIndexSizeExceeded", 55, "42000"},
    {77, "MaxRowSizeExceeded", 55, "42000"},
    {78, "MaxStatementLenExceeded", 55, "42000"},
    {79, "MaxCatalogNameLenExceeded", 55, "42000"},
    {80, "MaxColumnNameLenExceeded", 55, "42000"},
    {81, "MaxColumnsInGroupByExceeded", 55, "42000"},
    {82, "MaxColumnsInIndexExceeded", 55, "42000"},
    {83, "MaxColumnsInOrderByExceeded", 55, "42000"},
    {84, "MaxColumnsInSelectExceeded", 55, "42000"},
    {85, "MaxColumnsInTableExceeded", 55, "42000"},
    {86, "MaxCursorNameLenExceeded", 55, "42000"},
    {87, "MaxIdentifierLenExceeded", 55, "42000"},
    {88, "MaxProcedureNameLenExceeded", 55, "42000"},
    {89, "MaxSchemaNameLenExceeded", 55, "42000"},
    {90, "MaxTableNameLenExceeded", 55, "42000"},
    {91, "MaxTablesInSelectExceeded", 55, "42000"},
    {92, "MaxUserNameLenExceeded", 55, "42000"},
    {93, "ReservedKeywordUsed", 55, "42000"},
    {94, "InvalidSqlDataTypeSpecified", 55, "42000"},
    {95, "InvalidNumberColumnsSet", 55, "42000"},
    {96, "InvalidOpDriverReadOnly", 55, "42000"},
    {97, "DuplicateInsertColumn", 55, "42000"},
    {98, "TopAndLimit", 55, "42000"},
    {99, "CorrelationSpecNonUniqueColumns", 55, "42000"},
    {100, "CorrelationSpecInvalidNumColumns", 55, "42000"},
    {101, "TableOrViewAlreadyExists", 56, "42S01"},
    {102, "TableOrViewNotFound", 57, "42S02"},
    {103, "IndexAlreadyExists", 58, "42S11"},
    {104, "IndexNotFound", 59, "42S12"},
    {105, "ColumnNotFound", 61, "42S22"},
    {106, "MultiPartColNameNotBound", 61, "42S22"},
    {107, "StoredProcedureNotFound", 63, "HY000"},
    {108, "DuplicateParameterIndex", 63, "HY000"},
    {109, "InvalidParameterIndex", 63, "HY000"},
    {110, "InvalidReturnValueIndex", 63, "HY000"},
    {111, "InvalidNumberProcedureParameters", 63, "HY000"},
    {112, "InvalidNumberStoredProcedureResults", 63, "HY000"},
    {113, "InvalidDefaultParam", 63, "HY000"},
    {114, "CannotRetrieveDefaultParam", 63, "HY000"},
    {115, "DefaultSpecForNonDefaultParam", 63, "HY000"},
    {116, "TopPercentCantComputeRowCount", 63, "HY000"},
    {117, "CantPushFixedLengthDataInParts", 63, "HY000"},
    {118, "PushedParamDataTooLarge", 63, "HY000"},
    {119, "InvalidPushedParamConversion", 63, "HY000"},
    {120, "InvalidDataEngineProp", 63, "HY000"},
    {121, "CannotCreateCollator", 63, "HY000"},
    {122, "InvalidNumberTypeParameters", 63, "HY000"},
    {123, "CannotQueryParameterValueDuringPassdown", 63, "HY000"},
    {124, "InvalidSqlDataType", 66, "HY004"},
    {125, "InvalidOutputParameter", 95, "HY105"},
    {126, "CatalogNotSupported", 101, "HYC00"},
    {127, "SchemaNotSupported", 101, "HYC00"},
    {128, "CreateIndexNotSupported", 101, "HYC00"},
    {129, "CreateTableNotSupported", 101, "HYC00"},
    {130, "DropIndexNotSupported", 101, "HYC00"},
    {131, "DropTableNotSupported", 101, "HYC00"},
    {132, "TableConstraintNotSupported", 101, "HYC00"},
    {133, "FeatureNotSupported", 101, "HYC00"},
};

} // namespace

// Follows each row from type to table entry, to the error, and on to the exception made from it.
TEST(SESqlErrorTest, EveryTypeHasItsStateSqlStateAndKey)
{
    // A type added without a row here would go unchecked, so a difference in count stops the test
    // before the loop.
    ASSERT_EQ(sizeof(GOLDEN) / sizeof(GOLDEN[0]), static_cast<size_t>(SE_ERR_COUNT));
    for (const SqlErrorGolden& golden : GOLDEN)
    {
        // Adds the row's key to failure messages; otherwise a failing line would not tell which of
        // the rows it belongs to.
        SCOPED_TRACE(golden.m_key);
        const SESqlErrorType type = static_cast<SESqlErrorType>(golden.m_type);
        // The table is indexed by type, so each entry must sit at the position of its own
        // enumerator. An entry inserted out of place would give the errors after it the wrong key
        // and state.
        EXPECT_EQ(SESqlError::s_errorTable[golden.m_type].m_type, type);

        const SESqlError error(type);
        EXPECT_EQ(error.GetDiagState(), golden.m_diagState);
        EXPECT_STREQ(Orvex::ODBC::DIAG_STATE_SQLSTATES[error.GetDiagState()], golden.m_sqlState);
        EXPECT_EQ(error.GetMsgKey().GetAsUTF8(), golden.m_key);
        // An error made from the type alone has no position, which is reported as -1 for both row
        // and column.
        EXPECT_EQ(error.GetRowNumber(), -1);
        EXPECT_EQ(error.GetColNumber(), -1);

        // Row and column differ on purpose: with 3 and 2, swapping them on the way into the
        // exception would be noticed.
        const SESqlErrorException exception(SESqlError(type, 3, 2));
        EXPECT_EQ(exception.GetComponentId(), 4);
        EXPECT_EQ(exception.GetStateKey(), golden.m_diagState);
        EXPECT_EQ(exception.GetMessageKeyOrText().GetAsUTF8(), golden.m_key);
        EXPECT_EQ(exception.GetRowNumber(), 3);
        EXPECT_EQ(exception.GetColumnNumber(), 2);
    }
}

// The state comes from the table entry for DivisionByZero, while the parameters come from the
// caller and keep their order.
TEST(SESqlErrorTest, ExceptionFromErrorKeepsParameters)
{
    const SESqlErrorException exception(SESqlError(DivisionByZero), {orvex_wstring("x"), orvex_wstring("7")});
    EXPECT_EQ(exception.GetStateKey(), Orvex::Support::DIAG_22012);
    // The size is asserted first because the next line reads element 1.
    ASSERT_EQ(exception.GetMessageParams().size(), 2u);
    EXPECT_EQ(exception.GetMessageParams()[1].GetAsUTF8(), "7");
    EXPECT_EQ(exception.GetRowNumber(), -1);
}

// TopAndLimit is also a key in the table, where type 98 gives it state 55 and SQLSTATE 42000.
// Built from the key alone, the exception reports HY000 instead, so the key is not used to find
// the entry. Code that needs the specific state has to pass the error type.
TEST(SESqlErrorTest, BareKeyGivesGeneralErrorWithoutPosition)
{
    const SESqlErrorException exception(orvex_wstring("TopAndLimit"));
    EXPECT_EQ(exception.GetStateKey(), Orvex::Support::DIAG_HY000);
    EXPECT_EQ(exception.GetComponentId(), 4);
    EXPECT_EQ(exception.GetRowNumber(), -1);
    EXPECT_EQ(exception.GetColumnNumber(), -1);
}

// Invalid arguments and invalid operations report component 3, logic errors and invalid parse
// trees component 4. They share the general state HY000 and have no row.
TEST(SESqlErrorTest, InternalErrorsReportTheirComponent)
{
    const SEInvalidArgumentException argument(SE_EK_INVALID_ARG, SEErrorPlace("PSParseNode", 12));
    // This place also names the method, so the message gets three parameters with the method
    // first: AddChild, PSParseNode, 40. Without a method, as in the line above, the class name
    // comes first.
    const SEInvalidOperationException operation(SE_EK_INVALID_OPR, SEErrorPlace("AddChild", "PSParseNode", 40));
    const SELogicErrorException logic(SE_EK_LOGIC_ERROR, SEErrorPlace("AETree", 3));
    const SEInvalidParseTreeException tree(SE_EK_INVALID_PT, SEErrorPlace("AEBuilder", 4));
    // Pointers to the common base let one loop check the four classes. The order must match the
    // components array below.
    const ErrorException* const all[] = {&argument, &operation, &logic, &tree};
    const int components[] = {3, 3, 4, 4};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(all[i]->GetComponentId(), components[i]) << i;
        EXPECT_EQ(all[i]->GetStateKey(), Orvex::Support::DIAG_HY000) << i;
        EXPECT_EQ(all[i]->GetRowNumber(), -1) << i;
    }
    ASSERT_EQ(operation.GetMessageParams().size(), 3u);
    EXPECT_EQ(operation.GetMessageParams()[0].GetAsUTF8(), "AddChild");
    // The line number is passed on as text, like the other parameters.
    EXPECT_EQ(operation.GetMessageParams()[2].GetAsUTF8(), "40");
    EXPECT_EQ(argument.GetMessageParams()[0].GetAsUTF8(), "PSParseNode");
}

// The text is deliberately an existing message key, DivisionByZero. If it were treated as a key,
// the result would be a looked-up message rather than the same word.
TEST(SESqlErrorTest, PreformattedTextIsNeverLookedUp)
{
    SESqlEngineException exception(true, Orvex::Support::DIAG_HY000, 77, orvex_wstring("DivisionByZero"));
    EXPECT_TRUE(exception.HasPreformattedMessage());
    // There is no message source to ask, so both the text and the code 77 have to come from the
    // exception itself.
    EXPECT_EQ(exception.GetMessageText(nullptr, "en-US").GetAsUTF8(), "DivisionByZero");
    EXPECT_EQ(exception.GetNativeErrorCode(nullptr, "en-US"), 77);
}
