/*
 * Tests how values written by a data source reach the application's output buffers, length
 * indicators and status array. Execute plays the data source: it steps an output and an input
 * iterator together, hands each set's output sources to a callback and marks the set as done. The
 * values written for a set are stored in the bound buffers when the output iterator moves on, so
 * the loop has to run until Next returns false. Truncation leaves a warning in the statement's
 * diagnostics, while a missing buffer can fail the run.
 */
#include "DSI/IParameterSource.h"
#include "ODBC/Parameters/OutputParamSetIter.h"
#include "ODBC/Parameters/ParameterFixture.h"
#include "ODBC/Parameters/ParameterSetStatusSet.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::DSI::IParameterSource;

namespace
{
class OutputParameters : public ParameterFixture
{
protected:
    // The status set is passed by address, so the caller has to keep it alive for as long as it
    // uses the iterator.
    std::unique_ptr<OutputParamSetIter> MakeOutput(std::uint16_t numParams, ParameterSetStatusSet& status)
    {
        return std::make_unique<OutputParamSetIter>(
            &m_statement->GetDiagManager(), nullptr, APD(), IPD(), &status, numParams);
    }

    // Runs every set as a data source does, writing what `write` gives for
    // each set's output sources; the status of a failed set is error.
    std::string Execute(
        std::uint16_t numParams,
        ParameterSetStatusSet& status,
        const std::function<void(std::uint32_t set, std::vector<IParameterSource*>& outputs)>& write)
    {
        // Drops records left by binding, so that Diagnostics later shows only what this run added.
        m_statement->GetDiagManager().Clear();
        std::unique_ptr<InputParamSetIter> input = MakeInput(numParams);
        std::unique_ptr<OutputParamSetIter> output = MakeOutput(numParams, status);
        return StateOf([&] {
            // The output iterator goes first: this call also stores what was written for the
            // previous set, and the last call, which returns false, stores the final set. An error
            // raised in the loop ends the run, and its state is what Execute returns.
            while (output->Next())
            {
                const std::uint32_t set = output->GetParameterSetIndex();
                ASSERT_TRUE(input->Next());
                // Both iterators skip ignored sets, so they have to agree on the position in the
                // array at every step, and also on where it ends.
                EXPECT_EQ(set, input->GetParameterSetIndex());
                std::vector<IParameterSource*> outputs;
                output->GetParameterSet()->GetParamSources(outputs);
                write(set, outputs);
                status.SetStatus(set, Orvex::DSI::DSI_PARAM_SUCCESS);
            }
            EXPECT_FALSE(input->Next());
        });
    }

    static void WriteInteger(IParameterSource* source, SQLINTEGER value)
    {
        Orvex::Support::SqlData* holder = source->GetSqlDataForOutput();
        holder->SetNull(false);
        std::memcpy(holder->GetBuffer(), &value, sizeof(value));
    }

    static void WriteText(IParameterSource* source, const std::string& text)
    {
        Orvex::Support::SqlData* holder = source->GetSqlDataForOutput();
        holder->SetNull(false);
        // The length counts bytes of narrow text, also when the application bound SQL_C_WCHAR;
        // converting to the bound C type is left to the write-back.
        holder->SetLength(static_cast<unsigned int>(text.size()));
        std::memcpy(holder->GetBuffer(), text.data(), text.size());
    }

