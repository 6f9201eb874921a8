/*
 * Checks which result factory ETResultFactory::Create picks for a statement and what that factory
 * then hands out. Each test builds a statement and a fresh executor context over shared catalog
 * objects, calls Create, and tells the outcome by dynamic_cast or by the key of the thrown error.
 * Two fake statements stand for the general cases: one that counts rows, and one that fits no
 * factory. The metadata path runs from Create to CreateResultsForMetadata, while the execution
 * path needs Reset before GetResults. A parameterized suite at the end covers the choice of
 * factory statement by statement.
 */
#include "SQLEngine/ETree/ETResultFactory.h"

#include "../AETree/AETableTestNodes.h"

#include "../DSIExt/FakeProcedure.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETProcedureResultFactory.h"
#include "SQLEngine/ETree/ETResultSetFactory.h"
#include "SQLEngine/ETree/ETRowCountResultFactory.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using SQLEngineTestSupport::ThrownKey;
using namespace AETestNodes;
using Orvex::DSI::DSIConnPropertyKey;
using Orvex::DSI::IResult;
using Orvex::DSI::IResults;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::Support::AttributeData;

namespace {

// A statement that counts rows, visited as the data-changing statements are.
class FakeRowCountStatement : public AETerminalExprT<AERowCountStatement>
{
public:
    // DefaultVisit gets the statement itself and no method for a concrete kind is called, so the
    // factory has to be chosen from the general row count type.
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeRowCountStatement(*this); }
    AENodeType GetNodeType() const override { return AE_NT_INSERT; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeRowCountStatement"); }
};

// A statement of no kind the factories know.
class FakeOtherStatement : public AETerminalExprT<AEStatement>
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeOtherStatement(*this); }
    // Reports the query node type on purpose of the check: the NoKnownKind case expects LogicError
    // for this statement, so a choice made from the node type alone would wrongly give a query
    // factory.
    AENodeType GetNodeType() const override { return AE_NT_QUERY; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeOtherStatement"); }
};

// Holds the catalog objects and the context built over them. A test sets connection properties
// first, then calls NewContext, then creates the factory, because a property set after a context
// has read it would go unseen.
class ETResultFactoryTest : public ::testing::Test
{
protected:
    void SetConnectionNumber(int key, std::uint32_t value)
    {
        // Stores the value as an unsigned 32-bit attribute under a key given as a plain number,
        // which is cast to the property key type.
        m_objects.m_connection.SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewUInt32AttributeData(value));
    }

    // A new context for each factory, since the context reads each property once.
    DSIExtExecutorContext& NewContext()
    {
        // reset destroys the previous context, so a reference returned by an earlier call is dead
        // after the next one. The tests therefore finish with a factory before they ask for
        // another context.
        m_context.reset(new DSIExtExecutorContext(
            SharedPtr<DSIExtDataEngineContext>(new DSIExtDataEngineContext(&m_objects.m_statement)), nullptr));
        return *m_context;
    }

    // Declared before m_context so that it is destroyed after it: the context is built on a
    // pointer to m_statement inside these objects.
    CatalogObjects m_objects;
    std::unique_ptr<DSIExtExecutorContext> m_context;
};

TEST_F(ETResultFactoryTest, RowCountStatementDescribesACountOfZero)
{
    FakeRowCountStatement statement;
    AutoPtr<ETResultFactory> factory = ETResultFactory::Create(&statement, &NewContext());
    auto* rowCounts = dynamic_cast<ETRowCountResultFactory*>(factory.Get());
    ASSERT_NE(nullptr, rowCounts);
    // The factory must refer to the very statement it was given, hence the comparison of
    // addresses.
    EXPECT_EQ(&statement, rowCounts->GetStatement());
    EXPECT_FALSE(factory->IsRowCountSummed());

    // Metadata is asked for without a Reset or an execution. The description is still one row
    // count result, with a known count of 0, so a caller learns the shape of the answer before
    // anything runs.
    AutoPtr<IResults> results = factory->CreateResultsForMetadata();
    ASSERT_EQ(1, results->GetResultsCount());
    IResult* count = results->GetCurrentResult();
    EXPECT_EQ(Orvex::DSI::RESULT_ROW_COUNT, count->GetResultType());
    EXPECT_TRUE(count->HasRowCount());
    EXPECT_EQ(0u, count->GetRowCount());
    EXPECT_FALSE(results->Next());
}

