/*
 * Tests the query executor around execution: the results it describes beforehand, the parameters
 * it counts and describes, the pieces of parameter data it stores, and how cancellation and
 * failures leave its state. The fixture owns an engine whose context the executors share, so
 * parameters are registered with that context before the executor using them is made. Data is
 * pushed through recording sources and read back as text through a cache reference. Canceling is
 * sticky: pushing, finalizing and reading the cache are refused until ClearCancel. The executions
 * here end in errors, which makes the statuses and the kept results the things to check.
 */
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

#include "QueryExecutorTestSupport.h"
#include "../AETree/AETableTestNodes.h"
#include "../AETree/AEValueTestNodes.h"

#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using namespace QueryExecutorTest;
using namespace AETestNodes;
using Orvex::DSI::IResult;
using Orvex::DSI::IResults;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::SQLEngine::AEStatements;
using Orvex::SQLEngine::DSIExtParameterCacheManager;
using Orvex::SQLEngine::DSIExtQueryExecutor;

namespace {

// The smallest statement that yields a row count. It has no operands, and tests that get as far as
// running it expect "InvalidOperation", so it serves both for work before execution and as a
// statement that fails.
class FakeRowCountStatement : public AETerminalExprT<AERowCountStatement>
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeRowCountStatement(*this); }
    AENodeType GetNodeType() const override { return AE_NT_INSERT; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeRowCountStatement"); }
};

// The bytes of every piece held for a set and parameter, "|"-separated.
std::string Pieces(DSIExtQueryExecutor& executor, std::uint32_t set, std::uint16_t parameter)
{
    // The cache is reached only through this reference, which is held until the function returns.
    // Asking for it after a cancel throws, so call ClearCancel first.
    DSIExtParameterCacheManager::ParameterCacheReference reference = executor.GetParameterCacheReference();
    auto& cache = reference.GetParameterCache();
    // The keys are checked with count before any indexing, as operator[] would add empty entries
    // to the cache being inspected.
    if ((0 == cache.count(set)) || (0 == cache[set].count(parameter)))
    {
        return "none";
    }
    std::string text;
    for (const Orvex::SQLEngine::PushedParamData& piece : cache[set][parameter])
    {
        // Each piece reads as type code, colon and bytes, so varchar "ab" is "12:ab". A piece with
        // a null buffer reads "12:null", which keeps it distinct from an empty one.
        text += (text.empty() ? "" : "|") + std::to_string(piece.m_sqlType) + ":" +
            (piece.m_data ? std::string(reinterpret_cast<const char*>(piece.m_data.get()), piece.m_length) : "null");
    }
    return text;
}

class DSIExtQueryExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }

    DSIExtDataEngineContext& Context() { return *m_engine.GetContext(); }

    // Registers parameter `number` with a settled type, as the builders do for each marker.
    AEParameter& AddParameter(std::uint16_t number, bool useDefault, short sqlType = SQL_INTEGER)
    {
        // The fixture holds a reference to the parameter while the context is handed a plain
        // pointer. The returned reference stays good when the vector grows, because the parameter
        // itself lives on the heap.
        m_parameters.emplace_back(new AEParameter(number, useDefault, &Context()));
        AEParameter& parameter = *m_parameters.back();
        parameter.SetMetadata(MakeType(sqlType));
        Context().AddParameter(&parameter);
        return parameter;
    }

    // Takes over the raw statements: each is wrapped in an AutoPtr and moved into the list that
    // the executor receives. PrepareResults runs here, so tests start with results that describe
    // the statements and have not been executed.
    std::unique_ptr<DSIExtQueryExecutor> MakeExecutor(std::vector<AEStatement*> statements)
    {
        AutoPtr<AEStatements> list(new AEStatements());
        for (AEStatement* statement : statements)
        {
            list->AddStatement(AutoPtr<AEStatement>(statement));
        }
        std::unique_ptr<DSIExtQueryExecutor> executor(new DSIExtQueryExecutor(list, m_engine.GetContext(), nullptr));
        executor->PrepareResults();
        return executor;
    }

    std::unique_ptr<DSIExtQueryExecutor> MakeRowCountExecutor() { return MakeExecutor({new FakeRowCountStatement()}); }

    void Push(DSIExtQueryExecutor& executor, std::uint32_t set, std::uint16_t parameter, std::int16_t sqlType,
        const std::string& bytes)
    {
        // The source lives only for this call, so the executor must have copied the bytes by the
        // time PushParamData returns.
        RecordingSource source(parameter, sqlType, bytes);
        executor.PushParamData(set, &source);
    }

    CatalogObjects m_objects;
    // Must stay below m_objects: members are built in order of declaration, and this one is given
    // the address of a statement inside m_objects.
    BareEngine m_engine{&m_objects.m_statement};
    std::vector<SharedPtr<AEParameter>> m_parameters;
};

