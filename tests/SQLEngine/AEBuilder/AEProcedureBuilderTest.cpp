/*
 * Checks how ODBC-style procedure calls are built: which arguments they get, how the procedure's
 * name is completed and what a procedure without results reports. AddProcedure must register p
 * before Build prepares a call to it, and the tests for a missing procedure leave it out on
 * purpose. Build returns the AEProcedure below the call statement, and Arguments turns its
 * argument list into short strings that cases can compare. Parameters created for empty
 * parentheses are also looked up in the engine's context.
 */
#include "FakeDataEngine.h"

#include "../DSIExt/FakeProcedure.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Orvex::SQLEngine;
using DSIExtTest::FakeProcedure;
using DSIExtTest::ParameterDef;
using Orvex::DSI::DSI_PARAM_INPUT;
using Orvex::DSI::DSI_PARAM_RETURN_VALUE;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeDataEngine;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::SQLEngine::Test::FakeQueryExecutor;
using Orvex::Support::SharedPtr;

namespace
{

// What one argument of a built call is: "?n" for a dynamic parameter (with "d" when it asks for
// the default), "literal" for anything else.
std::string Describe(AENode* argument)
{
    if (AE_NT_PARAMETER != argument->GetNodeType())
    {
        return "literal";
    }
    // The cast is reached only for AE_NT_PARAMETER nodes, as others have already returned.
    AEParameter* parameter = argument->GetAsValueExpr()->GetAsParameter();
    return "?" + std::to_string(parameter->GetIndex()) + (parameter->UseDefaultValue() ? "d" : "");
}

class AEProcedureBuilderTest : public ::testing::Test
{
protected:
    // p in the current catalog C with the given parameters.
    void AddProcedure(const std::vector<ParameterDef>& parameters)
    {
        m_objects.m_engine.AddProcedure("C", "", "p",
                                        SharedPtr<DSIExtProcedure>(new FakeProcedure(parameters)));
    }

    AEProcedure* Build(const std::string& sql)
    {
        // Kept in the fixture so that the tree behind the returned pointer outlives this function;
        // the next Build replaces it.
        m_executor = m_objects.Prepare(sql);
        AEStatement* statement = m_executor->GetStatement();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer.
        EXPECT_EQ(AE_NT_PROCEDURE_CALL, statement->GetNodeType());
        return static_cast<AEProcedureCall*>(statement)->GetOperand();
    }