TEST_F(ETResultFactoryTest, ParameterArrayAnswersOfTheConnection)
{
    FakeRowCountStatement statement;
    SetConnectionNumber(95, 2);
    // With property 95 at 2 the factory sums the counts of the parameter sets, and with 1 it does
    // not. The temporary factory lives until the end of the full expression, long enough for the
    // call on it.
    EXPECT_TRUE(ETResultFactory::Create(&statement, &NewContext())->IsRowCountSummed());
    SetConnectionNumber(95, 1);
    EXPECT_FALSE(ETResultFactory::Create(&statement, &NewContext())->IsRowCountSummed());

    // One result set for a whole parameter array cannot be given.
    SetConnectionNumber(149, 2);
    // Property 149 at 2 makes Create itself throw, even for a statement that only counts rows, so
    // the refusal comes before a factory exists.
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETResultFactory::Create(&statement, &NewContext()); }));
}

// CALL proc over a procedure whose results are given (its own default when null).
AEProcedureCall* MakeCall(Orvex::DSI::IResults* results)
{
    // The list is passed as a plain pointer and the callers pass locals of their own test, so that
    // list has to outlive the call built over it.
    SharedPtr<DSIExtProcedure> procedure(new DSIExtTest::FakeProcedure({}, results));
    // The call carries a null argument list, which suits a procedure declared here with an empty
    // parameter list.
    return new AEProcedureCall(AutoPtr<AEProcedure>(new AEProcedure(procedure, AutoPtr<AEValueList>(), false)));
}

// The results a procedure call is described by: "none", "count N" or "columns a,b".
std::string DescribedAs(IResults& results)
{
    IResult* current = results.GetCurrentResult();
    // A list without a current result is a valid answer here, so it must be caught before the
    // result is used.
    if (nullptr == current)
    {
        return "none";
    }
    if (Orvex::DSI::RESULT_ROW_COUNT == current->GetResultType())
    {
        return "count " + std::to_string(current->GetRowCount());
    }
    std::string names;
    for (std::uint16_t column = 0; column < current->GetSelectColumns()->GetColumnCount(); ++column)
    {
        names += (names.empty() ? "" : ",") + NameOf(current->GetSelectColumns()->GetColumn(column));
    }
    // Moving forward once is the test for rows. A description must have none, so a result that did
    // deliver a row would read "columns x,y and rows" and fail the comparison.
    return "columns " + names + (current->Move(Orvex::DSI::DIR_NEXT, 0) ? " and rows" : "");
}

