/*
 * Checks how a procedure node matches a call's arguments to the declared parameters, and how it
 * manages its argument list, result columns and clones. A table of calls drives the constructor,
 * which does the checking itself: a row gives the parameters, the arguments and whether the call
 * has a return-value marker, and names the expected error. The fixture turns Arg values into
 * literal and parameter nodes. The remaining tests build nodes directly, often with no argument
 * list at all, which the node treats differently from an empty list.
 */
#include "AEEngineContextFixture.h"
#include "AEStatementTestSupport.h"
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "../DSIExt/FakeProcedure.h"

#include "DSI/DSIResults.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SESqlError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using DSIExtTest::FakeProcedure;
using DSIExtTest::ParameterDef;
using Orvex::DSI::DSI_PARAM_INPUT;
using Orvex::DSI::DSI_PARAM_OUTPUT;
using Orvex::DSI::DSI_PARAM_RETURN_VALUE;
using Orvex::DSI::DSIResults;
using Orvex::SQLEngine::AEParameter;
using Orvex::SQLEngine::AEProcedure;
using Orvex::SQLEngine::AEValueList;
using Orvex::SQLEngine::DSIExtProcedure;

namespace {

// One argument of a call: a literal, a marker, or a marker asking for the parameter's default.
enum class Arg
{
    LITERAL,
    MARKER,
    // Built as a parameter node with its second constructor argument true; the call is refused
    // where the parameter declares no default.
    DEFAULT_MARKER
};

class AEProcedureTest : public ::testing::Test
{
protected:
    // An empty vector yields an empty list, not a null pointer, and ArgumentListAccess relies on
    // the difference. The returned AutoPtr hands the list to the caller, which passes it on into a
    // node.
    AutoPtr<AEValueList> Arguments(const std::vector<Arg>& arguments)
    {
        AutoPtr<AEValueList> list(new AEValueList());
        for (Arg argument : arguments)
        {
            if (Arg::LITERAL == argument)
            {
                list->AddNode(MakeValue());
            }
            else
            {
                list->AddNode(SharedPtr<Orvex::SQLEngine::AEValueExpr>(
                    new AEParameter(++m_markers, Arg::DEFAULT_MARKER == argument, m_fixture.GetContext())));
            }
        }
        return list;
    }

    SharedPtr<DSIExtProcedure> Procedure(const std::vector<ParameterDef>& parameters)
    {
        return SharedPtr<DSIExtProcedure>(new FakeProcedure(parameters));
    }

