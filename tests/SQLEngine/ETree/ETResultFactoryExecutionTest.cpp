/*
 * Drives the factories made by ETResultFactory::Create through their cycle: Reset announces how
 * many sets will run, ExecuteCurrentParameterSet runs once per set, and GetResults hands over what
 * was collected. No real materializer is involved; StandInContext calls the m_build function a
 * fixture installs, and its m_built count shows whether a tree was reused or built anew. The base
 * fixture covers plain row counts, and the query and procedure fixtures derive from it, replacing
 * the builder and the statement while sharing its engine context. Errors are compared by key
 * through ThrownKey, so a refused call and a successful one are both checked as strings.
 */
#include "SQLEngine/ETree/ETRowCountResultFactory.h"

#include "../AETree/AETableTestNodes.h"
#include "ETFactoryTestSupport.h"
#include "ETScriptedRelation.h"

#include "../DSIExt/FakeProcedure.h"

#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/ETree/ETResultSet.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "Support/ErrorException.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using ETTestSupport::FakeRowCountStatement;
using ETTestSupport::MakeEngineContext;
using ETTestSupport::RecordingETParameter;
using ETTestSupport::ScriptedRowCountStatement;
using ETTestSupport::ScriptedSource;
using ETTestSupport::StandInContext;
using Orvex::DSI::IParameterSource;
using Orvex::DSI::IResults;
using Orvex::SQLEngine::AEParameter;
using Orvex::SQLEngine::AEQuery;
using Orvex::SQLEngine::ETQuery;
using Orvex::SQLEngine::AEStatement;
using Orvex::SQLEngine::DSIExtDataEngineContext;
using Orvex::SQLEngine::ETResultFactory;
using Orvex::SQLEngine::ETStatement;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

namespace {

// The largest value marks a count that is not known. Run also reports it for a result without a
// row count, so the two look alike in the expected lists.
constexpr std::size_t UNKNOWN = std::numeric_limits<std::size_t>::max();

// A row-count statement over the stand-in materializer: each tree built reports the counts
// still scripted in `m_counts`.
class ETRowCountResultFactoryTest : public ::testing::Test
{
protected:
    ETRowCountResultFactoryTest()
        : m_engineContext(MakeEngineContext(m_objects, m_engine)), m_context(m_engineContext, nullptr)
    {
        // The lambda reads m_counts when a tree is built, not when the fixture is constructed, so
        // a test may script its counts afterwards.
        m_context.m_build = [this](AEStatement*) -> ETStatement* { return new ScriptedRowCountStatement(m_counts); };
    }

    AutoPtr<ETResultFactory> Factory(bool summed)
    {
        // The property is set before Create, and a test calls this once: the answer is read once
        // per context, so a later change would not switch between summed (2) and per-set (1)
        // reporting.
        m_objects.m_connection.SetProperty(Orvex::DSI::DSIConnPropertyKey(95),
            Orvex::Support::AttributeData::MakeNewUInt32AttributeData(summed ? 2 : 1));
        return ETResultFactory::Create(&m_statement, &m_context);
    }

    // Runs one execution of `counts.size()` sets and reads the counts it reports.
    std::vector<std::size_t> Run(ETResultFactory& factory, const std::vector<std::size_t>& counts,
        bool bindingsChanged = false, const std::vector<IParameterSource*>& inputs = {})
    {
        // The script has to be in place before the first execution, because that is when a tree
        // may be built from it.
        m_counts = counts;
        factory.Reset(counts.size(), bindingsChanged);
        for (std::size_t set = 0; set < counts.size(); ++set)
        {
            factory.ExecuteCurrentParameterSet(inputs, {}, nullptr);
        }
        // GetResults passes the results to the caller, so they are owned here and gone when this
        // function returns; only the copied numbers leave it.
        AutoPtr<IResults> results = factory.GetResults();
        std::vector<std::size_t> reported;
        results->Reset();
        // When Next finds no further result the loop variable becomes null and the loop ends. A
        // null first result skips the loop, giving an empty list.
        for (Orvex::DSI::IResult* current = results->GetCurrentResult(); nullptr != current;
             current = results->Next() ? results->GetCurrentResult() : nullptr)
        {
            reported.push_back(current->HasRowCount() ? current->GetRowCount() : UNKNOWN);
        }
        return reported;
    }