TEST_F(ETResultFactoryTest, ProcedureCallIsDescribedByItsCurrentResult)
{
    // A call is refused without results, so this list is emptied once the call is built.
    Orvex::DSI::DSIResults empty;
    empty.AddResult(new Orvex::DSI::DSISimpleRowCountResult(1));
    Orvex::DSI::DSIResults withColumns;
    AutoPtr<Orvex::DSI::DSIResultSetColumns> columns(new Orvex::DSI::DSIResultSetColumns());
    columns->AddColumn(MakeColumn({"x"}));
    columns->AddColumn(MakeColumn({"y", SQL_VARCHAR}));
    // Ownership passes along in two steps: the columns are detached into a pointer of the
    // interface type for the metadata-only result set, and that result set is detached into the
    // list.
    withColumns.AddResult(ETResultFactory::CreateMetadataOnlyResultSet(AutoPtr<Orvex::DSI::IColumns>(columns.Detach())).Detach());

    // Three sources are covered: a list that is empty by the time it is described, a result set
    // with columns x and y, and a null list, for which the fake procedure supplies its own row
    // count of 0.
    const std::vector<std::pair<Orvex::DSI::IResults*, std::string>> cases{
        {&empty, "none"}, {&withColumns, "columns x,y"}, {nullptr, "count 0"}};
    for (const auto& c : cases)
    {
        AutoPtr<AEStatement> call;
        // Building the call is checked on its own, so a refusal there is not mistaken for a fault
        // of the factory. "nothing thrown" is what ThrownKey returns when the lambda completes.
        ASSERT_EQ("nothing thrown", ThrownKey([&] { call.Attach(MakeCall(c.first)); })) << c.second;
        // Must come after the call is built and before the results are described. The first case
        // then expects "none", which shows that the description follows the list as it is now. On
        // later passes the list is already empty and clearing it changes nothing.
        empty.Clear();
        AutoPtr<ETResultFactory> factory = ETResultFactory::Create(call.Get(), &NewContext());
        ASSERT_NE(nullptr, dynamic_cast<ETProcedureResultFactory*>(factory.Get())) << c.second;
        AutoPtr<IResults> results = factory->CreateResultsForMetadata();
        EXPECT_EQ(c.second, DescribedAs(*results));
        // Only the emptied list gives 0 results; the other two give exactly 1.
        EXPECT_EQ((c.first == &empty) ? 0 : 1, results->GetResultsCount()) << c.second;
    }
    // The constructor is called directly to show that it refuses a null call by itself, without
    // relying on a check in Create.
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETProcedureResultFactory(nullptr, &NewContext(), false, false); }));
}

// Covers null statements and the order of calls on one factory: GetResults fails before Reset,
// Reset refuses 0 sets, and after Reset(1, false) the results can be taken once.
TEST_F(ETResultFactoryTest, RefusedStatementsAndMisuse)
{
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETResultFactory::Create(nullptr, &NewContext()); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETRowCountResultFactory(nullptr, &NewContext(), false, false); }));

    // An execution of no sets is no execution; the row counts are handed over once.
    FakeRowCountStatement statement;
    AutoPtr<ETResultFactory> factory = ETResultFactory::Create(&statement, &NewContext());
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetResults(); }));
    // The refused Reset must leave the factory usable, since the next line resets the same object
    // with 1 set and succeeds.
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { factory->Reset(0, false); }));
    EXPECT_EQ("nothing thrown", ThrownKey([&] { factory->Reset(1, false); }));
    EXPECT_EQ(1u, factory->GetParameterSetCount());
    // Still refused after a successful Reset, so preparing an execution is not enough to make a
    // log available.
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetETreeLog(); }));
    AutoPtr<IResults> counts = factory->GetResults();
    ASSERT_FALSE(counts.IsNull());
    // Nothing was executed between Reset and GetResults, so the list exists but holds no counts.
    EXPECT_EQ(0, counts->GetResultsCount());
    // The first call gave the results away, so a second one throws instead of returning null or an
    // empty list.
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { factory->GetResults(); }));
}

// The placeholders of the statements the engine refuses, made concrete.
template <typename Base>
class Concrete : public AETerminalExprT<Base>
{
public:
    // Returns a newly built object and not a copy, so Base needs only a default constructor.
    AENode* Clone() const override { return new Concrete(); }
};

// One row of the parameterized suite: a test name, a way to build the statement, and the expected
// outcome. The outcome may also be "procedure".
struct KindCase
{
    const char* m_name;
    // A function and not a ready statement: parameters are set up before the tests run and may be
    // copied, whereas each test needs a new statement that it can own and delete.
    std::function<AEStatement*()> m_make;
    // "query", "row count" or the error key.
    const char* m_factory;
};

// Turns the concrete factory type into the word used in the cases. A null pointer or an unexpected
// type gives "other", which no case expects, so it shows up as a failure.
std::string FactoryKind(ETResultFactory* factory)
{
    if (nullptr != dynamic_cast<ETResultSetFactory*>(factory))
    {
        return "query";
    }
    if (nullptr != dynamic_cast<ETProcedureResultFactory*>(factory))
    {
        return "procedure";
    }
    return (nullptr != dynamic_cast<ETRowCountResultFactory*>(factory)) ? "row count" : "other";
}