TEST_F(DSIExtQueryExecutorTest, HoldsTheEnginesPassDownHooks)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    // The context must lead back to this executor and to the same engine context it was made with,
    // as the pointers are compared and not the contents.
    DSIExtExecutorContext* context = executor->GetContext();
    EXPECT_EQ(executor.get(), context->GetExecutor());
    EXPECT_EQ(m_engine.GetContext().Get(), context->GetDataEngineContext().Get());
    EXPECT_EQ(nullptr, context->GetOperationHandlerFactory());
    EXPECT_NE(nullptr, context->GetPassdownInformation());

    // An empty statement list pointer is refused by the constructor itself.
    EXPECT_EQ("InvalidArgument",
        ThrownKey([&] { DSIExtQueryExecutor(AutoPtr<AEStatements>(), m_engine.GetContext(), nullptr); }));
}

// SELECT over columns `selected` of t, where t has a (INTEGER), b (VARCHAR(20)) and c (INTEGER).
AEQuery* MakeSelect(const std::vector<std::uint16_t>& selected, FakeResultSet** data = nullptr)
{
    // Column c gets its type by default, while b is declared not nullable so that a test can see
    // the property arrive in the result description.
    AutoPtr<AETable> table = MakeTable("k", "s", "t", {{"a"}, {"b", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 20}, {"c"}});
    // Hands out the fake data behind the table before ownership of the table moves into the query.
    // The pointer is borrowed and good only as long as the query lives.
    if (nullptr != data)
    {
        *data = static_cast<FakeResultSet*>(table->GetTable().Get());
    }
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::uint16_t column : selected)
    {
        // The references need the table pointer, so the list has to be filled before the table is
        // detached below.
        list->AddNode(MakeColumnRef(table.Get(), column));
    }
    // Detach hands the table over as a relational expression and leaves the variable without it,
    // so table must not be used from here on.
    AutoPtr<AERelationalExpr> operand(table.Detach());
    return new AEQuery(AutoPtr<AEQueryOperation>(new AEProject(std::move(operand), std::move(list))));
}

// INSERT INTO t (a, c) VALUES (two integers).
AEInsert* MakeInsert(DSIExtDataEngineContext& context)
{
    AutoPtr<AETable> table = MakeTable("k", "s", "t", {{"a"}, {"b", SQL_VARCHAR}, {"c"}});
    AutoPtr<AEValueList> columns(new AEValueList());
    AutoPtr<AEValueList> row(new AEValueList());
    // Columns 0 and 2 are a and c, with b left out. Targets and values are added in the same pass,
    // which keeps the two lists equally long and in step.
    for (std::uint16_t column : {0, 2})
    {
        columns->AddNode(MakeColumnRef(table.Get(), column));
        auto* value = new FakeValue(AE_NT_LITERAL, "1");
        value->SetType(SQL_INTEGER);
        row->AddNode(SharedPtr<AEValueExpr>(value));
    }
    return new AEInsert(std::move(table), std::move(columns),
        AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(row))), &context);
}

