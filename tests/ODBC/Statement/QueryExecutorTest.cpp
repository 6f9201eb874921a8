/*
 * Tests the executor that collects data-at-execution values and runs a statement, with a scripted
 * data source below it and a real statement above it. Parameters are bound through the statement,
 * Start() resets, checks and looks for the first parameter that needs data, PutData() supplies
 * pieces, and FindNextNeedDataParam() finishes the current parameter and moves on until it returns
 * false, after which Execute() may run. What reached the data source is read from m_dsi, and
 * errors are compared as Failure values made by Caught(). Parameterized suites cover piece errors,
 * conversions, return codes and size budgets.
 */
#include "ODBC/Statement/QueryExecutor.h"
#include "DSI/BadDefaultParamException.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IParameterSetIter.h"
#include "DSI/IParameterSetStatusSet.h"
#include "DSI/IParameterSource.h"
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Fakes/ScriptedQueryExecutor.h"
#include "ODBC/Fakes/StatementCallFixture.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <functional>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::DiagState;
using Orvex::Support::ErrorException;

namespace
{
// What an ErrorException carried: "07006@0,1" is state, row and column.
struct Failure
{
    DiagState state;
    std::string key;
    // The row is the parameter set and the column the parameter, both counted from 1. A row of 0
    // means that the error belongs to no set, as in the conversion checks.
    int row;
    int column;

    bool operator==(const Failure& other) const
    {
        return (state == other.state) && (key == other.key) && (row == other.row) && (column == other.column);
    }
};

// GoogleTest finds this operator through the namespace of Failure and prints both sides of a
// failed comparison with it.
std::ostream& operator<<(std::ostream& out, const Failure& failure)
{
    return out << "state " << failure.state << " " << failure.key << " row " << failure.row << " column "
               << failure.column;
}

// Turns an ErrorException into a comparable value. A call that throws nothing gives the key
// "none", which tests compare against to prove success; an exception of an unrelated type passes
// through and fails the test.
Failure Caught(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ErrorException& error)
    {
        return Failure{error.GetStateKey(), error.GetMessageKeyOrText().GetAsUTF8(), error.GetRowNumber(),
                       error.GetColumnNumber()};
    }
    return Failure{Orvex::Support::DIAG_STATE_COUNT, "none", 0, 0};
}

class QueryExecutorFixture : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        StatementCallFixture::SetUp();
        m_executor.reset(new QueryExecutor(&m_dsi, m_statement.get()));
    }

    void TearDown() override
    {
        // The executor was given a raw pointer to the statement, so it goes before the base
        // fixture is torn down.
        m_executor.reset();
        StatementCallFixture::TearDown();
    }

    SQLRETURN Bind(SQLUSMALLINT parameter, SQLSMALLINT ioType, SQLSMALLINT cType, SQLSMALLINT sqlType,
                   SQLULEN columnSize, SQLPOINTER value, SQLLEN bufferLength, SQLLEN* lengthOrIndicator)
    {
        return m_statement->SQLBindParameter(parameter, ioType, cType, sqlType, columnSize, 0, value,
                                             bufferLength, lengthOrIndicator);
    }

    // One data-at-execution input parameter of the given types.
    void BindAtExecution(SQLUSMALLINT parameter, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize)
    {
        // ODBC keeps the address of the indicator and reads it when the statement executes, so it
        // must outlive this call. The member array is indexed by parameter number, which leaves
        // slot 0 unused and allows parameters 1 to 3.
        m_atExecution[parameter] = SQL_DATA_AT_EXEC;
        // A failed ASSERT leaves this helper but not the calling test, which then goes on and
        // fails at a later check.
        ASSERT_EQ(SQL_SUCCESS, Bind(parameter, SQL_PARAM_INPUT, cType, sqlType, columnSize, Token(parameter),
                                    0, &m_atExecution[parameter]));
    }

    // The value SQLParamData hands back for the parameter.
    static SQLPOINTER Token(SQLUSMALLINT parameter)
    {
        // A made-up address, 0x1002 for parameter 2, that the tests compare and do not read
        // through. For a data-at-execution parameter ODBC treats the bound pointer as the
        // application's own token.
        return reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(0x1000 + parameter));
    }

    // Starts an execution as the statement does; true when a parameter needs data.
    bool Start()
    {
        // The reset comes first so that a test can start a second execution with nothing left of
        // the previous one, neither pieces nor used-up budget.
        m_executor->Reset();
        m_executor->CheckExecuteErrors();
        return m_executor->FindNextNeedDataParam();
    }

    void Put(const std::string& piece)
    {
        // The length is given explicitly, so an empty string is a piece of length 0 and not a null
        // value.
        m_executor->PutData(const_cast<char*>(piece.data()), static_cast<SQLLEN>(piece.size()));
    }

    // Declared before m_executor and therefore destroyed after it, since the executor works on a
    // pointer to it.
    ScriptedQueryExecutor m_dsi;
    std::unique_ptr<QueryExecutor> m_executor;
    SQLLEN m_atExecution[4] = {};
};