// Builds the case for a statement type whose creation must end in InvalidOperation. T is wrapped
// in Concrete so that it can be instantiated.
template <typename T>
KindCase Refused(const char* name)
{
    return KindCase{name, [] { return static_cast<AEStatement*>(new Concrete<T>()); }, "InvalidOperation"};
}

class ETResultFactoryKindTest : public ::testing::TestWithParam<KindCase>
{
protected:
    CatalogObjects m_objects;
};

TEST_P(ETResultFactoryKindTest, ChoosesTheFactoryByStatementKind)
{
    // Takes ownership of the statement and stays in scope past Create, which gets only a plain
    // pointer.
    AutoPtr<AEStatement> statement(GetParam().m_make());
    DSIExtExecutorContext context(
        SharedPtr<DSIExtDataEngineContext>(new DSIExtDataEngineContext(&m_objects.m_statement)), nullptr);
    std::string kind;
    // If Create throws, the assignment never happens and kind stays empty, so the comparison below
    // uses the error key. If it returns, kind is set to a non-empty word and error is ignored. For
    // DropView, for example, kind is "" and error is "InvalidOperation".
    const std::string error = ThrownKey([&] { kind = FactoryKind(ETResultFactory::Create(statement.Get(), &context).Get()); });
    EXPECT_EQ(GetParam().m_factory, kind.empty() ? error : kind);
}

// Statements with a factory come first, then the refused ones, then one of no known kind. The two
// failures differ: a refused statement gives InvalidOperation, an unknown one LogicError. The last
// argument names each test after m_name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ETResultFactoryKindTest,
    ::testing::Values(
        KindCase{"Query",
            [] {
                return static_cast<AEStatement*>(new AEQuery(
                    AutoPtr<AEQueryOperation>(new FakeTable("k", "s", "t", {{"a"}}))));
            },
            "query"},
        KindCase{"ProcedureCall", [] { return static_cast<AEStatement*>(MakeCall(nullptr)); }, "procedure"},
        KindCase{"DropTable",
            [] { return static_cast<AEStatement*>(new AEDropTable(orvex_wstring("k"), orvex_wstring("s"), orvex_wstring("t"))); },
            "row count"},
        KindCase{"DropIndex",
            [] { return static_cast<AEStatement*>(new AEDropIndex(orvex_wstring("i"), MakeResultSet("k", "s", "t", {{"a"}}))); },
            "row count"},
        KindCase{"CreateIndex",
            [] {
                return static_cast<AEStatement*>(new AECreateIndex(orvex_wstring("i"),
                    {}, orvex_wstring(""), false,
                    MakeResultSet("k", "s", "t", {{"a"}})));
            },
            "row count"},
        KindCase{"InsertDefaults",
            [] { return static_cast<AEStatement*>(new AEInsertDefaults(MakeTable("k", "s", "t", {{"a"}}))); },
            "row count"},
        KindCase{"SearchedDelete",
            [] { return static_cast<AEStatement*>(new AESearchedDelete(MakeTable("k", "s", "t", {{"a"}}), MakeCond("c"))); },
            "row count"},
        KindCase{"OtherRowCount", [] { return static_cast<AEStatement*>(new FakeRowCountStatement()); }, "row count"},
        Refused<AEAlterTable>("AlterTable"), Refused<AECreateView>("CreateView"), Refused<AEDropView>("DropView"),
        Refused<AEGrant>("Grant"), Refused<AERevoke>("Revoke"), Refused<AESetCatalog>("SetCatalog"),
        Refused<AESetSchema>("SetSchema"),
        KindCase{"NoKnownKind", [] { return static_cast<AEStatement*>(new FakeOtherStatement()); }, "LogicError"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.m_name); });

} // namespace