TEST_F(DSIExtQueryExecutorTest, PreparedResultsDescribeEachStatementBeforeExecution)
{
    // Selecting columns 1 and 0 puts b before a, so the names below show that the order of the
    // select list counts and not that of the table.
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeExecutor({MakeSelect({1, 0}), MakeInsert(Context())});
    IResults* results = executor->GetResults();
    ASSERT_EQ(2, results->GetResultsCount());

    IResult* select = results->GetCurrentResult();
    ASSERT_EQ(Orvex::DSI::RESULT_RESULT_SET, select->GetResultType());
    Orvex::DSI::IColumns* columns = select->GetSelectColumns();
    ASSERT_EQ(2, columns->GetColumnCount());
    EXPECT_EQ("b", NameOf(columns->GetColumn(0)));
    EXPECT_EQ(SQL_VARCHAR, columns->GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, columns->GetColumn(0)->IsNullable());
    EXPECT_EQ("a", NameOf(columns->GetColumn(1)));
    EXPECT_FALSE(select->HasRowCount());
    // The result set is described but holds no rows before execution, so the first move already
    // reports the end.
    EXPECT_FALSE(select->Move(Orvex::DSI::DIR_NEXT, 0));

    ASSERT_TRUE(results->Next());
    IResult* count = results->GetCurrentResult();
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, count->GetResultType());
    // Before execution the insert reports 0 rows.
    EXPECT_EQ(0u, count->GetRowCount());
    EXPECT_FALSE(results->Next());

    // Preparing again describes each statement once.
    executor->PrepareResults();
    EXPECT_EQ(2, executor->GetResults()->GetResultsCount());
}

TEST_F(DSIExtQueryExecutorTest, ContextListsParametersAndMarksReferencedColumns)
{
    AEParameter& first = AddParameter(1, false);
    AEParameter& second = AddParameter(2, true);
    AEParameter& third = AddParameter(3, false);
    EXPECT_EQ((std::vector<AEParameter*>{&first, &second, &third}), Context().GetParameters());
    // The two filtered lists split the full one by the default flag and keep the order of
    // registration.
    EXPECT_EQ((std::vector<AEParameter*>{&first, &third}), Context().GetNonDefaultParameters());
    EXPECT_EQ((std::vector<AEParameter*>{&second}), Context().GetDefaultParameters());
    // "InvalidArgument" is 15 characters long, so only the key is compared and whatever follows it
    // is ignored.
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { Context().AddParameter(nullptr); }).substr(0, 15));

    FakeResultSet* data = nullptr;
    AutoPtr<AEStatement> select(MakeSelect({2}, &data));
    ASSERT_EQ(1u, Context().GetReferencedTables(select.Get()).size());
    // Drops marks made so far, so the comparison below sees only what SetDataNeededAll sets.
    data->m_needed.clear();
    Context().SetDataNeededAll(select.Get());
    // Only column 2 was selected, and columns 0 and 1 must be absent from the map, not merely
    // present as false.
    EXPECT_EQ((std::map<std::uint16_t, bool>{{2, true}}), data->m_needed);
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { Context().SetDataNeededAll(nullptr); }).substr(0, 15));
}

TEST_F(DSIExtQueryExecutorTest, ParameterLookupByNumberFindsTheFirstFiledUnderIt)
{
    // Number 2 is registered twice with number 1 in between, so the lookup can neither rely on
    // position nor return the latest.
    AEParameter& first = AddParameter(2, false);
    AEParameter& other = AddParameter(1, true);
    AEParameter& again = AddParameter(2, false);
    EXPECT_EQ(&first, Context().FindParameter(2));
    EXPECT_EQ(&other, Context().FindParameter(1));
    EXPECT_EQ(nullptr, Context().FindParameter(3));
    // Every registration stays listed; the lookup only answers which one came first.
    EXPECT_EQ((std::vector<AEParameter*>{&first, &other, &again}), Context().GetParameters());
}