TEST_F(QueryExecutorFixture, ANullExecutorOrStatementIsRefused)
{
    EXPECT_EQ("InvalidExecResults", Caught([&] { QueryExecutor(nullptr, m_statement.get()); }).key);
    EXPECT_EQ("InvalidExecResults", Caught([&] { QueryExecutor(&m_dsi, nullptr); }).key);
}

TEST_F(QueryExecutorFixture, ThreePiecesOfTenCharactersArePushedAsOneChunk)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 100);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Token(1), m_executor->GetNeedDataPtr());
    Put("abcdefghij");
    Put("klmnopqrst");
    Put("uvwxyz0123");
    // Thirty bytes are far less than a chunk, so they stay buffered. Asking for the next parameter
    // is what ends the value and pushes it.
    EXPECT_TRUE(m_dsi.m_pushes.empty());
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    ASSERT_EQ(1u, m_dsi.m_pushes.size());
    EXPECT_EQ(1u, m_dsi.m_pushes[0].set);
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz0123", m_dsi.m_pushes[0].bytes);
    // An entry is the pair of set and parameter, here set 1 and parameter 1.
    EXPECT_EQ((QueryExecutor::PushedSet{{1u, 1}}), m_executor->GetPushedSet());
}

TEST_F(QueryExecutorFixture, AValueLongerThanAChunkArrivesInFullChunksAndATail)
{
    const int chunk = 65532;
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 200000);
    ASSERT_TRUE(Start());
    std::string value;
    // Fourteen pieces of 10000 bytes make 140000. The seventh piece passes 65532 and the
    // fourteenth passes 131064, so two chunks are out by the end of the loop and 8936 bytes remain
    // for the tail.
    for (int piece = 0; piece < 14; ++piece)
    {
        // A different letter for each piece, 'a' to 'n', makes bytes that are lost, repeated or
        // out of order show up in the comparison.
        const std::string text(10000, static_cast<char>('a' + piece));
        value += text;
        Put(text);
    }
    // Full chunks go out while pieces come; the tail when the parameter is done.
    EXPECT_EQ(2u, m_dsi.m_pushes.size());
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    EXPECT_EQ((std::vector<std::string>{value.substr(0, chunk), value.substr(chunk, chunk),
                                        value.substr(2 * chunk)}),
              m_dsi.Bytes());
}

TEST_F(QueryExecutorFixture, AChunkThatEndsExactlyWithTheValueIsNotFollowedByAnEmptyOne)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_TRUE(Start());
    // Ten bytes use up the column size of ten exactly, so finishing the parameter has nothing left
    // to send.
    Put("0123456789");
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    EXPECT_EQ((std::vector<std::string>{"0123456789"}), m_dsi.Bytes());
}

TEST_F(QueryExecutorFixture, AnEmptyPieceIsPushedAsOneEmptyValue)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_TRUE(Start());
    Put("");
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    ASSERT_EQ(1u, m_dsi.m_pushes.size());
    // An empty value and a null both show no bytes; the flag tells them apart.
    EXPECT_FALSE(m_dsi.m_pushes[0].isNull);
    EXPECT_EQ("", m_dsi.m_pushes[0].bytes);
}