    std::vector<std::string> Arguments(AEProcedure* procedure)
    {
        std::vector<std::string> described;
        AEValueList* arguments = procedure->GetArguments();
        // A call may have no argument list at all, so the null test must stand before
        // GetChildCount in the condition.
        for (unsigned i = 0; nullptr != arguments && i < arguments->GetChildCount(); ++i)
        {
            described.push_back(Describe(arguments->GetChild(i)));
        }
        return described;
    }

    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

struct CallBuildCase
{
    const char* m_name;
    const char* m_sql;
    std::vector<ParameterDef> m_parameters;
    std::vector<std::string> m_arguments;
    // Whether the call receives the return value with "? =", not whether the procedure declares
    // one. {call p()} on a procedure with a return value expects false.
    bool m_hasReturnValue;
};

class AEProcedureCallBuildTest : public AEProcedureBuilderTest,
                                 public ::testing::WithParamInterface<CallBuildCase>
{
};

TEST_P(AEProcedureCallBuildTest, BuildsTheArguments)
{
    // The procedure has to be in the catalog before Build, because Prepare opens it by name.
    AddProcedure(GetParam().m_parameters);
    AEProcedure* procedure = Build(GetParam().m_sql);
    EXPECT_EQ(GetParam().m_arguments, Arguments(procedure));
    EXPECT_EQ(GetParam().m_hasReturnValue, procedure->HasReturnValue());
}

// Parameter numbers are positions in the list, the return value at 0.
const ParameterDef RETURN_VALUE{0, DSI_PARAM_RETURN_VALUE};
// An input parameter that has a default, as the third field says.
ParameterDef Defaulted(std::uint16_t number)
{
    return ParameterDef{number, DSI_PARAM_INPUT, true};
}
const ParameterDef TEXT_INPUT{2, DSI_PARAM_INPUT, false, SQL_VARCHAR};

// With the return value in position 1, the inputs numbered 1 and 2 sit in positions 2 and 3, hence
// "?2d" and "?3d". A gap between commas is different: it becomes a parameter with index 65535 that
// asks for the default, whatever its position in the list.
INSTANTIATE_TEST_SUITE_P(
    Calls, AEProcedureCallBuildTest,
    ::testing::Values(CallBuildCase{"NoParentheses", "{call p}", {}, {}, false},
                      // Positions count the return value, which gets no default of its own.
                      CallBuildCase{"EmptyParenthesesAskEveryDefault",
                                    "{call p()}",
                                    {RETURN_VALUE, Defaulted(1), Defaulted(2)},
                                    {"?2d", "?3d"},
                                    false},
                      CallBuildCase{
                          "EmptyParenthesesWithOnlyAReturnValue", "{call p()}", {RETURN_VALUE}, {}, false},
                      CallBuildCase{"ReturnValueFirst",
                                    "{? = call p(1, 'a')}",
                                    {RETURN_VALUE, {1}, TEXT_INPUT},
                                    {"?1", "literal", "literal"},
                                    true},
                      CallBuildCase{"EmptyPositionIsTheStaticDefault",
                                    "{call p(1, , 3)}",
                                    {{0}, Defaulted(1), {2}},
                                    {"literal", "?65535d", "literal"},
                                    false}),
    [](const ::testing::TestParamInfo<CallBuildCase>& info) { return std::string(info.param.m_name); });

TEST_F(AEProcedureBuilderTest, DefaultsOfEmptyParenthesesAreRegisteredWithTheContext)
{
    AddProcedure({RETURN_VALUE, Defaulted(1), Defaulted(2)});
    Build("{call p()}");
    std::vector<std::uint16_t> registered;
    // The list belongs to the engine's context, not to the tree, so the built procedure itself is
    // not needed here.
    for (AEParameter* parameter : m_objects.m_engine.GetContext()->GetParameters())
    {
        registered.push_back(parameter->GetIndex());
    }
    // In order of position and without an entry for the return value in position 1.
    EXPECT_EQ((std::vector<std::uint16_t>{2, 3}), registered);
}

// The names as OpenProcedure receives them, and the name a missing procedure is reported by.
TEST_F(AEProcedureBuilderTest, NamesAreCompletedAndAMissingProcedureNamedAsWritten)
{
    using Key = FakeDataEngine::Key;
    // Fills in the catalog for names written without one; {call s.p} is opened as cat, s, p.
    m_objects.m_connection.SetText(22, "cat");
    struct Case
    {
        const char* m_sql;
        Key m_opened;
        const char* m_expected;
    };
    // The opened key and the reported name differ when there is no schema: c..p is opened in
    // catalog c but reported as plain p. With a schema the completed name is reported, so s.p
    // becomes cat.s.p. An omitted schema stays empty.
    const std::vector<Case> cases = {
        {"{call c.s.p}", Key("c", "s", "p"), "StoredProcedureNotFound|c.s.p"},
        {"{call c..p}", Key("c", "", "p"), "StoredProcedureNotFound|p"},
        {"{call s.p}", Key("cat", "s", "p"), "StoredProcedureNotFound|cat.s.p"},
        {"{call p}", Key("cat", "", "p"), "StoredProcedureNotFound|p"},
    };
    for (const Case& c : cases)
    {
        // Leaves exactly one key to compare for each case, which also proves that a failed open is
        // not retried under another name.
        m_objects.m_engine.m_openedProcedures.clear();
        EXPECT_EQ(c.m_expected, EngineError([&] { m_objects.Prepare(c.m_sql); })) << c.m_sql;
        EXPECT_EQ(std::vector<Key>{c.m_opened}, m_objects.m_engine.m_openedProcedures) << c.m_sql;
    }
    // Procedure names never fall back to a table lookup.
    EXPECT_EQ(0, m_objects.m_engine.m_openTableCalls);
}

TEST_F(AEProcedureBuilderTest, ArgumentCountIsCheckedAgainstTheParameters)
{
    AddProcedure({RETURN_VALUE, {1}});
    // The expected count comes first here, then the count given. The return value is not counted,
    // so the procedure accepts one argument and the call passes two.
    EXPECT_EQ("InvalidNumberProcedureParameters|proc|1|2",
              EngineError([&] { m_objects.Prepare("{call p(1, 2)}"); }));
}

// Without results of its own a procedure reports one unknown row count, which the engine's
// executor describes as a row count before anything runs.
TEST_F(AEProcedureBuilderTest, DefaultResultsAreOneUnknownRowCount)
{
    AddProcedure({});
    AEProcedure* procedure = Build("{call p}");
    Orvex::DSI::IResults* results = procedure->GetProcedure()->GetResults();
    ASSERT_EQ(1, results->GetResultsCount());
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, results->GetCurrentResult()->GetResultType());
    // A value with every bit set stands for a row count that is not known.
    EXPECT_EQ(~std::uintptr_t(0), results->GetCurrentResult()->GetRowCount());

    // Must be set before the Prepare below, so that the engine's own executor is returned in place
    // of the fake one.
    m_objects.m_engine.m_useEngineExecutor = true;
    std::unique_ptr<Orvex::DSI::IQueryExecutor> executor(
        m_objects.m_engine.Prepare(Orvex::Support::orvex_wstring("{call p}")));
    // Read without executing anything, so the description must already exist after Prepare.
    Orvex::DSI::IResults* described = executor->GetResults();
    ASSERT_NE(nullptr, described);
    ASSERT_NE(nullptr, described->GetCurrentResult());
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, described->GetCurrentResult()->GetResultType());
}

} // namespace