TEST_F(DSIExtQueryExecutorTest, ParametersAreCountedAndDescribedInMarkerOrderWithoutDefaults)
{
    // Runs before anything is registered in the shared context, which is why the count is 0 here
    // and 2 further down.
    EXPECT_EQ(0, MakeRowCountExecutor()->GetNumParams());

    AEParameter& first = AddParameter(1, false, SQL_VARCHAR);
    first.GetMetadata()->SetLengthOrIntervalPrecision(40);
    // Only the first parameter gets a name, so both forms of the description are covered: with and
    // without the two name calls.
    first.GetColumnMetadata()->m_name = orvex_wstring("p1");
    first.GetColumnMetadata()->m_unnamed = false;
    AddParameter(2, true);
    AEParameter& third = AddParameter(3, false, SQL_DECIMAL);
    third.GetMetadata()->SetPrecision(12);
    third.GetMetadata()->SetScale(3);

    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    // Three parameters are registered, but the second takes its default and is not counted.
    EXPECT_EQ(2, executor->GetNumParams());

    RecordingManager manager;
    executor->PopulateParameters(&manager);
    // The original numbers are kept: the third parameter is registered as 3 and does not move up
    // to 2.
    EXPECT_EQ((std::vector<std::uint16_t>{1, 3}), manager.m_registered);
    // The description follows the settled type, field by field, in this order.
    auto described = [](AEParameter& parameter) {
        // Builds the expected calls from the parameter's own type, at these positions: SQL type 0,
        // unsigned 1, parameter type 2, length 3, precision 4, scale 5 and nullability 6.
        const SqlTypeMetadata& type = *parameter.GetMetadata();
        return std::vector<std::string>{"SetSQLType " + std::to_string(type.GetSqlType()),
            "SetUnsigned " + std::to_string(type.IsUnsigned()), "SetParameterType 1",
            "SetLength " + std::to_string(type.GetLengthOrIntervalPrecision()),
            "SetPrecision " + std::to_string(type.GetPrecision()), "SetScale " + std::to_string(type.GetScale()),
            "SetNullable 1"};
    };
    // The two name calls come first and shift the rest by two, so the length at position 3 is
    // found at named[5].
    std::vector<std::string> named{"SetName p1", "SetUnnamed 0"};
    for (const std::string& call : described(first))
    {
        named.push_back(call);
    }
    EXPECT_EQ(named, manager.m_sources[0]->m_calls);
    // Repeats some values as literals, because the lists above are computed from the same metadata
    // and would agree even if the setters had had no effect.
    EXPECT_EQ("SetLength 40", named[5]);
    EXPECT_EQ(described(third), manager.m_sources[1]->m_calls);
    EXPECT_EQ("SetPrecision 12", described(third)[4]);
    EXPECT_EQ("SetScale 3", described(third)[5]);
}

TEST_F(DSIExtQueryExecutorTest, LengthPastThirtyTwoBitsIsDescribedAsTheLargest)
{
    if (sizeof(SQLULEN) < 8)
    {
        GTEST_SKIP() << "a length past 32 bits cannot be held where lengths are 32 bits wide";
    }
    AEParameter& parameter = AddParameter(1, false, SQL_LONGVARBINARY);
    // The value is 4294967299. Cutting it to 32 bits would leave 3, a believable but wrong length,
    // whereas the expected text is the largest 32-bit value, 4294967295.
    parameter.GetMetadata()->SetLengthOrIntervalPrecision(SQLULEN(0x100000003));
    RecordingManager manager;
    MakeRowCountExecutor()->PopulateParameters(&manager);
    ASSERT_EQ(1u, manager.m_sources.size());
    // This parameter has no name, so the length call is at position 3.
    EXPECT_EQ("SetLength 4294967295", manager.m_sources[0]->m_calls[3]);
}

TEST_F(DSIExtQueryExecutorTest, PushedPiecesAreCopiedAndJoined)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    RecordingSource changing(1, SQL_VARCHAR, "ab");
    executor->PushParamData(1, &changing);
    // The executor keeps its own copy of what was pushed.
    changing.m_bytes = "XY";
    Push(*executor, 1, 1, SQL_VARCHAR, "cd");
    // A push without data is still stored as a piece of its own. It shows as "12:null" in the list
    // and adds nothing to the joined value.
    RecordingSource nothing(1, SQL_VARCHAR, "", false);
    executor->PushParamData(1, &nothing);
    Push(*executor, 1, 1, SQL_VARCHAR, "e");
    Push(*executor, 2, 1, SQL_VARBINARY, "z");
    EXPECT_EQ("12:ab|12:cd|12:null|12:e", Pieces(*executor, 1, 1));

    executor->FinalizePushedParamData();
    EXPECT_EQ("12:abcde", Pieces(*executor, 1, 1));
    // Set 2 had a single piece, and joining set 1 must not disturb it.
    EXPECT_EQ("-3:z", Pieces(*executor, 2, 1));

    // Two halves of an integer can be pushed without complaint, and the refusal comes only when
    // the data is finalized.
    Push(*executor, 3, 2, SQL_INTEGER, "1234");
    Push(*executor, 3, 2, SQL_INTEGER, "5678");
    EXPECT_EQ("CantPushFixedLengthDataInParts", ThrownKey([&] { executor->FinalizePushedParamData(); }));
}