struct PieceErrorCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    // The first piece's length or indicator, then the second piece's.
    SQLLEN first;
    SQLLEN second;
    // Replaces the second piece's address by null while its length in second stays as given, so
    // the pointer alone has to cause the error.
    bool secondIsNullPointer;
    DiagState state;
    const char* key;
};

class PieceErrors : public QueryExecutorFixture, public ::testing::WithParamInterface<PieceErrorCase>
{
};

TEST_P(PieceErrors, TheSecondPieceIsRefusedWithSetAndParameter)
{
    const PieceErrorCase& c = GetParam();
    m_dsi.m_parameters = 2;
    // An ordinary bound parameter comes first, so the one that needs data is number 2. The
    // expected column 2 would not match if the executor counted just the parameters that need
    // data.
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, m_buffer, 0, nullptr));
    BindAtExecution(2, c.cType, c.sqlType, c.columnSize);
    ASSERT_TRUE(Start());
    SQLINTEGER number = 7;
    char text[] = "0123456789";
    // The data must fit the C type: a real SQLINTEGER for SQL_C_SLONG, otherwise characters, of
    // which the case's length says how many are used.
    SQLPOINTER data =
        (SQL_C_SLONG == c.cType) ? static_cast<SQLPOINTER>(&number) : static_cast<SQLPOINTER>(text);
    // Sent outside Caught(), so an error on the first piece fails the test instead of passing for
    // the expected one.
    m_executor->PutData(data, c.first);
    EXPECT_EQ((Failure{c.state, c.key, 1, 2}),
              Caught([&] { m_executor->PutData(c.secondIsNullPointer ? nullptr : data, c.second); }));
}

// HY019 is for values that cannot be built from pieces, which goes by the SQL type too: text for
// an integer is refused like an integer. HY020 is for joining a piece with a null or a default, in
// either order. In the size cases 10 + 10 = 20 exceeds 12, though each piece alone would fit.
INSTANTIATE_TEST_SUITE_P(
    QueryExecutor, PieceErrors,
    ::testing::Values(PieceErrorCase{"SecondPieceOfAnInteger", SQL_C_SLONG, SQL_INTEGER, 0, 4, 4, false,
                                     Orvex::Support::DIAG_HY019, "SendNonCharBinaryConcatData"},
                      PieceErrorCase{"TextIntoAnInteger", SQL_C_CHAR, SQL_INTEGER, 0, 1, 1, false,
                                     Orvex::Support::DIAG_HY019, "SendNonCharBinaryConcatData"},
                      PieceErrorCase{"PieceAfterNull", SQL_C_CHAR, SQL_VARCHAR, 20, SQL_NULL_DATA, 3, false,
                                     Orvex::Support::DIAG_HY020, "SendConcatDataForDefaultOrNullParam"},
                      PieceErrorCase{"NullAfterAPiece", SQL_C_CHAR, SQL_VARCHAR, 20, 3, SQL_NULL_DATA, false,
                                     Orvex::Support::DIAG_HY020, "SendConcatDataForDefaultOrNullParam"},
                      PieceErrorCase{"DefaultAfterAPiece", SQL_C_CHAR, SQL_VARCHAR, 20, 3, SQL_DEFAULT_PARAM,
                                     false, Orvex::Support::DIAG_HY020,
                                     "SendConcatDataForDefaultOrNullParam"},
                      PieceErrorCase{"NullPointerAfterAPiece", SQL_C_CHAR, SQL_VARCHAR, 20, 3, 3, true,
                                     Orvex::Support::DIAG_HY020, "SendConcatDataForDefaultOrNullParam"},
                      PieceErrorCase{"BeyondTheColumnSize", SQL_C_CHAR, SQL_VARCHAR, 12, 10, 10, false,
                                     Orvex::Support::DIAG_22001, "StrRightTruncErr"},
                      PieceErrorCase{"BeyondTheBinarySize", SQL_C_BINARY, SQL_VARBINARY, 12, 10, 10, false,
                                     Orvex::Support::DIAG_22001, "StrRightTruncErr"}),
    [](const ::testing::TestParamInfo<PieceErrorCase>& info) { return info.param.name; });