    EngineContextFixture m_fixture;
    // Raised before use, so the first marker of a test is number 1. It is not reset between lists,
    // so markers in a later list of the same test continue the count.
    std::uint16_t m_markers = 0;
};

// The error type's key of the error a call throws, with its parameters but the source place.
std::string SqlError(Orvex::SQLEngine::SESqlErrorType type, std::vector<std::string> parameters = {})
{
    // Parts are joined by single spaces, so {"proc", "2", "1"} gives the key followed by " proc 2
    // 1". The text must match what SqlErrorOf makes of a thrown error, as the two are compared as
    // strings.
    std::string text = Orvex::SQLEngine::SESqlError(type).GetMsgKey().GetAsUTF8();
    for (const std::string& parameter : parameters)
    {
        text += " " + parameter;
    }
    return text;
}

// One row of the call table. A parameter number becomes an argument index by adding an offset: 0
// when procedure and call agree on having a return value, -1 when only the procedure has one, +1
// when only the call has one.
struct CallCase
{
    const char* m_label;
    std::vector<ParameterDef> m_parameters;
    std::vector<Arg> m_arguments;
    // True when argument 0 receives the return value. That argument is then left out of the
    // counts: TooManyArguments passes three arguments, and the error reports 2 given against 1
    // parameter.
    bool m_callHasReturnValue;
    std::string m_error; // empty: the call is accepted
};

class AEProcedureCallTest : public AEProcedureTest, public ::testing::WithParamInterface<CallCase>
{
};

// The return value is declared as number 0; ReturnValueNotFirst gives it number 1 and is refused.
const ParameterDef RETURNS{0, DSI_PARAM_RETURN_VALUE};

TEST_P(AEProcedureCallTest, CallIsCheckedAgainstTheParameters)
{
    const CallCase& c = GetParam();
    SharedPtr<DSIExtProcedure> procedure = Procedure(c.m_parameters);
    // The constructor does the checking, so building the node is the whole call under test. An
    // accepted node is destroyed again at the end of the lambda.
    const std::string error = SqlErrorOf(
        [&] { AEProcedure node(procedure, Arguments(c.m_arguments), c.m_callHasReturnValue); });
    EXPECT_EQ(c.m_error.empty() ? "nothing thrown" : c.m_error, error);
}

// The numbers in the errors count differently. InvalidOutputParameter carries the argument index
// from zero: LiteralForOutput reports 1 for the second argument. DefaultSpecForNonDefaultParam
// carries the position from one: the second argument is reported as 2, and
// DefaultAfterSkippedReturnValue reports 1, because parameter 1 with offset -1 is argument 0.
// Parameter numbers must lie below the parameter count and not repeat: with two parameters 3 is
// out of range, while with three parameters 2 is in range but may appear once.
INSTANTIATE_TEST_SUITE_P(Cases, AEProcedureCallTest,
    ::testing::Values(
        // A procedure returning a value with two parameters, called with the return-value marker: offset 0.
        CallCase{"ReturnValueCalledWithMarker", {RETURNS, {1}, {2}}, {Arg::MARKER, Arg::LITERAL, Arg::LITERAL}, true, ""},
        // The same called without it: offset -1, the return value skipped.
        CallCase{"ReturnValueCalledWithout", {RETURNS, {1}, {2}}, {Arg::LITERAL, Arg::LITERAL}, false, ""},
        // Without a return value, called with one: offset +1, parameter 0 is argument 1.
        CallCase{"ReturnMarkerWithoutReturnValue", {{0, DSI_PARAM_OUTPUT}}, {Arg::LITERAL, Arg::MARKER}, true, ""},
        CallCase{"ReturnMarkerOffsetNamesArgumentOne", {{0, DSI_PARAM_OUTPUT}}, {Arg::MARKER, Arg::LITERAL}, true,
            SqlError(Orvex::SQLEngine::InvalidOutputParameter, {"1"})},
        CallCase{"NoParametersNoArguments", {}, {}, false, ""},
        CallCase{"OnlyReturnValueNoArguments", {RETURNS}, {}, false, ""},
        CallCase{"TooFewArguments", {{0}, {1}}, {Arg::LITERAL}, false,
            SqlError(Orvex::SQLEngine::InvalidNumberProcedureParameters, {"proc", "2", "1"})},
        CallCase{"TooManyArguments", {RETURNS, {1}}, {Arg::MARKER, Arg::LITERAL, Arg::LITERAL}, true,
            SqlError(Orvex::SQLEngine::InvalidNumberProcedureParameters, {"proc", "1", "2"})},
        CallCase{"LiteralForOutput", {{0}, {1, DSI_PARAM_OUTPUT}}, {Arg::LITERAL, Arg::LITERAL}, false,
            SqlError(Orvex::SQLEngine::InvalidOutputParameter, {"1"})},
        CallCase{"LiteralForReturnValue", {RETURNS, {1}}, {Arg::LITERAL, Arg::LITERAL}, true,
            SqlError(Orvex::SQLEngine::InvalidOutputParameter, {"0"})},
        CallCase{"DefaultWithoutDeclaredDefault", {{0}, {1}}, {Arg::LITERAL, Arg::DEFAULT_MARKER}, false,
            SqlError(Orvex::SQLEngine::DefaultSpecForNonDefaultParam, {"2"})},
        CallCase{"DefaultAfterSkippedReturnValue", {RETURNS, {1}}, {Arg::DEFAULT_MARKER}, false,
            SqlError(Orvex::SQLEngine::DefaultSpecForNonDefaultParam, {"1"})},
        CallCase{"DefaultWithDeclaredDefault", {{0}, {1, DSI_PARAM_INPUT, true}}, {Arg::LITERAL, Arg::DEFAULT_MARKER},
            false, ""},
        CallCase{"OutputWithDefault", {{0, DSI_PARAM_OUTPUT, true}}, {Arg::MARKER}, false,
            SqlError(Orvex::SQLEngine::InvalidDefaultParam, {"0"})},
        CallCase{"ReturnValueNotFirst", {{0}, {1, DSI_PARAM_RETURN_VALUE}}, {Arg::LITERAL, Arg::MARKER}, false,
            SqlError(Orvex::SQLEngine::InvalidReturnValueIndex)},
        CallCase{"DuplicateNumber", {{0}, {2}, {2}}, {Arg::LITERAL, Arg::LITERAL, Arg::LITERAL}, false,
            SqlError(Orvex::SQLEngine::DuplicateParameterIndex, {"2"})},
        CallCase{"NumberOutOfRange", {{0}, {3}}, {Arg::LITERAL, Arg::LITERAL}, false,
            SqlError(Orvex::SQLEngine::InvalidParameterIndex, {"3"})}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.m_label); });