    std::vector<Record> Diagnostics() { return Records(m_statement->GetDiagManager()); }
};

TEST_F(OutputParameters, AreWrittenBackForEverySetThatRan)
{
    // Starting at -1 makes it visible that ignored sets are left alone, since no set writes that
    // value.
    SQLINTEGER results[4] = {-1, -1, -1, -1};
    SQLLEN indicators[4] = {0, 0, 0, 0};
    SQLINTEGER inputs[4] = {1, 2, 3, 4};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, inputs, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, results, 0, indicators));
    SQLUSMALLINT operations[4] = {SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_IGNORE};
    SQLUSMALLINT statuses[4] = {SQL_PARAM_UNUSED, SQL_PARAM_UNUSED, SQL_PARAM_UNUSED, SQL_PARAM_UNUSED};
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(4));
    SetAttribute(SQL_ATTR_PARAM_OPERATION_PTR, operations);
    SetAttribute(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    // Made after the status attribute is set: in ODBC the status array is a field of the
    // implementation parameter descriptor, which is passed here.
    ParameterSetStatusSet status(4, IPD());
    ASSERT_EQ("", Execute(2, status, [](std::uint32_t set, std::vector<IParameterSource*>& outputs) {
                  // Parameter 1 is input only, so the single output source is parameter 2. Set
                  // indexes count from one in the whole array, so the sets that run, 1 and 3,
                  // write 100 and 300.
                  ASSERT_EQ(1u, outputs.size());
                  EXPECT_EQ(2, outputs[0]->GetParameterNumber());
                  WriteInteger(outputs[0], static_cast<SQLINTEGER>(set * 100));
              }));
    EXPECT_EQ(100, results[0]);
    EXPECT_EQ(-1, results[1]);
    EXPECT_EQ(300, results[2]);
    EXPECT_EQ(-1, results[3]);
    EXPECT_EQ(static_cast<SQLLEN>(sizeof(SQLINTEGER)), indicators[0]);
    EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[0]);
    EXPECT_EQ(SQL_PARAM_UNUSED, statuses[1]);
    EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[2]);
    EXPECT_EQ(SQL_PARAM_UNUSED, statuses[3]);
}

// One buffer serves both directions, so each set has to be read before its result is stored. The
// inputs seen are 5 and 6, and the buffers end as 10 and 12.
TEST_F(OutputParameters, AnInputOutputParameterIsReadAndWrittenInPlace)
{
    SQLINTEGER values[2] = {5, 6};
    SQLLEN indicators[2] = {0, 0};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, values, 0, indicators));
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(2));
    ParameterSetStatusSet status(2, IPD());
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    std::unique_ptr<OutputParamSetIter> output = MakeOutput(1, status);
    std::vector<SQLINTEGER> seen;
    // The second value is stored by the call that returns false. Leaving the loop after the last
    // write would keep 6 in the buffer instead of 12.
    while (output->Next())
    {
        ASSERT_TRUE(input->Next());
        std::vector<IParameterSource*> inputs;
        std::vector<IParameterSource*> outputs;
        input->GetParameterSet()->GetParamSources(inputs);
        output->GetParameterSet()->GetParamSources(outputs);
        std::uint32_t length = 0;
        SQLINTEGER value = 0;
        std::memcpy(&value, inputs[0]->GetInputData(length), sizeof(value));
        seen.push_back(value);
        WriteInteger(outputs[0], value * 2);
    }
    EXPECT_EQ((std::vector<SQLINTEGER>{5, 6}), seen);
    EXPECT_EQ(10, values[0]);
    EXPECT_EQ(12, values[1]);
}

// Text output into a six-byte buffer: the first set fits, the second is cut.
struct TruncationCase
{
    const char* name;
    SQLSMALLINT cType;
    std::string first;   // what the buffers hold, as narrow text
    std::string second;
    SQLLEN firstLength;  // bytes, as the length buffer reports them
    SQLLEN secondLength;
};

class TruncatedOutput : public OutputParameters, public ::testing::WithParamInterface<TruncationCase>
{
};

// Relies on a terminator in the buffer, which output text has to carry even when it was cut. The
// samples are plain ASCII, so narrowing by a cast loses nothing.
std::string Narrowed(const char* buffer, SQLSMALLINT cType)
{
    if (SQL_C_CHAR == cType)
    {
        return std::string(buffer);
    }
    std::string text;
    const SQLWCHAR* wide = reinterpret_cast<const SQLWCHAR*>(buffer);
    for (; 0 != *wide; ++wide)
    {
        text.push_back(static_cast<char>(*wide));
    }
    return text;
}

