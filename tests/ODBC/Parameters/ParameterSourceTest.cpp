/*
 * Checks the parameter sources, the views of one descriptor record that a data source works with
 * while it describes parameters, executes, or receives pushed data. The sources differ in which
 * calls they permit, and a forbidden call must raise a callback error with a specific key and
 * leave the record as it was. Further tests cover null input, octet lengths, record values that
 * have no DSI counterpart, and how a changed binding is seen by both sides of an input/output
 * parameter.
 */
#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "ODBC/Parameters/AutoPopulateParamSource.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/PushParamSource.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>

using namespace Orvex::ODBC;
using Orvex::DSI::IParameterSource;
using Orvex::Support::orvex_wstring;

namespace
{
// The phases and directions a source can be in. Three of the kinds share ExecuteParamSource's
// input side and two share PushParamSource; they differ in flags, not in class.
enum Kind
{
    POPULATE,
    INPUT,
    PUSHED_INPUT,
    DEFAULT_INPUT,
    OUTPUT,
    PUSH,
    DEFAULT_PUSH
};

// Builds a source over the caller's record. The source works through a pointer to it, so the
// record has to outlive the result; the tests declare the record first for that reason.
std::unique_ptr<IParameterSource> MakeSource(Kind kind, ImplParamDescriptorRecord& record)
{
    switch (kind)
    {
        case POPULATE:
            return std::make_unique<AutoPopulateParamSource>(&record);
        case INPUT:
        case PUSHED_INPUT:
        case DEFAULT_INPUT:
        {
            // The second argument picks the direction: true for the input side, false for the
            // output side made further down.
            auto source = std::make_unique<ExecuteParamSource>(&record, true);
            source->ResetForSet();
            // The two comparisons can't both be true, and for plain INPUT both flags are false, so
            // it is a readable parameter with a bound value.
            source->SetPushed(PUSHED_INPUT == kind);
            source->SetInputDefaultValue(DEFAULT_INPUT == kind);
            return source;
        }
        case OUTPUT:
            return std::make_unique<ExecuteParamSource>(&record, false);
        case PUSH:
        case DEFAULT_PUSH:
        {
            auto source = std::make_unique<PushParamSource>(&record);
            source->SetInputDefaultValue(DEFAULT_PUSH == kind);
            return source;
        }
    }
    // Each enumerator returns from inside the switch, so this line serves a value outside the
    // enumeration and gives a compiler a return on every path.
    return nullptr;
}

// What a data source may and may not do with each kind of source: the key
// of the callback error it gets, or "" when the call is allowed.
struct MisuseCase
{
    const char* name;
    Kind kind;
    std::function<void(IParameterSource&)> call;
    const char* key;
};

// Gives GetInputData, which needs a length variable, the one-argument shape of the table's calls.
// The result is dropped since the rows are about whether the read is allowed.
void ReadData(IParameterSource& source)
{
    std::uint32_t length = 0;
    source.GetInputData(length);
}

class SourceMisuse : public ::testing::TestWithParam<MisuseCase>
{
};

TEST_P(SourceMisuse, RaisesACallbackErrorAndChangesNothing)
{
    const MisuseCase& c = GetParam();
    ImplParamDescriptorRecord record(1);
    record.SetConciseType(SQL_INTEGER);
    std::unique_ptr<IParameterSource> source = MakeSource(c.kind, record);
    // Stays empty when the call does not throw, which is how rows with the key "" express an
    // allowed call.
    std::string key;
    try
    {
        c.call(*source);
    }
    catch (Orvex::DSI::CallbackException& error)
    {
        EXPECT_EQ(Orvex::Support::ODBC_COMPONENT_ID, error.GetComponentId());
        // A misuse is not tied to a row of data, so the error has to carry -1 as its row number.
        EXPECT_EQ(-1, error.GetRowNumber());
        key = error.GetMessageKeyOrText().GetAsUTF8();
    }
    EXPECT_EQ(c.key, key);
    // Checked after allowed and refused calls alike. The row InputRedescribed, for example, asks
    // for SQL_BIGINT and must still find SQL_INTEGER here.
    EXPECT_EQ(SQL_INTEGER, source->GetSqlType());
}

// One call can fail with different keys depending on the kind. GetSqlDataForOutput gives
// WriteToInputParam on a plain input, but WriteToDefaultParam once the default flag is set, so the
// flag takes precedence over the direction. The rows with an empty key mark the calls that each
// phase must keep allowing.
INSTANTIATE_TEST_SUITE_P(
    ParameterSource,
    SourceMisuse,
    ::testing::Values(
        MisuseCase{"PopulateIsNull", POPULATE, [](IParameterSource& s) { s.IsNull(); }, "CannotQueryParmSrcDuringPopulate"},
        MisuseCase{"PopulateIsDefault", POPULATE, [](IParameterSource& s) { s.IsInputDefaultValue(); }, "CannotQueryParmSrcDuringPopulate"},
        MisuseCase{"PopulateIsPushed", POPULATE, [](IParameterSource& s) { s.IsPushedValue(); }, "PushValueStatusUnknown"},
        MisuseCase{"PopulateReadData", POPULATE, ReadData, "CannotQueryParmSrcDuringPopulate"},
        MisuseCase{"PopulateReadHolder", POPULATE, [](IParameterSource& s) { s.GetInputSqlData(); }, "CannotQueryParmSrcDuringPopulate"},
        MisuseCase{"PopulateWriteOutput", POPULATE, [](IParameterSource& s) { s.GetSqlDataForOutput(); }, "CannotQueryParmSrcDuringPopulate"},
        MisuseCase{"PopulateDescribes", POPULATE, [](IParameterSource& s) { s.SetLength(5); }, ""},
        MisuseCase{"InputReads", INPUT, ReadData, ""},
        MisuseCase{"InputRedescribed", INPUT, [](IParameterSource& s) { s.SetSQLType(SQL_BIGINT); }, "CannotSetParmSrcAttrDuringPushData"},
        MisuseCase{"InputWrittenAsOutput", INPUT, [](IParameterSource& s) { s.GetSqlDataForOutput(); }, "WriteToInputParam"},
        MisuseCase{"PushedInputReadData", PUSHED_INPUT, ReadData, "CannotReadFromPushedParam"},
        MisuseCase{"PushedInputReadHolder", PUSHED_INPUT, [](IParameterSource& s) { s.GetInputSqlData(); }, "CannotReadFromPushedParam"},
        MisuseCase{"DefaultInputWrittenAsOutput", DEFAULT_INPUT, [](IParameterSource& s) { s.GetSqlDataForOutput(); }, "WriteToDefaultParam"},
        MisuseCase{"OutputRead", OUTPUT, [](IParameterSource& s) { s.GetInputSqlData(); }, "CannotReadFromOutputParam"},
        MisuseCase{"OutputReadData", OUTPUT, ReadData, "CannotReadFromOutputParam"},
        MisuseCase{"OutputWritten", OUTPUT, [](IParameterSource& s) { s.GetSqlDataForOutput(); }, ""},
        MisuseCase{"OutputRedescribed", OUTPUT, [](IParameterSource& s) { s.SetNullable(Orvex::DSI::DSI_NULLABLE); }, "CannotSetParmSrcAttrDuringPushData"},
        MisuseCase{"PushReads", PUSH, ReadData, ""},
        MisuseCase{"PushIsPushed", PUSH, [](IParameterSource& s) { s.IsPushedValue(); }, "PushValueStatusUnknown"},
        MisuseCase{"PushWrittenAsOutput", PUSH, [](IParameterSource& s) { s.GetSqlDataForOutput(); }, "CannotSetParmSrcAttrDuringPushData"},
        MisuseCase{"PushRenamed", PUSH, [](IParameterSource& s) { s.SetName(orvex_wstring(L"x")); }, "CannotSetParmSrcAttrDuringPushData"},
        MisuseCase{"DefaultPushRead", DEFAULT_PUSH, [](IParameterSource& s) { s.GetInputSqlData(); }, "CannotReadFromDefaultParam"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return info.param.name; });

TEST(ParameterSource, ANullInputHasNoDataAndLeavesTheLengthAlone)
{
    ImplParamDescriptorRecord record(1);
    record.SetConciseType(SQL_INTEGER);
    ExecuteParamSource source(&record, true);
    source.ResetForSet();
    source.GetSqlData().SetNull(true);
    // An arbitrary nonzero start value, so that any write to the length would be noticed,
    // including one that stores 0.
    std::uint32_t length = 77;
    // A null pointer is the sign of a null value. The length says nothing in that case, and a
    // caller must not use what it finds there.
    EXPECT_EQ(nullptr, source.GetInputData(length));
    EXPECT_EQ(77u, length);
    EXPECT_TRUE(source.IsNull());
}

// A type with its declared length and the byte length expected from it. For the fixed-size types
// the declared length is 0 and the octets come from the type alone.
struct OctetCase
{
    const char* name;
    SQLSMALLINT sqlType;
    SQLULEN length;
    std::uint32_t octets;
};

class OctetLengths : public ::testing::TestWithParam<OctetCase>
{
};

TEST_P(OctetLengths, FollowTheTypeNotTheEncoding)
{
    const OctetCase& c = GetParam();
    ImplParamDescriptorRecord record(1);
    record.SetConciseType(c.sqlType);
    record.GetMetadata().SetLengthOrIntervalPrecision(c.length);
    AutoPopulateParamSource source(&record);
    // Worked example: 20 wide characters take two bytes each and give 40, while 20 narrow
    // characters give 20. An integer gives 4 although its length is 0.
    EXPECT_EQ(c.octets, source.GetOctetLength());
    // The plain length stays in the type's own units: the wide text row still answers 20 here, not
    // 40.
    EXPECT_EQ(static_cast<std::uint32_t>(c.length), source.GetLength());
}

INSTANTIATE_TEST_SUITE_P(
    ParameterSource,
    OctetLengths,
    ::testing::Values(
        OctetCase{"WideText", SQL_WVARCHAR, 20, 40},
        OctetCase{"Text", SQL_VARCHAR, 20, 20},
        OctetCase{"Binary", SQL_VARBINARY, 16, 16},
        OctetCase{"Integer", SQL_INTEGER, 0, 4},
        OctetCase{"Double", SQL_DOUBLE, 0, 8}),
    [](const ::testing::TestParamInfo<OctetCase>& info) { return info.param.name; });

TEST(ParameterSource, RecordValuesTheDataSourceCannotUseAreCallbackErrors)
{
    ImplParamDescriptorRecord record(1);
    record.SetConciseType(SQL_INTEGER);
    AutoPopulateParamSource source(&record);
    SQLSMALLINT resultColumn = SQL_RESULT_COL;
    // Both values go in through the record's own field setter, past the checks in the source's
    // setters. The record accepts them, so the source has to detect them when it is asked to
    // translate.
    record.SetField(nullptr, SQL_DESC_PARAMETER_TYPE, &resultColumn, 0);
    SQLSMALLINT nullable = 7;
    record.SetField(nullptr, SQL_DESC_NULLABLE, &nullable, 0);
    EXPECT_THROW(source.GetParameterType(), Orvex::DSI::CallbackException);
    EXPECT_THROW(source.IsNullable(), Orvex::DSI::CallbackException);
    // The setter refuses the same parameter type that the getter could not translate, so the rule
    // holds in both directions.
    EXPECT_THROW(source.SetParameterType(Orvex::DSI::DSI_PARAM_RESULT_COLUMN), Orvex::DSI::CallbackException);
    EXPECT_EQ(SQL_RESULT_COL, record.GetParameterType());
}

TEST(ParameterSource, BothSidesOfAnInputOutputParameterSeeTheBindingAsItWas)
{
    ImplParamDescriptorRecord record(1);
    record.SetConciseType(SQL_INTEGER);
    SQLSMALLINT both = SQL_PARAM_INPUT_OUTPUT;
    record.SetField(nullptr, SQL_DESC_PARAMETER_TYPE, &both, 0);
    // Setting the parameter type counts as a change of binding, which provides the raised flag
    // that the rest of the test depends on.
    ASSERT_TRUE(record.HasBindingChanged());
    // Both sides are created before either is asked, as one input/output parameter has a source
    // for each direction over the same record.
    ExecuteParamSource input(&record, true);
    ExecuteParamSource output(&record, false);
    EXPECT_TRUE(input.HasBindingChanged());
    EXPECT_TRUE(output.HasBindingChanged());
    // The record's flag is down by now although both sources answered true. If the first source
    // used up the flag for itself, the output side would miss the new binding.
    EXPECT_FALSE(record.HasBindingChanged());
    // A source made later, with no new binding in between, must report no change.
    ExecuteParamSource again(&record, true);
    EXPECT_FALSE(again.HasBindingChanged());
}
}