TEST_F(AEProcedureTest, ExpectedTypesAreIndexedByParameterNumber)
{
    // Parameter 1 is declared before parameter 0, so a result kept in declaration order would fail
    // the checks below. The node shares ownership of the fake, and raw is used while the node is
    // alive.
    auto* raw = new FakeProcedure({{1, DSI_PARAM_INPUT, false, SQL_DECIMAL}, {0, DSI_PARAM_INPUT, false, SQL_VARCHAR}});
    // Index 0 here means declaration order, which is parameter number 1. The values are set before
    // the node is built because its constructor makes its own descriptions from them.
    raw->m_parameters[0].SetPrecision(12);
    raw->m_parameters[0].SetScale(4);
    raw->m_parameters[1].SetLength(30);
    AEProcedure node(SharedPtr<DSIExtProcedure>(raw), Arguments({Arg::LITERAL, Arg::LITERAL}), false);
    const std::vector<Orvex::Support::SqlTypeMetadata*>& expected = node.GetExpectedArgMetadata();
    ASSERT_EQ(2u, expected.size());
    EXPECT_EQ(SQL_VARCHAR, expected[0]->GetSqlType());
    EXPECT_EQ(30u, expected[0]->GetLengthOrIntervalPrecision());
    EXPECT_EQ(SQL_DECIMAL, expected[1]->GetSqlType());
    EXPECT_EQ(12, expected[1]->GetPrecision());
    EXPECT_EQ(4, expected[1]->GetScale());
    // The node's own descriptions, not the procedure's.
    EXPECT_NE(raw->m_parameters[1].GetMetadata(), expected[0]);
}

TEST_F(AEProcedureTest, ArgumentListAccess)
{
    // There is no list at all here, as against an empty one, so the node has no child and the
    // accessors below throw.
    AEProcedure node(Procedure({}), AutoPtr<AEValueList>(), false);
    EXPECT_EQ(AE_NT_PROCEDURE, node.GetNodeType());
    EXPECT_EQ(&node, node.GetAsProcedure());
    EXPECT_EQ("AEProcedure: proc", node.GetLogString().GetAsUTF8());
    EXPECT_EQ(0u, node.GetChildCount());
    EXPECT_FALSE(node.HasArguments());
    // Index 1 is refused as a bad argument. Index 0 names the list's slot and is refused for the
    // node's state, because no list is set.
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProcedure", Thrown([&] { node.GetChild(1); }));
    EXPECT_EQ("InvalidOperation GetChild AETree/Relational/AEProcedure", Thrown([&] { node.GetChild(0); }));
    EXPECT_EQ("InvalidOperation GetArguments AETree/Relational/AEProcedure", Thrown([&] { node.GetArguments(); }));
    EXPECT_EQ("InvalidOperation TakeArguments AETree/Relational/AEProcedure", Thrown([&] { node.TakeArguments(); }));

    // An empty list is a child but no arguments, and can be replaced.
    node.SetArguments(Arguments({}));
    EXPECT_EQ(1u, node.GetChildCount());
    EXPECT_FALSE(node.HasArguments());
    node.SetArguments(Arguments({Arg::LITERAL}));
    EXPECT_TRUE(node.HasArguments());
    EXPECT_EQ(&node, node.GetArguments()->GetParent());
    EXPECT_EQ(node.GetArguments(), static_cast<const AEProcedure&>(node).GetChild(0));
    // A list that has entries is not overwritten, unlike the empty one replaced above.
    EXPECT_EQ("InvalidOperation SetArguments AETree/Relational/AEProcedure",
        Thrown([&] { node.SetArguments(Arguments({Arg::LITERAL})); }));
    // Null is reported as a bad argument even though a filled list is present, so that check comes
    // before the state check.
    EXPECT_EQ("InvalidArgument AETree/Relational/AEProcedure", Thrown([&] { node.SetArguments(AutoPtr<AEValueList>()); }));

    // Taking hands the list to the caller and leaves the node childless again.
    AutoPtr<AEValueList> taken = node.TakeArguments();
    EXPECT_EQ(1u, taken->GetChildCount());
    EXPECT_EQ(0u, node.GetChildCount());

    // A null procedure is caught in the constructor, at the step that builds the expected argument
    // types.
    EXPECT_EQ("InvalidOperation InitializeExpectedArgMetadata AETree/Relational/AEProcedure",
        Thrown([] { AEProcedure none(SharedPtr<DSIExtProcedure>(), AutoPtr<AEValueList>(), false); }));
}