    // The order of these members matters: m_engine takes the address of m_objects.m_statement,
    // m_engineContext is made from both, and m_context is made from m_engineContext. Members are
    // initialized in the order declared, whatever order the constructor lists.
    Orvex::DSI::Test::CatalogObjects m_objects;
    AETestNodes::PropertyEngine m_engine{&m_objects.m_statement, true};
    SharedPtr<DSIExtDataEngineContext> m_engineContext;
    StandInContext m_context;
    FakeRowCountStatement m_statement;
    std::vector<std::size_t> m_counts;
};

// One execution and what it should report. `counts` has one entry per set, while `reported` has
// one per result, so a summed case expects a single entry however many sets it runs.
struct CountCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    bool summed;
    std::vector<std::size_t> counts;
    std::vector<std::size_t> reported;
};

class ETRowCountResultFactoryCountTest : public ETRowCountResultFactoryTest,
                                         public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(ETRowCountResultFactoryCountTest, ReportsTheCountsOfEverySet)
{
    const CountCase& c = GetParam();
    AutoPtr<ETResultFactory> factory = Factory(c.summed);
    EXPECT_EQ(c.reported, Run(*factory, c.counts));
    // One tree serves every set.
    EXPECT_EQ(1, m_context.m_built);
}

// Summing 2, 0 and 5 gives 7, while per-set reporting keeps the zero as a result of its own. One
// unknown count makes the whole sum unknown. In the overflow case UNKNOWN - 1 plus 5 would wrap
// round to 3, and the last 1 would make it 4; UNKNOWN is expected instead, so the sum has to stay
// unknown once it has overflowed.
INSTANTIATE_TEST_SUITE_P(Counts, ETRowCountResultFactoryCountTest,
    ::testing::Values(CountCase{"SummedTwoZeroFive", true, {2, 0, 5}, {7}},
        CountCase{"PerSetTwoZeroFive", false, {2, 0, 5}, {2, 0, 5}},
        CountCase{"PerSetThreeZeroFive", false, {3, 0, 5}, {3, 0, 5}},
        CountCase{"SummedOneUnknown", true, {2, UNKNOWN, 5}, {UNKNOWN}},
        CountCase{"SummedOverflow", true, {UNKNOWN - 1, 5, 1}, {UNKNOWN}},
        CountCase{"DefinitionNotKnown", false, {UNKNOWN}, {UNKNOWN}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(ETRowCountResultFactoryTest, RefusesExecutionsBeyondTheAnnouncedSets)
{
    AutoPtr<ETResultFactory> factory = Factory(false);
    // Before any Reset no set is announced, so even the first execution is refused, and there is
    // no tree to log yet.
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetETreeLog(); }));
    // Four counts are scripted for three announced sets, so the fourth execution is refused
    // because of the announced number and not because the script ran out.
    m_counts = {1, 2, 3, 4};
    factory->Reset(3, false);
    for (int set = 0; set < 3; ++set)
    {
        EXPECT_EQ("nothing thrown", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    }
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    // The refused fourth call leaves the three collected results and the tree as they were.
    EXPECT_EQ(3, factory->GetResults()->GetResultsCount());
    EXPECT_EQ("ScriptedRowCountStatement", factory->GetETreeLog().GetAsUTF8());
}

TEST_F(ETRowCountResultFactoryTest, TreeIsKeptUntilTheSetCountOrABindingChanges)
{
    AutoPtr<ETResultFactory> factory = Factory(false);
    Run(*factory, {1, 2, 3});
    // Different counts but again three sets and unchanged bindings, so the first tree is used
    // again.
    Run(*factory, {4, 5, 6});
    EXPECT_EQ(1, m_context.m_built);
    // The set count is still three here, which leaves the changed bindings as the only reason for
    // a second build.
    Run(*factory, {7, 8, 9}, true);
    EXPECT_EQ(2, m_context.m_built);
    // Going from three sets to two is enough for a third build, although the bindings are
    // unchanged.
    Run(*factory, {1, 2});
    EXPECT_EQ(3, m_context.m_built);
    // A failed build keeps no tree, so the next execution builds again.
    m_context.m_build = [](AEStatement*) -> ETStatement* { SE_THROW_INVALID_OPR("Materialize", "StandIn"); };
    // Moving from two sets back to three discards the kept tree, which forces the execution below
    // to call the failing builder.
    factory->Reset(3, false);
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    m_context.m_build = [this](AEStatement*) -> ETStatement* { return new ScriptedRowCountStatement(m_counts); };
    m_counts = {1};
    // The retry runs under the same Reset; a failed build does not end the announced execution.
    EXPECT_EQ("nothing thrown", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    // Failed attempts count too: three builds so far, one that threw and one that succeeded make
    // five.
    EXPECT_EQ(5, m_context.m_built);
}

TEST_F(ETRowCountResultFactoryTest, ParameterizedTreeIsRebuiltForOneSetAndRewrittenForMany)
{
    auto* marker = new AEParameter(1, false, m_engineContext.Get());
    // Holds a reference to the marker for the whole test, since it is read again below through the
    // bare pointer.
    SharedPtr<Orvex::SQLEngine::AEValueExpr> held(marker);
    m_engineContext->AddParameter(marker);
    RecordingETParameter materialized;
    // Keyed by parameter number, the same 1 that the marker and the source carry.
    m_context.m_parameters[1] = &materialized;
    ScriptedSource source(1, Orvex::DSI::DSI_PARAM_INPUT);

    AutoPtr<ETResultFactory> factory = Factory(false);
    // One set: the values may have been optimized into the tree, so each execution builds anew.
    EXPECT_EQ((std::vector<std::size_t>{4}), Run(*factory, {4}, false, {&source}));
    // Neither the set count nor the bindings changed, which would keep a tree without parameters;
    // with a parameter the count still rises to two.
    EXPECT_EQ((std::vector<std::size_t>{5}), Run(*factory, {5}, false, {&source}));
    EXPECT_EQ(2, m_context.m_built);
    unsigned int length = 0;
    // The length comes back through the argument, and the text is built from it rather than from a
    // terminator.
    const void* bound = marker->GetInputData(length);
    EXPECT_EQ("abc", std::string(static_cast<const char*>(bound), length));

    // Three sets: one tree, whose parameter takes each set's value in turn.
    std::vector<std::string> seen;
    m_context.m_build = [&](AEStatement*) -> ETStatement* { return new ScriptedRowCountStatement(m_counts); };
    m_counts = {1, 1, 1};
    factory->Reset(3, false);
    // The source object stays the same and only its bytes change, so each execution has to read it
    // afresh. The recorded value is copied after each set because the next one overwrites it.
    for (const char* value : {"x", "yy", "zzz"})
    {
        source.m_bytes = value;
        factory->ExecuteCurrentParameterSet({&source}, {}, nullptr);
        seen.push_back(materialized.m_value);
    }
    // Two builds came from the single-set runs above, so the three sets here added just one.
    EXPECT_EQ(3, m_context.m_built);
    // The first set's value was bound into the algebraic parameter before the tree was built.
    EXPECT_EQ((std::vector<std::string>{"unset", "yy", "zzz"}), seen);
}

// A query over the stand-in materializer: every tree built is an ETQuery over a scripted
// relation of one row, and the algebraic tree each build was given is noted.
class ETResultSetFactoryTest : public ETRowCountResultFactoryTest
{
protected:
    ETResultSetFactoryTest()
        : m_query(new AEQuery(AutoPtr<Orvex::SQLEngine::AEQueryOperation>(AETestNodes::MakeTable("k", "s", "t", {{"a"}}))))
    {
        // Runs after the base constructor and so replaces the row-count builder it installed.
        m_context.m_build = [this](AEStatement* statement) -> ETStatement* {
            // Kept only to compare addresses. A clone may be gone by the time a test looks, so
            // these pointers must not be dereferenced.
            m_given.push_back(statement);
            auto* relation = new ETTestSupport::ETScriptedRelation();
            relation->AddRow({"row"});
            return new ETQuery(AutoPtr<Orvex::SQLEngine::ETRelationalExpr>(relation));
        };
    }

    AutoPtr<AEQuery> m_query;
    std::vector<AEStatement*> m_given;
};

TEST_F(ETResultSetFactoryTest, OneResultSetPerSetEachOverItsOwnTree)
{
    // Create is called directly because the base class's Factory would pass the row-count
    // statement instead of the query.
    AutoPtr<ETResultFactory> factory = ETResultFactory::Create(m_query.Get(), &m_context);
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetETreeLog(); }));

    // A lone set without parameters runs the prepared query itself.
    factory->Reset(1, false);
    factory->ExecuteCurrentParameterSet({}, {}, nullptr);
    // Stops the test here if nothing was built, since the next check indexes the list.
    ASSERT_EQ(1u, m_given.size());
    EXPECT_EQ(m_query.Get(), m_given[0]);
    EXPECT_EQ("ETQuery\n    ETScriptedRelation", factory->GetETreeLog().GetAsUTF8());

    // Three sets: three clones, three result sets, and no fourth.
    factory->Reset(3, false);
    for (int set = 0; set < 3; ++set)
    {
        factory->ExecuteCurrentParameterSet({}, {}, nullptr);
    }
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    // One build for the lone set plus three for the clones. The refused fourth execution never
    // reached the builder, or there would be five.
    ASSERT_EQ(4u, m_given.size());
    // Starts at 1 because entry 0 is the lone set, which did run the prepared query itself.
    for (std::size_t build = 1; build < 4; ++build)
    {
        EXPECT_NE(m_query.Get(), m_given[build]) << build;
    }
    AutoPtr<IResults> results = factory->GetResults();
    EXPECT_EQ(3, results->GetResultsCount());
    // The first call took the results away, so a second one in the same execution has nothing to
    // give and is refused.
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetResults(); }));

    // Each result set stays closed until its cursor type is set, and reads its own tree.
    results->Reset();
    Orvex::DSI::IResult* first = results->GetCurrentResult();
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { first->Move(Orvex::DSI::DIR_NEXT, 0); }));
    first->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The scripted relation has one row, so the first move finds it and the second reports the
    // end.
    EXPECT_TRUE(first->Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_FALSE(first->Move(Orvex::DSI::DIR_NEXT, 0));
    ASSERT_TRUE(results->Next());
    results->GetCurrentResult()->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The first result set is already exhausted, so a row here shows that the second does not
    // share its tree.
    EXPECT_TRUE(results->GetCurrentResult()->Move(Orvex::DSI::DIR_NEXT, 0));
}