TEST_F(QueryExecutorFixture, TheBudgetOfTheColumnSizeEndsInTruncation)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 100);
    ASSERT_TRUE(Start());
    // Ten pieces of ten use the whole budget of 100 and must be accepted; the eleventh is the
    // first one over it.
    for (int piece = 0; piece < 10; ++piece)
    {
        Put("0123456789");
    }
    EXPECT_EQ((Failure{Orvex::Support::DIAG_22001, "StrRightTruncErr", 1, 1}),
              Caught([&] { Put("0123456789"); }));
}

TEST_F(QueryExecutorFixture, ATextGivenNoPieceIsSentEmptyAndCountsAsPushed)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_TRUE(Start());
    // No piece was put since Start(), yet finishing the parameter pushes one empty value, so the
    // data source gets something for it.
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    EXPECT_EQ((std::vector<std::string>{""}), m_dsi.Bytes());
    EXPECT_EQ((QueryExecutor::PushedSet{{1u, 1}}), m_executor->GetPushedSet());
}

TEST_F(QueryExecutorFixture, ANullFirstPiecePushesNullAndTheNextParameterFollows)
{
    m_dsi.m_parameters = 2;
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 20);
    BindAtExecution(2, SQL_C_CHAR, SQL_VARCHAR, 20);
    ASSERT_TRUE(Start());
    // The null is the whole value: it is pushed as such, and the next parameter is then offered as
    // usual.
    m_executor->PutData(nullptr, SQL_NULL_DATA);
    ASSERT_TRUE(m_executor->FindNextNeedDataParam());
    EXPECT_EQ(Token(2), m_executor->GetNeedDataPtr());
    ASSERT_EQ(1u, m_dsi.m_pushes.size());
    EXPECT_TRUE(m_dsi.m_pushes[0].isNull);
    Put("x");
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    // Bytes() shows the null as an empty string, which is why isNull was checked separately above.
    EXPECT_EQ((std::vector<std::string>{"", "x"}), m_dsi.Bytes());
}

TEST_F(QueryExecutorFixture, ParametersAreRequestedBySetThenParameterAndOutputOnesNever)
{
    m_dsi.m_parameters = 3;
    // Receives the number of the set being worked on, which lets the loop below record the set
    // together with the token.
    SQLULEN processed = 0;
    SQLULEN sets = 2;
    ASSERT_EQ(SQL_SUCCESS,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(sets), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    // Row-wise with a bind type of one SQLLEN, so each parameter's indicators are an array of two.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_BIND_TYPE,
                                                        reinterpret_cast<SQLPOINTER>(sizeof(SQLLEN)), 0));
    // The stride is one SQLLEN, so set 1 reads indicators[p][0] and set 2 reads indicators[p][1].
    // Parameter 2 also asks for data here, so its absence from the requests is due to its being
    // output.
    SQLLEN indicators[3][2] = {{SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC},
                               {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC},
                               {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC}};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, Token(1), 0, indicators[0]));
    ASSERT_EQ(SQL_SUCCESS,
              Bind(2, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 10, Token(2), 0, indicators[1]));
    ASSERT_EQ(SQL_SUCCESS, Bind(3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, Token(3), 0, indicators[2]));

    std::vector<std::pair<SQLULEN, SQLPOINTER>> requested;
    // The loop has the shape of an application's SQLParamData and SQLPutData loop: a token is
    // read, a value put, and the next request finishes that value.
    for (bool more = Start(); more; more = m_executor->FindNextNeedDataParam())
    {
        requested.emplace_back(processed, m_executor->GetNeedDataPtr());
        Put("v");
    }
    // Set 2 hands back the same tokens as set 1; they are not moved on by the row-wise stride.
    EXPECT_EQ((std::vector<std::pair<SQLULEN, SQLPOINTER>>{
                  {1, Token(1)}, {1, Token(3)}, {2, Token(1)}, {2, Token(3)}}),
              requested);
    EXPECT_EQ((QueryExecutor::PushedSet{{1u, 1}, {1u, 3}, {2u, 1}, {2u, 3}}), m_executor->GetPushedSet());
}