TEST_F(AEProcedureTest, ColumnsAreThoseOfTheCurrentResult)
{
    // The default result is a row count: no columns to show.
    AEProcedure counting(Procedure({}), AutoPtr<AEValueList>(), false);
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, counting.GetCurrentResult()->GetResultType());
    EXPECT_EQ("InvalidAET AETree/Relational/AEProcedure", Thrown([&] { counting.GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/Relational/AEProcedure", Thrown([&] { counting.GetColumn(0); }));

    // Declared before the nodes whose procedure is given a pointer to it, so it outlives them.
    DSIResults results;
    auto* set = new FakeResultSet("k", "s", "r", {{"a"}, {"b"}});
    results.AddResult(set);
    AEProcedure node(SharedPtr<DSIExtProcedure>(new FakeProcedure({}, &results)), AutoPtr<AEValueList>(), false);
    ASSERT_EQ(2, node.GetColumnCount());
    EXPECT_EQ(set->GetSelectColumns()->GetColumn(1), node.GetColumn(1));
    // The request stops at the procedure node: the result set records nothing.
    node.SetDataNeeded(1, true);
    EXPECT_TRUE(set->m_needed.empty());

    // Anything but exactly one result is refused.
    results.AddResult(new FakeResultSet("k", "s", "r2", {{"a"}}));
    EXPECT_EQ(SqlError(Orvex::SQLEngine::InvalidNumberStoredProcedureResults),
        SqlErrorOf([&] { AEProcedure two(SharedPtr<DSIExtProcedure>(new FakeProcedure({}, &results)),
                              AutoPtr<AEValueList>(), false); }));
}

TEST_F(AEProcedureTest, CloneSharesTheProcedureAndCopiesTheRest)
{
    bool deleted = false;
    // The marker goes to the return value and the literal to parameter 1, which line up at offset
    // 0.
    auto* raw = new FakeProcedure({RETURNS, {1, DSI_PARAM_INPUT, false, SQL_DOUBLE}}, nullptr, true, &deleted);
    AutoPtr<AEProcedure> node(new AEProcedure(SharedPtr<DSIExtProcedure>(raw), Arguments({Arg::MARKER, Arg::LITERAL}), true));
    AutoPtr<AEProcedure> copy(static_cast<AEProcedure*>(node->Clone()));
    EXPECT_EQ(raw, copy->GetProcedure());
    EXPECT_TRUE(copy->HasReturnValue());
    ASSERT_TRUE(copy->HasArguments());
    EXPECT_NE(node->GetArguments(), copy->GetArguments());
    EXPECT_EQ(copy.Get(), copy->GetArguments()->GetParent());
    EXPECT_EQ(2u, copy->GetArguments()->GetChildCount());
    // The return value has a description too, so there are two, and parameter 1 sits at index 1.
    ASSERT_EQ(2u, copy->GetExpectedArgMetadata().size());
    EXPECT_NE(node->GetExpectedArgMetadata()[1], copy->GetExpectedArgMetadata()[1]);
    EXPECT_EQ(SQL_DOUBLE, copy->GetExpectedArgMetadata()[1]->GetSqlType());
    // A clone points back to the node it was copied from; the comparison is made while that node
    // is still alive.
    EXPECT_EQ(node.Get(), copy->GetOrigin());

    // The clone holds its own reference to the procedure, so the fake dies with the second of the
    // two nodes.
    node.Reset();
    EXPECT_FALSE(deleted);
    copy.Reset();
    EXPECT_TRUE(deleted);
}

} // namespace