TEST_F(ETResultSetFactoryTest, FailedBuildLeavesEarlierSetsResults)
{
    AutoPtr<ETResultFactory> factory = ETResultFactory::Create(m_query.Get(), &m_context);
    factory->Reset(2, false);
    factory->ExecuteCurrentParameterSet({}, {}, nullptr);
    // The builder is swapped between the two announced sets, so the first succeeds and the second
    // throws.
    m_context.m_build = [](AEStatement*) -> ETStatement* { SE_THROW_INVALID_OPR("Materialize", "StandIn"); };
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->ExecuteCurrentParameterSet({}, {}, nullptr); }));
    EXPECT_EQ(1, factory->GetResults()->GetResultsCount());
}

// A call of a procedure whose results the test gives, over the stand-in materializer: each
// tree built is a procedure node over the call's procedure.
class ETProcedureResultFactoryTest : public ETRowCountResultFactoryTest
{
protected:
    ETProcedureResultFactoryTest()
    {
        ETTestSupport::EnsureValueFactories();
        m_context.m_build = [](AEStatement* statement) -> ETStatement* {
            // The cast is unchecked and holds only while the factory is created over an
            // AEProcedureCall, as Factory does below.
            Orvex::SQLEngine::AEProcedure* procedure = static_cast<Orvex::SQLEngine::AEProcedureCall*>(statement)->GetOperand();
            // The argument list can stay empty because the fake procedure is declared without
            // parameters.
            return new Orvex::SQLEngine::ETProcedureCall(AutoPtr<Orvex::SQLEngine::ETRelationalExpr>(
                new Orvex::SQLEngine::ETProcedure(procedure->GetProcedure(), procedure->GetExpectedArgMetadata(),
                    AutoPtr<Orvex::SQLEngine::ETValueList>(new Orvex::SQLEngine::ETValueList()), false)));
        };
    }