TEST_F(DSIExtQueryExecutorTest, CancelBetweenPushesEmptiesTheCacheUntilCleared)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    Push(*executor, 1, 1, SQL_VARCHAR, "ab");
    executor->CancelExecute();
    // The first refusal does not use up the cancel: the next two calls are refused as well.
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { Push(*executor, 1, 1, SQL_VARCHAR, "cd"); }));
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { executor->FinalizePushedParamData(); }));
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { executor->GetParameterCacheReference(); }));

    executor->ClearCancel();
    // Clearing the cancel does not bring back "ab", which was dropped with the cancel. The push
    // after it starts a fresh list.
    EXPECT_EQ("none", Pieces(*executor, 1, 1));
    Push(*executor, 1, 1, SQL_VARCHAR, "ef");
    EXPECT_EQ("12:ef", Pieces(*executor, 1, 1));
}

TEST_F(DSIExtQueryExecutorTest, CancelDuringExecuteEmptiesTheCacheOnlyAtRelease)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    Push(*executor, 1, 1, SQL_VARCHAR, "ab");
    SetIterator input(2);
    SetIterator output(2);
    StatusSet statuses;
    std::string heldDuringCancel;
    // The hook runs inside Execute when the input iterator moves on, which lets a single thread
    // cancel in the middle of an execution.
    input.m_onNext = [&] {
        // The text doubles as a flag, so that a further move of the iterator does not cancel and
        // record a second time.
        if (heldDuringCancel.empty())
        {
            DSIExtParameterCacheManager::ParameterCacheReference reference = executor->GetParameterCacheReference();
            executor->CancelExecute();
            // Read after the cancel while the reference is still held: the cache must still
            // contain its one parameter set.
            heldDuringCancel = std::to_string(reference.GetParameterCache().size());
        }
    };
    IResults* prepared = executor->GetResults();
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { executor->Execute(nullptr, &input, &output, &statuses); }));
    // The running execution kept the pieces it might still read.
    EXPECT_EQ("1", heldDuringCancel);
    EXPECT_EQ(Orvex::DSI::DSI_PARAM_ERROR, statuses.GetStatus(1));
    // Set 2 was not reached, so it counts as unused and not as failed.
    EXPECT_EQ(Orvex::DSI::DSI_PARAM_UNUSED, statuses.GetStatus(2));
    // A canceled execution must leave the prepared results in place, as the very same object.
    EXPECT_EQ(prepared, executor->GetResults());

    executor->ClearCancel();
    // Once the execution has let go of the cache, the pieces kept for it are gone.
    EXPECT_EQ("none", Pieces(*executor, 1, 1));
}

TEST_F(DSIExtQueryExecutorTest, FailedFirstSetKeepsThePreparedResults)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    SetIterator input(3);
    SetIterator output(3);
    StatusSet statuses;
    // Moves past the only result, so the non-null current result checked below shows that the
    // failure left the collection back at its start.
    executor->GetResults()->Next();
    // Reaching the first set's values fails.
    input.m_onNext = [] {
        throw Orvex::Support::ErrorException(Orvex::Support::DIAG_HY000, Orvex::Support::ODBC_COMPONENT_ID, "GenErr");
    };
    EXPECT_EQ("GenErr", ThrownKey([&] { executor->Execute(nullptr, &input, &output, &statuses); }));
    // Comparing the whole map shows that only set 1 got a status and nothing was written for sets
    // 2 and 3.
    EXPECT_EQ((std::map<std::uint32_t, Orvex::DSI::DSIParamSetStatus>{{1, Orvex::DSI::DSI_PARAM_ERROR}}),
        statuses.m_statuses);
    IResults* results = executor->GetResults();
    ASSERT_NE(nullptr, results->GetCurrentResult());
    EXPECT_EQ(0u, results->GetCurrentResult()->GetRowCount());
    // After an execution that failed on its first set there is no execution tree to log, so the
    // request is refused.
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { executor->GetExecutionTreeLog(); }));
}