TEST_F(QueryExecutorFixture, ResetAndCancelForgetThePushedValues)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    ASSERT_TRUE(Start());
    Put("abc");
    // The three bytes are still buffered at this point, so cancelling has a pending value to drop
    // as well as a cancel to pass on to the data source.
    m_executor->CancelExecute();
    EXPECT_EQ(1, m_dsi.m_cancels);
    EXPECT_TRUE(m_executor->GetPushedSet().empty());
    // After the cancel no parameter is waiting for data, and asking for its token is an error
    // rather than a null pointer.
    EXPECT_EQ("NoDataAtExecParameter", Caught([&] { m_executor->GetNeedDataPtr(); }).key);
    // Nothing of the cancelled value reaches the data source.
    EXPECT_TRUE(m_dsi.m_pushes.empty());
}

struct ConversionCase
{
    const char* name;
    SQLSMALLINT ioType;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    bool passes;
};

class IllegalConversions : public QueryExecutorFixture, public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(IllegalConversions, AreFoundBeforeTheExecutionWithTheParameterAsColumn)
{
    const ConversionCase& c = GetParam();
    m_dsi.m_parameters = 2;
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, m_buffer, 0, nullptr));
    // SQLBindParameter refuses some pairs itself; the descriptor fields set the rest.
    ASSERT_EQ(SQL_SUCCESS,
              Bind(2, c.ioType, SQL_C_CHAR, SQL_VARCHAR, 10, m_buffer, sizeof(m_buffer), nullptr));
    SQLSMALLINT cType = c.cType;
    SQLSMALLINT sqlType = c.sqlType;
    // The APD holds the C side of a parameter and the IPD the SQL side, so these two calls put the
    // pair under test into record 2 after a binding that is legal.
    APD()->SetField(2, SQL_DESC_CONCISE_TYPE, &cType, 0);
    IPD()->SetField(2, SQL_DESC_CONCISE_TYPE, &sqlType, 0);
    const Failure failure = Caught([&] { CheckForIllegalConversion(APD(), IPD(), 2); });
    if (c.passes)
    {
        EXPECT_EQ("none", failure.key);
    }
    else
    {
        // The row is 0 because the check looks at descriptors before any set is processed; the
        // column names parameter 2, as parameter 1 converts legally.
        EXPECT_EQ((Failure{Orvex::Support::DIAG_07006, "DataConvNotSupported", 0, 2}), failure);
    }
}

// The direction decides which way is checked: input from C to SQL, output from SQL to C. Date and
// integer fail both ways, so the input/output case fails too. SQL_C_DEFAULT takes the C type that
// belongs to the SQL type and so has nothing to refuse.
INSTANTIATE_TEST_SUITE_P(
    QueryExecutor, IllegalConversions,
    ::testing::Values(
        ConversionCase{"DateIntoInteger", SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_INTEGER, false},
        ConversionCase{"GuidIntoChar", SQL_PARAM_INPUT, SQL_C_GUID, SQL_CHAR, true},
        ConversionCase{"DefaultIntoAnything", SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_TYPE_DATE, true},
        ConversionCase{"IntegerIntoTimestamp", SQL_PARAM_INPUT, SQL_C_SLONG, SQL_TYPE_TIMESTAMP, false},
        // Output parameters are checked from SQL to C only.
        ConversionCase{"OutputIntegerAsDate", SQL_PARAM_OUTPUT, SQL_C_TYPE_DATE, SQL_INTEGER, false},
        ConversionCase{"OutputDateAsText", SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_TYPE_DATE, true},
        ConversionCase{"InputOutputBothWays", SQL_PARAM_INPUT_OUTPUT, SQL_C_TYPE_DATE, SQL_INTEGER, false}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST_F(QueryExecutorFixture, MissingParameterRecordsAreFound)
{
    m_dsi.m_parameters = 2;
    ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, m_buffer, 0, nullptr));
    // The data source reports two parameters but just the second is bound, so the gap is at record
    // 1.
    EXPECT_EQ(Orvex::Support::DIAG_07002, Caught([&] { m_executor->CheckExecuteErrors(); }).state);
    // The last argument is the number of parameters to check, not the one to check: record 2
    // exists, and the call still fails on record 1.
    EXPECT_EQ("DescRecNotFound", Caught([&] { CheckForIllegalConversion(APD(), IPD(), 2); }).key);
}