    // Hides the base class's Factory(bool). `answers` is passed as a bare pointer to a local of
    // the test, declared ahead of the factory so that it outlives it.
    AutoPtr<ETResultFactory> Factory(Orvex::DSI::IResults* answers, bool summed)
    {
        m_objects.m_connection.SetProperty(Orvex::DSI::DSIConnPropertyKey(95),
            Orvex::Support::AttributeData::MakeNewUInt32AttributeData(summed ? 2 : 1));
        SharedPtr<Orvex::SQLEngine::DSIExtProcedure> procedure(new DSIExtTest::FakeProcedure({}, answers));
        // The fixture owns the call, because Create is given only its bare address and the factory
        // goes on using it.
        m_call.Attach(new Orvex::SQLEngine::AEProcedureCall(AutoPtr<Orvex::SQLEngine::AEProcedure>(
            new Orvex::SQLEngine::AEProcedure(procedure, AutoPtr<Orvex::SQLEngine::AEValueList>(), false))));
        return ETResultFactory::Create(m_call.Get(), &m_context);
    }

    static void RunSets(ETResultFactory& factory, std::size_t sets)
    {
        factory.Reset(sets, false);
        for (std::size_t set = 0; set < sets; ++set)
        {
            factory.ExecuteCurrentParameterSet({}, {}, nullptr);
        }
    }