struct IgnoredSetCase
{
    const char* m_name;
    bool m_cancel; // cancel before the first set runs; otherwise the statement cannot run
    const char* m_error;
};

class DSIExtQueryExecutorIgnoredSetTest : public DSIExtQueryExecutorTest,
                                           public ::testing::WithParamInterface<IgnoredSetCase>
{
};

// Sets the application ignores are skipped: a status goes to the number of the set that ran,
// not to a count of the sets run so far.
TEST_P(DSIExtQueryExecutorIgnoredSetTest, StatusGoesToTheSetThatRan)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    // Three sets with number 1 ignored, so the first one to run is number 2. Input and output must
    // skip the same set to stay in step.
    SetIterator input(3, {1});
    SetIterator output(3, {1});
    StatusSet statuses;
    if (GetParam().m_cancel)
    {
        // Cancels while the iterator is moving to a set, so the cancel is noticed before the
        // statement runs.
        input.m_onNext = [&] { executor->CancelExecute(); };
    }
    EXPECT_EQ(GetParam().m_error, ThrownKey([&] { executor->Execute(nullptr, &input, &output, &statuses); }));
    // A status filed by the count of sets run would appear under 1. Set 3 gets none, because
    // execution stops at the error.
    EXPECT_EQ((std::map<std::uint32_t, Orvex::DSI::DSIParamSetStatus>{{2, Orvex::DSI::DSI_PARAM_ERROR}}),
        statuses.m_statuses);
}

INSTANTIATE_TEST_SUITE_P(Failures, DSIExtQueryExecutorIgnoredSetTest,
    ::testing::Values(IgnoredSetCase{"StatementFails", false, "InvalidOperation"},
        IgnoredSetCase{"CanceledBeforeTheSet", true, "OperationCanceled"}),
    [](const ::testing::TestParamInfo<IgnoredSetCase>& info) { return std::string(info.param.m_name); });

// Lets one thread push while another cancels. The outcome depends on timing, so the test checks
// only what must hold for each interleaving: no error other than the cancel, and no damaged piece.
TEST_F(DSIExtQueryExecutorTest, CancellerAgainstPusher)
{
    std::unique_ptr<DSIExtQueryExecutor> executor = MakeRowCountExecutor();
    std::atomic<bool> stop{false};
    // Written only by the pusher and read only after join, so it needs no lock.
    std::string unexpected;
    std::thread pusher([&] {
        // The stop flag ends the loop once the canceling is done, and the round limit bounds it,
        // and with it the number of stored pieces, if the canceling is slow.
        for (int round = 0; round < 20000 && !stop.load(); ++round)
        {
            try
            {
                Push(*executor, 1, 1, SQL_VARCHAR, "ab");
            }
            catch (const Orvex::Support::ErrorException& e)
            {
                const std::string key = e.GetMessageKeyOrText().GetAsUTF8();
                if ("OperationCanceled" != key)
                {
                    unexpected = key;
                }
                // Without this the sticky cancel would refuse each later push and the threads
                // would stop competing.
                executor->ClearCancel();
            }
        }
    });
    for (int round = 0; round < 2000; ++round)
    {
        executor->CancelExecute();
    }
    stop.store(true);
    pusher.join();
    EXPECT_EQ("", unexpected);
    // A cancel may have come after the pusher's last clear, and Pieces would then throw.
    executor->ClearCancel();
    // Whatever survived is whole: every piece kept is one of those pushed.
    const std::string pieces = Pieces(*executor, 1, 1);
    // A piece takes 5 characters and its separator 1, so pieces start at 0, 6, 12 and so on.
    // "none" means the last cancel left nothing to check.
    for (std::size_t at = 0; "none" != pieces && at < pieces.size(); at += 6)
    {
        EXPECT_EQ("12:ab", pieces.substr(at, 5));
    }
}

} // namespace