struct ReturnCodeCase
{
    const char* name;
    // -2: no result; -3: a result set; else a row count (-1 unknown).
    long long rowCount;
    SQLINTEGER odbcVersion;
    SQLRETURN expected;
};

class ReturnCodes : public QueryExecutorFixture, public ::testing::WithParamInterface<ReturnCodeCase>
{
};

TEST_P(ReturnCodes, NoDataOnlyWhenNothingWasAffectedUnderOdbc3)
{
    const ReturnCodeCase& c = GetParam();
    // Without parameters Start() has nothing to ask for, and Execute() can follow at once.
    m_dsi.m_parameters = 0;
    // The version cannot change through the call once a connection exists.
    m_environment->GetAttributes()->SetAttribute(SQL_ATTR_ODBC_VERSION, AsPointer(c.odbcVersion), 0);
    if (-3 == c.rowCount)
    {
        m_dsi.m_results.AddResult(new FakeResult(QueryScript::RESULT_SET));
    }
    else if (-2 != c.rowCount)
    {
        // -1 becomes the largest uintptr_t, the form in which a row count is unknown. It must not
        // be mistaken for zero rows, hence SQL_SUCCESS in that case.
        m_dsi.m_results.AddResult(
            new Orvex::DSI::DSISimpleRowCountResult(static_cast<std::uintptr_t>(c.rowCount)));
    }
    EXPECT_FALSE(Start());
    EXPECT_EQ(c.expected, m_executor->Execute());
    EXPECT_EQ(1, m_dsi.m_executions);
    EXPECT_EQ(1, m_dsi.m_finalizations);
}

// ODBC 3 reports a statement that affected no row as SQL_NO_DATA, while ODBC 2 applications expect
// SQL_SUCCESS. An unknown count and a result set are successes, as neither says that nothing was
// affected.
INSTANTIATE_TEST_SUITE_P(QueryExecutor, ReturnCodes,
                         ::testing::Values(ReturnCodeCase{"NoResult", -2, SQL_OV_ODBC3, SQL_NO_DATA},
                                           ReturnCodeCase{"ResultSet", -3, SQL_OV_ODBC3, SQL_SUCCESS},
                                           ReturnCodeCase{"NoRowOdbc3", 0, SQL_OV_ODBC3, SQL_NO_DATA},
                                           ReturnCodeCase{"NoRowOdbc2", 0, SQL_OV_ODBC2, SQL_SUCCESS},
                                           ReturnCodeCase{"UnknownCount", -1, SQL_OV_ODBC3, SQL_SUCCESS},
                                           ReturnCodeCase{"SomeRows", 3, SQL_OV_ODBC3, SQL_SUCCESS}),
                         [](const ::testing::TestParamInfo<ReturnCodeCase>& info)
                         { return info.param.name; });

