/*
 * Drives a procedure node and the result wrapper above it, with a fake procedure that notes what
 * each execution received and fake results that count the calls made on them. The parameterized
 * suite opens a node once per case and compares the noted text and the null state of the first
 * argument's status. The later tests follow one node through its states: refusing reads before it
 * is open, executing on open, stepping through its results, rewinding, closing and executing
 * again. Results are added to a list that owns them, so the tests keep plain references, which
 * stay valid while the list lives.
 */
#include "SQLEngine/ETree/Relational/ETProcedure.h"

#include "../DSIExt/FakeProcedure.h"
#include "ETFactoryTestSupport.h"

#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/ETree/ETProcedureResult.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "Support/ErrorException.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using DSIExtTest::FakeProcedure;
using DSIExtTest::ParameterDef;
using Orvex::DSI::DSIResults;
using Orvex::DSI::IResult;
using Orvex::SQLEngine::DSIExtParameterValue;
using Orvex::SQLEngine::ETParameter;
using Orvex::SQLEngine::ETProcedure;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::SQLEngine::ETValueList;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

namespace {

// A result that notes the cursor types set on it and answers moves with its rows.
class NotingResult : public IResult
{
public:
    NotingResult(Orvex::DSI::DSIResultType type, int rows) : m_type(type), m_rows(rows) {}

    void CloseCursor() override { ++m_closed; }
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    void MarkCell(std::uint16_t) override {}
    Orvex::DSI::DSIResultType GetResultType() override { return m_type; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return static_cast<std::uintptr_t>(m_rows); }
    Orvex::DSI::IColumns* GetSelectColumns() override { return nullptr; }
    // Also rewinds the rows, so a result that is opened again serves them from the start instead
    // of staying at its end.
    void SetCursorType(Orvex::DSI::DSICursorType) override
    {
        ++m_cursorSet;
        m_position = 0;
    }
    void SetFetchRowsetSize(std::uintptr_t) override {}
    // Counts moves and ignores direction and offset. With 2 rows the calls answer true, true,
    // false, and go on answering false until a cursor type is set again.
    bool Move(Orvex::DSI::DSIDirection, std::intptr_t) override { return ++m_position <= m_rows; }

    int m_cursorSet = 0;
    int m_closed = 0;

private:
    Orvex::DSI::DSIResultType m_type;
    int m_rows;
    int m_position = 0;
};

// A procedure that notes, per execution, the values it was handed: each value's integer, or
// "default" for one the data source is to fill in.
class ScriptedProcedure : public FakeProcedure
{
public:
    using FakeProcedure::FakeProcedure;

    // The default check comes before the integer is read, so a value left to the data source never
    // has its integer asked for. The values 10 and default give "10,default".
    void Execute(std::vector<DSIExtParameterValue>& values) override
    {
        std::string text;
        for (DSIExtParameterValue& value : values)
        {
            text += (text.empty() ? "" : ",")
                + (value.IsDefaultValue() ? std::string("default") : std::to_string(value.GetInt32Value()));
        }
        // An execution without parameters still adds an entry, an empty text, so the size of the
        // list is the number of executions.
        m_executions.push_back(text);
    }

    std::vector<std::string> m_executions;
};

// One call matched against one procedure. The arguments follow the call and the parameters follow
// the procedure, so the two lists may differ in length when just one side has a return value.
struct PairingCase
{
    // Becomes part of the generated test's name, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    bool callHasReturnValue;
    std::vector<ParameterDef> parameters;
    // The argument values, 10, 11, ... in call order; a negative entry is a marker asking for
    // its default.
    std::vector<int> arguments;
    // One entry per parameter of the procedure, not per argument: a call with 10 and 11 to a
    // procedure with a single parameter is expected to hand over just "11".
    const char* handed;
    // Concerns the first argument only, the one that is given a status. It is true where the call
    // expects a return value that the procedure does not have.
    bool statusSetToNull;
};

class ETProcedurePairingTest : public ::testing::TestWithParam<PairingCase>
{
protected:
    ETProcedurePairingTest() { ETTestSupport::EnsureValueFactories(); }