TEST_P(TruncatedOutput, WarnsWithItsSetAndReportsTheFullLength)
{
    const TruncationCase& c = GetParam();
    // Two adjacent six-byte buffers, one for each set. The alignment lets Narrowed read them as
    // SQLWCHAR.
    alignas(SQLWCHAR) char texts[2][6] = {};
    SQLLEN lengths[2] = {0, 0};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_OUTPUT, c.cType, SQL_VARCHAR, 20, 0, texts, 6, lengths));
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(2));
    ParameterSetStatusSet status(2, IPD());
    ASSERT_EQ("", Execute(1, status, [](std::uint32_t set, std::vector<IParameterSource*>& outputs) {
                  WriteText(outputs[0], (1 == set) ? "a" : "abcdefghij");
              }));
    EXPECT_EQ(c.first, Narrowed(texts[0], c.cType));
    EXPECT_EQ(c.firstLength, lengths[0]);
    EXPECT_EQ(c.second, Narrowed(texts[1], c.cType));
    EXPECT_EQ(c.secondLength, lengths[1]);
    std::vector<Record> records = Diagnostics();
    // Exactly one record: the first set fits and must not warn.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("01004", records[0].state);
    SQLLEN row = 0;
    SQLINTEGER column = 0;
    DiagManager& diagnostics = m_statement->GetDiagManager();
    // The first argument is the record number. The row is the set that was cut, 2, and the column
    // is the parameter, 1.
    ASSERT_EQ(SQL_SUCCESS, diagnostics.SQLGetDiagFieldW(1, SQL_DIAG_ROW_NUMBER, &row, sizeof(row), nullptr));
    ASSERT_EQ(SQL_SUCCESS, diagnostics.SQLGetDiagFieldW(1, SQL_DIAG_COLUMN_NUMBER, &column, sizeof(column), nullptr));
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, column);
}

// Six bytes hold five narrow characters and a terminator, or two wide ones and a terminator at two
// bytes each. The reported length is that of the whole value before the cut: 10 bytes for ten
// narrow letters, 20 for wide ones.
INSTANTIATE_TEST_SUITE_P(
    OutputParameter,
    TruncatedOutput,
    ::testing::Values(
        TruncationCase{"Narrow", SQL_C_CHAR, "a", "abcde", 1, 10},
        TruncationCase{"Wide", SQL_C_WCHAR, "a", "ab", 2, 20}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return info.param.name; });

TEST_F(OutputParameters, ANullOutputStoresTheNullIndicator)
{
    SQLINTEGER result = 7;
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &result, 0, &indicator));
    ParameterSetStatusSet status(1, IPD());
    ASSERT_EQ("", Execute(1, status, [](std::uint32_t, std::vector<IParameterSource*>& outputs) {
                  outputs[0]->GetSqlDataForOutput()->SetNull(true);
              }));
    // Only the indicator tells the application about the null; the value buffer keeps its old 7.
    EXPECT_EQ(SQL_NULL_DATA, indicator);
    EXPECT_EQ(7, result);
}

// An output bound without a buffer is only allowed for a NULL-bound value.
struct MissingBufferCase
{
    const char* name;
    SQLLEN indicator;
    const char* state;
    SQLUSMALLINT status;
};

class OutputWithoutBuffer : public OutputParameters, public ::testing::WithParamInterface<MissingBufferCase>
{
};

// The value the indicator holds before the run decides the outcome: SQL_NULL_DATA lets the output
// be dropped and the set succeed, while a length asks for a value that has nowhere to go.
TEST_P(OutputWithoutBuffer, IsSkippedOrFailsItsSet)
{
    const MissingBufferCase& c = GetParam();
    // A copy, because the indicator is bound by address and the test case is constant.
    SQLLEN indicator = c.indicator;
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, nullptr, 0, &indicator));
    SQLUSMALLINT statuses[1] = {SQL_PARAM_UNUSED};
    SetAttribute(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    ParameterSetStatusSet status(1, IPD());
    EXPECT_EQ(c.state, Execute(1, status, [](std::uint32_t, std::vector<IParameterSource*>& outputs) {
                  WriteInteger(outputs[0], 1);
              }));
    EXPECT_EQ(c.status, statuses[0]);
    if ('\0' != c.state[0])
    {
        // With one set and one parameter, the error has to name row 1 and column 1.
        EXPECT_EQ(1, m_errorRow);
        EXPECT_EQ(1, m_errorColumn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutputParameter,
    OutputWithoutBuffer,
    ::testing::Values(
        MissingBufferCase{"BoundAsNull", SQL_NULL_DATA, "", SQL_PARAM_SUCCESS},
        MissingBufferCase{"BoundWithALength", 4, "HY090", SQL_PARAM_ERROR}),
    [](const ::testing::TestParamInfo<MissingBufferCase>& info) { return info.param.name; });
}