TEST_F(QueryExecutorFixture, StatusesReadUnusedBeforeTheExecutionAndCountTheProcessedOnFailure)
{
    // The odd starting values 99 and 42 show that the executor wrote to the application's memory,
    // since neither can pass for a real result here.
    SQLULEN processed = 99;
    SQLUSMALLINT statuses[5] = {42, 42, 42, 42, 42};
    ASSERT_EQ(SQL_SUCCESS,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(5), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_STATUS_PTR, statuses, 0));
    SQLINTEGER values[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, values, 0, nullptr));
    std::vector<SQLUSMALLINT> seen;
    SQLULEN processedBefore = 99;
    // Runs inside Execute(), while the data source has control. It copies the application's arrays
    // at that moment, because they change again before Execute() returns.
    m_dsi.m_duringExecute = [&](Orvex::DSI::IParameterSetStatusSet* set)
    {
        seen.assign(statuses, statuses + 5);
        processedBefore = processed;
        // Sets 1 and 2 get a status and sets 3 to 5 get none before the throw. The processed count
        // ends at 2: a failed set counts, an untouched one does not.
        set->SetStatus(1, Orvex::DSI::DSI_PARAM_SUCCESS);
        set->SetStatus(2, Orvex::DSI::DSI_PARAM_ERROR);
        throw ErrorException(Orvex::Support::DIAG_HY000, Orvex::Support::ODBC_COMPONENT_ID, "MemAllocErr");
    };
    EXPECT_FALSE(Start());
    EXPECT_EQ("MemAllocErr", Caught([&] { m_executor->Execute(); }).key);
    EXPECT_EQ(std::vector<SQLUSMALLINT>(5, SQL_PARAM_UNUSED), seen);
    EXPECT_EQ(0u, processedBefore);
    EXPECT_EQ(2u, processed);
}
} // namespace

namespace
{
TEST_F(QueryExecutorFixture, NarrowPiecesForAWideParameterAreReencodedWithinItsBudget)
{
    BindAtExecution(1, SQL_C_CHAR, SQL_WVARCHAR, 5);
    ASSERT_TRUE(Start());
    // "h" and a two-byte character are two characters in three bytes. With the three of the next
    // piece that makes five characters in six bytes, which fits the column size of 5.
    Put("h\xC3\xA9");
    Put("llo");
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    // The wide types' encoding is UTF-16LE or UTF-32LE, by the process's setting.
    const std::size_t unit = Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(
        IPD()->GetRecordOrDefault(1)->GetMetadata().GetEncoding());
    std::string expected;
    // Each byte of this literal is also the code point of its character, so little-endian output
    // is that byte followed by zeros: E9 becomes E9 00 with two-byte units and E9 00 00 00 with
    // four-byte units.
    for (const unsigned char c : std::string("h\xE9llo"))
    {
        expected += static_cast<char>(c);
        expected.append(unit - 1, '\0');
    }
    EXPECT_EQ(std::vector<std::string>{expected}, m_dsi.Bytes());

    // Five characters are the budget, whatever their size in bytes.
    ASSERT_TRUE(Start());
    Put("h\xC3\xA9llo");
    EXPECT_EQ(Orvex::Support::DIAG_22001, Caught([&] { Put("!"); }).state);
}

TEST_F(QueryExecutorFixture, ABadDefaultFromTheDataSourceBecomes07S01WithItsOwnKeyAndPlace)
{
    m_dsi.m_parameters = 0;
    // The exception is thrown with a key, row 3 and column 2 but no state. All three must survive,
    // and the two numbers differ so that a swap would show.
    m_dsi.m_duringExecute = [](Orvex::DSI::IParameterSetStatusSet*)
    { throw Orvex::DSI::BadDefaultParamException(ErrorException::AsciiKey("NoDefaultForParam"), 3, 2); };
    EXPECT_FALSE(Start());
    const Failure failure = Caught([&] { m_executor->Execute(); });
    EXPECT_EQ((Failure{Orvex::Support::DIAG_07S01, "NoDefaultForParam", 3, 2}), failure);
}
} // namespace

namespace
{
struct BudgetCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    // Put one after another for the same parameter, so the budget has to carry over from piece to
    // piece.
    std::vector<std::string> pieces;
    bool fits;
};

class CharacterBudgets : public QueryExecutorFixture, public ::testing::WithParamInterface<BudgetCase>
{
};