    // The fixture owns the type and the caller borrows it. Members outlive the locals of the test
    // body, so the node can hold these pointers until it is destroyed.
    Orvex::Support::SqlTypeMetadata* IntegerType()
    {
        m_types.emplace_back(Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                                 ->CreateNewSqlTypeMetadata(SQL_INTEGER, false, Orvex::Support::TDW_BUFFER_OWNED));
        return m_types.back().get();
    }

    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> m_types;
    // Each integer has its own allocation, because the parameters keep its address and growth of
    // the vector must not move it.
    std::vector<std::unique_ptr<int>> m_values;
};

TEST_P(ETProcedurePairingTest, ArgumentsMeetTheirParameters)
{
    const PairingCase& c = GetParam();
    ScriptedProcedure procedure(c.parameters);
    std::vector<Orvex::Support::SqlTypeMetadata*> expected;
    for (std::size_t i = 0; i < c.parameters.size(); ++i)
    {
        expected.push_back(IntegerType());
    }
    std::unique_ptr<Orvex::Support::SqlData> status(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(IntegerType()));
    // Starts as not null, so a null found afterwards must have been set while the node was built
    // or opened.
    status->SetNull(false);
    AutoPtr<ETValueList> arguments(new ETValueList());
    for (int argument : c.arguments)
    {
        // The sign is only the default marker and is stripped here: -11 is stored as 11 and
        // flagged, and the expected "default" shows that the stored 11 is not what gets handed
        // over.
        m_values.emplace_back(new int(argument < 0 ? -argument : argument));
        // The size is 1 only right after the first argument was stored, so that argument alone
        // receives the status.
        arguments->AddNode(SharedPtr<ETValueExpr>(new ETParameter(m_values.back().get(), sizeof(int), argument < 0,
            m_values.size() == 1 ? status.get() : nullptr)));
    }
    ETProcedure node(&procedure, expected, std::move(arguments), c.callHasReturnValue);
    // Opening is what executes the procedure; there is no separate call for it.
    node.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_EQ(1u, procedure.m_executions.size());
    EXPECT_EQ(c.handed, procedure.m_executions[0]);
    EXPECT_EQ(c.statusSetToNull, status->IsNull());
}

const ParameterDef RETURNS{0, Orvex::DSI::DSI_PARAM_RETURN_VALUE};

// The first four cases cover each combination of a return value on the call and on the procedure.
// When only the call has one, 10 meets no parameter, so its status becomes null and 11 goes to the
// sole parameter. When only the procedure has one, its return slot is handed over as default and
// 11 goes to the parameter after it.
INSTANTIATE_TEST_SUITE_P(Pairings, ETProcedurePairingTest,
    ::testing::Values(PairingCase{"BothReturn", true, {RETURNS, {1}}, {10, 11}, "10,11", false},
        PairingCase{"CallOnlyReturns", true, {{0}}, {10, 11}, "11", true},
        PairingCase{"ProcedureOnlyReturns", false, {RETURNS, {1}}, {11}, "default,11", false},
        PairingCase{"NeitherReturns", false, {{0}, {1}}, {10, 11}, "10,11", false},
        PairingCase{"MarkerAsksForDefault", false, {{0}, {1}}, {10, -11}, "10,default", false}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

TEST(ETProcedureTest, OpensOnceReadsTheFirstResultAndExecutesAgainAfterClose)
{
    ETTestSupport::EnsureValueFactories();
    // The list owns both results.
    DSIResults results;
    NotingResult& count = *new NotingResult(Orvex::DSI::RESULT_ROW_COUNT, 4);
    NotingResult& rows = *new NotingResult(Orvex::DSI::RESULT_RESULT_SET, 2);
    results.AddResult(&count);
    results.AddResult(&rows);
    ScriptedProcedure procedure({}, &results);
    const std::vector<Orvex::Support::SqlTypeMetadata*> expected;
    ETProcedure node(&procedure, expected, AutoPtr<ETValueList>(new ETValueList()), false);

    // There is no current result before the first open. Asking for it and moving are refused with
    // different error keys, so callers can tell them apart.
    EXPECT_EQ("LogicError", ThrownKey([&] { node.GetCurrentResult(); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { node.Move(Orvex::SQLEngine::ETMoveRequest{Orvex::DSI::DIR_NEXT, 0}); }));
    EXPECT_EQ("ETProcedure: k.s.proc", node.GetLogString().GetAsUTF8());
    EXPECT_EQ(0, node.GetBookmarkSize());
    EXPECT_FALSE(node.IsOffsetSupported());

    node.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // A second open on an open node must not execute again; the count below stays at 1.
    node.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ(1u, procedure.m_executions.size());
    // Only the result set got a cursor type; the row count is current and read as such.
    EXPECT_EQ(0, count.m_cursorSet);
    EXPECT_EQ(1, rows.m_cursorSet);
    EXPECT_EQ(&count, node.GetCurrentResult());
    EXPECT_EQ(4u, node.GetRowCount());
    ASSERT_TRUE(node.MoveToNextResult());
    EXPECT_EQ(&rows, node.GetCurrentResult());
    EXPECT_TRUE(node.Move(Orvex::SQLEngine::ETMoveRequest{Orvex::DSI::DIR_NEXT, 0}));
    // The second result is the last one, so there is nothing left to step to.
    EXPECT_FALSE(node.MoveToNextResult());

    // Reset rewinds without executing.
    node.Reset();
    EXPECT_EQ(&count, node.GetCurrentResult());
    EXPECT_EQ(1u, procedure.m_executions.size());

    node.Close();
    EXPECT_FALSE(node.IsOpen());
    // Closing drops the current result, so the row count is refused just as the current result was
    // before the first open.
    EXPECT_EQ("LogicError", ThrownKey([&] { node.GetRowCount(); }));
    node.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(2u, procedure.m_executions.size());
    EXPECT_EQ(&count, node.GetCurrentResult());
    // The counter is never cleared: the first open made it 1, and the reset and the second open
    // together added just one more.
    EXPECT_EQ(2, rows.m_cursorSet);
    node.Close();
}

TEST(ETProcedureTest, RefusesMissingPieces)
{
    ScriptedProcedure procedure({});
    const std::vector<Orvex::Support::SqlTypeMetadata*> expected;
    // An empty argument list is accepted, as the tests above show; what is refused is the absence
    // of the procedure or of the list itself.
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETProcedure(nullptr, expected, AutoPtr<ETValueList>(new ETValueList()), false); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETProcedure(&procedure, expected, AutoPtr<ETValueList>(), false); }));
}

TEST(ETProcedureResultTest, AnswersThroughTheProceduresCurrentResultAndReopens)
{
    ETTestSupport::EnsureValueFactories();
    DSIResults results;
    NotingResult& rows = *new NotingResult(Orvex::DSI::RESULT_RESULT_SET, 2);
    results.AddResult(&rows);
    auto* scripted = new ScriptedProcedure(std::vector<ParameterDef>{}, &results);
    SharedPtr<Orvex::SQLEngine::DSIExtProcedure> procedure(scripted);
    AutoPtr<Orvex::SQLEngine::AEProcedureCall> call(new Orvex::SQLEngine::AEProcedureCall(AutoPtr<Orvex::SQLEngine::AEProcedure>(
        new Orvex::SQLEngine::AEProcedure(procedure, AutoPtr<Orvex::SQLEngine::AEValueList>(), false))));
    const std::vector<Orvex::Support::SqlTypeMetadata*> expected;
    // The node takes a plain pointer to the procedure, which the shared pointer above keeps alive.
    // The statement built next takes ownership of the node, and this pointer is kept only to
    // observe it.
    auto* node = new ETProcedure(procedure.Get(), expected, AutoPtr<ETValueList>(new ETValueList()), false);
    SharedPtr<Orvex::SQLEngine::ETProcedureCall> statement(
        new Orvex::SQLEngine::ETProcedureCall(AutoPtr<Orvex::SQLEngine::ETRelationalExpr>(node)));
    // The node must be open before the wrapper is questioned, because the answers come from the
    // node's current result.
    node->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);

    Orvex::SQLEngine::ETProcedureResult result(std::move(call), statement);
    EXPECT_EQ(&result, result.GetAsProcedureResult());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, result.GetResultType());
    EXPECT_EQ(2u, result.GetRowCount());
    EXPECT_TRUE(result.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_TRUE(result.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_FALSE(result.Move(Orvex::DSI::DIR_NEXT, 0));

    result.CloseCursor();
    // Closing the cursor through the wrapper closes the whole node, not just the current result.
    EXPECT_FALSE(node->IsOpen());
    // Only a lower bound: the result must be closed, but how many times is left open.
    EXPECT_LE(1, rows.m_closed);
    // Setting the cursor type again runs the procedure again and reads its rows afresh.
    result.SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(node->IsOpen());
    // One execution came from the direct open above, the other from setting the cursor type on the
    // closed node.
    EXPECT_EQ(2u, scripted->m_executions.size());
    EXPECT_TRUE(result.Move(Orvex::DSI::DIR_NEXT, 0));
    // One reference is the local one and the other is the wrapper's; reopening must not leave an
    // extra one behind.
    EXPECT_EQ(2, statement->GetRefCount());
    result.CloseCursor();
}

} // namespace