    AutoPtr<Orvex::SQLEngine::AEProcedureCall> m_call;
};

TEST_F(ETProcedureResultFactoryTest, ResultSetsBecomeOneProcedureResultPerSet)
{
    Orvex::DSI::DSIResults answers;
    // Detach gives up this AutoPtr's hold, leaving the result to `answers`.
    answers.AddResult(ETResultFactory::CreateMetadataOnlyResultSet(
        AutoPtr<Orvex::DSI::IColumns>(new Orvex::DSI::DSIResultSetColumns())).Detach());
    AutoPtr<ETResultFactory> factory = Factory(&answers, false);
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetResults(); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetETreeLog(); }));
    RunSets(*factory, 2);
    // Two sets take two trees, unlike a row-count statement, where one tree serves them all.
    EXPECT_EQ(2, m_context.m_built);
    EXPECT_EQ("ETProcedureCall\n    ETProcedure: k.s.proc", factory->GetETreeLog().GetAsUTF8());
    AutoPtr<IResults> results = factory->GetResults();
    ASSERT_EQ(2, results->GetResultsCount());
    results->Reset();
    // The accessor belongs to ETResult rather than to the IResult interface; the cast gives null
    // for any other kind of result, which the assertion catches before it is used.
    auto* first = dynamic_cast<Orvex::SQLEngine::ETResult*>(results->GetCurrentResult());
    ASSERT_NE(nullptr, first);
    EXPECT_NE(nullptr, first->GetAsProcedureResult());
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetResults(); }));
}

class ETProcedureRowCountTest : public ETProcedureResultFactoryTest, public ::testing::WithParamInterface<bool>
{
};

// The connection's answer is read once per context, so each answer gets its own fixture.
TEST_P(ETProcedureRowCountTest, RowCountsAreCollectedPerSetOrSummed)
{
    const bool summed = GetParam();
    Orvex::DSI::DSIResults answers;
    // Each execution of the procedure answers 3, so two sets give 3 and 3, or 6 when summed.
    answers.AddResult(new Orvex::DSI::DSISimpleRowCountResult(3));
    AutoPtr<ETResultFactory> factory = Factory(&answers, summed);
    RunSets(*factory, 2);
    AutoPtr<IResults> results = factory->GetResults();
    std::vector<std::size_t> reported;
    results->Reset();
    for (Orvex::DSI::IResult* current = results->GetCurrentResult(); nullptr != current;
         current = results->Next() ? results->GetCurrentResult() : nullptr)
    {
        reported.push_back(current->GetRowCount());
    }
    const std::vector<std::size_t> expected = summed ? std::vector<std::size_t>{6} : std::vector<std::size_t>{3, 3};
    EXPECT_EQ(expected, reported);
    // A new execution starts with new results.
    RunSets(*factory, 1);
    // One set gives one result in either mode, so the same check serves both; anything left from
    // the first execution would raise the number.
    EXPECT_EQ(1, factory->GetResults()->GetResultsCount());
}

// Bool() supplies false and true, so the whole test runs once per mode.
INSTANTIATE_TEST_SUITE_P(Answers, ETProcedureRowCountTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Summed" : "PerSet"); });

} // namespace