// The column size counts characters, however many bytes they take in the
// parameter's encoding.
TEST_P(CharacterBudgets, CountCharactersNotBytes)
{
    const BudgetCase& c = GetParam();
    BindAtExecution(1, c.cType, c.sqlType, c.columnSize);
    ASSERT_TRUE(Start());
    // The last FindNextNeedDataParam() is inside the call as well, so an error raised while
    // finishing the value is caught like one from a piece.
    const Failure failure = Caught(
        [&]
        {
            for (const std::string& piece : c.pieces)
            {
                Put(piece);
            }
            m_executor->FindNextNeedDataParam();
        });
    if (c.fits)
    {
        EXPECT_EQ("none", failure.key);
        // Text goes out in one chunk, binary pieces one by one.
        EXPECT_EQ((SQL_C_BINARY == c.cType) ? c.pieces.size() : 1u, m_dsi.m_pushes.size());
    }
    else
    {
        EXPECT_EQ((Failure{Orvex::Support::DIAG_22001, "StrRightTruncErr", 1, 1}), failure);
    }
}

// Ten two-byte characters are 20 bytes and fit a size of 10; an eleventh does not. Four emoji are
// 16 bytes and fit 4, and the fifth is refused. Two emoji fit a wide size of 2 although UTF-16
// needs four code units for them. Binary counts bytes: 3 + 1 = 4 fits, even with a character cut
// between the pieces.
INSTANTIATE_TEST_SUITE_P(
    QueryExecutor, CharacterBudgets,
    ::testing::Values(
        BudgetCase{"TenTwoByteCharacters",
                   SQL_C_CHAR,
                   SQL_VARCHAR,
                   10,
                   {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                   true},
        BudgetCase{"ElevenTwoByteCharacters",
                   SQL_C_CHAR,
                   SQL_VARCHAR,
                   10,
                   {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                    "\xC3\xA9"},
                   false},
        BudgetCase{"FourEmoji",
                   SQL_C_CHAR,
                   SQL_VARCHAR,
                   4,
                   {"\xF0\x9F\x91\x8B\xF0\x9F\x8C\x8D", "\xF0\x9F\x91\x8B\xF0\x9F\x8C\x8D"},
                   true},
        BudgetCase{"FiveEmoji",
                   SQL_C_CHAR,
                   SQL_VARCHAR,
                   4,
                   {"\xF0\x9F\x91\x8B\xF0\x9F\x8C\x8D\xF0\x9F\x91\x8B", "\xF0\x9F\x8C\x8D\xF0\x9F\x91\x8B"},
                   false},
        BudgetCase{"WideEmoji", SQL_C_CHAR, SQL_WVARCHAR, 2, {"\xF0\x9F\x91\x8B\xF0\x9F\x8C\x8D"}, true},
        BudgetCase{"BinaryCountsBytes", SQL_C_BINARY, SQL_VARBINARY, 4, {"\xC3\xA9\xC3", "\xA9"}, true}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return info.param.name; });
} // namespace

namespace
{
TEST_F(QueryExecutorFixture, NulTerminatedAndWidePiecesAreMeasuredAndReencoded)
{
    m_dsi.m_parameters = 2;
    BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, 10);
    BindAtExecution(2, SQL_C_WCHAR, SQL_VARCHAR, 10);
    ASSERT_TRUE(Start());
    char narrow[] = "h\xC3\xA9l";
    // SQL_NTS makes the executor find the length itself: four bytes up to the terminator, with the
    // accented character taking two.
    m_executor->PutData(narrow, SQL_NTS);
    ASSERT_TRUE(m_executor->FindNextNeedDataParam());
    // The tests' driver manager speaks UTF-16.
    std::u16string wide = u"lo\u00E9";
    // The length is again left to the terminator, which c_str() guarantees, but it has to be
    // looked for in two-byte units. The value then goes from UTF-16 to the parameter's encoding,
    // so U+00E9 arrives as C3 A9.
    m_executor->PutData(const_cast<char16_t*>(wide.c_str()), SQL_NTS);
    EXPECT_FALSE(m_executor->FindNextNeedDataParam());
    const Orvex::Support::EncodingType target = IPD()->GetRecordOrDefault(1)->GetMetadata().GetEncoding();
    // The bytes expected below are written out as UTF-8, so the test stops here if the parameter's
    // encoding is another one.
    ASSERT_EQ(Orvex::Support::ENC_UTF_8, target);
    EXPECT_EQ((std::vector<std::string>{"h\xC3\xA9l", "lo\xC3\xA9"}), m_dsi.Bytes());
}
} // namespace
