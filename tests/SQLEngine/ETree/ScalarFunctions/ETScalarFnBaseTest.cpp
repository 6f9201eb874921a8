/*
 * Tests what scalar-function nodes share whatever they compute: child access, the Open, Reset,
 * Update and Close lifecycle, the cached argument pointers, constructor checks and ownership of
 * the argument list. ScalarFnArgs supplies expected types and scripted arguments, whose call
 * counters and reference counts show what a node did to them. Probe classes stand in where the
 * cache must be visible, and real functions such as ETConcatFn serve elsewhere. Two parameterized
 * suites repeat a check over several functions, one for arity and one for a NULL first argument.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETConcatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETReplaceFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNullFn.h"
#include "SQLEngine/ThrownError.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Orvex::SQLEngine::ETConcatFn;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETLCaseFn;
using Orvex::SQLEngine::ETNode;
using Orvex::SQLEngine::ETNullFn;
using Orvex::SQLEngine::ETQuaternaryFnT;
using Orvex::SQLEngine::ETScalarFn;
using Orvex::SQLEngine::ETTernaryFnT;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::SQLEngine::ETValueList;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::ScalarFnArgs;
using ScalarFnTestSupport::Text;
using SQLEngineTestSupport::ThrownKey;

namespace {

constexpr auto UTF8 = Orvex::Support::ENC_UTF_8;

// Argument bases of three and four arguments with their cached argument nodes in view.
template <typename Base>
class ProbeFn : public Base
{
public:
    using Base::Base;
    // The two overrides let the probe be instantiated and take no part in the checks; what matters
    // is the behaviour inherited from Base.
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("ProbeFn"); }
    bool RetrieveData(ETDataRequest&) override { return false; }
    // Base depends on the template parameter, so the inherited GetArgExpr is found only when it is
    // named through this->.
    ETValueExpr* Cached(unsigned int k) const { return this->GetArgExpr(k); }
};
using TernaryProbe = ProbeFn<ETTernaryFnT<unsigned char, int, int>>;
using QuaternaryProbe = ProbeFn<ETQuaternaryFnT<unsigned char, int, int, unsigned char>>;

// Remembers the node it was handed, which shows that AcceptVisitor dispatched to VisitScalarFn
// with the node itself. m_visited stays null if another visit method was called.
class ScalarFnVisitor : public Orvex::SQLEngine::ETNodeVisitor
{
public:
    void VisitScalarFn(ETScalarFn* node) override { m_visited = node; }
    ETScalarFn* m_visited = nullptr;
};

// A scripted argument that counts how often it is asked whether it is open.
class OpenProbeExpr : public ETTestSupport::ETScriptedValueExpr
{
public:
    // Counts the question and then answers it as the scripted argument would, so the counter does
    // not alter what the function node sees.
    bool IsOpen() override
    {
        ++m_isOpenCalls;
        return ETScriptedValueExpr::IsOpen();
    }
    int m_isOpenCalls = 0;
};

// An argument that reports its own destruction.
class WatchedExpr : public ETTestSupport::ETScriptedValueExpr
{
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the node; the tests declare
    // it before the list that holds the node.
    explicit WatchedExpr(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedExpr() override { m_destroyed = true; }
    bool& m_destroyed;
};

// One function per number of arguments. The size of m_args doubles as the expected arity, and
// m_make returns a raw pointer that the test takes over at once.
struct ArityCase
{
    const char* m_name;
    std::vector<Arg> m_args;
    std::function<ETScalarFn*(const ScalarFnArgs&)> m_make;
};

class ETArgumentFnArityTest : public ::testing::TestWithParam<ArityCase>
{
};

TEST_P(ETArgumentFnArityTest, ChildrenAreTheArgumentsUpToTheArity)
{
    const ArityCase& c = GetParam();
    ScalarFnArgs args(c.m_args, UTF8);
    std::unique_ptr<ETScalarFn> node(c.m_make(args));
    const unsigned int arity = static_cast<unsigned int>(c.m_args.size());

    EXPECT_EQ(Orvex::SQLEngine::ET_NT_SCALAR_FN, node->GetNodeType());
    ScalarFnVisitor visitor;
    node->AcceptVisitor(&visitor);
    EXPECT_EQ(node.get(), visitor.m_visited);

    ASSERT_EQ(arity, node->GetChildCount());
    for (unsigned int k = 0; k < arity; ++k)
    {
        // The children must be the very nodes of the fixture, in list order, not copies or
        // wrappers.
        EXPECT_EQ(static_cast<ETNode*>(&args.Node(k)), node->GetChild(k)) << k;
    }
    // Valid indexes run from 0 to arity - 1, so arity is the first one refused. For the nullary
    // case that is already GetChild(0).
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { node->GetChild(arity); }));
    EXPECT_EQ("InvalidOperation", ThrownKey([&] { node->GetChild(arity + 7); }));
}

// ETNullFn, ETLCaseFn and ETConcatFn cover zero to two arguments, and the probes cover three and
// four. The last lambda turns m_name into the test's name, so the names must differ.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETArgumentFnArityTest,
    ::testing::Values(
        ArityCase{"Nullary", {}, [](const ScalarFnArgs&) -> ETScalarFn* { return new ETNullFn(); }},
        ArityCase{"Unary", {Text("a")},
            [](const ScalarFnArgs& a) -> ETScalarFn* { return new ETLCaseFn<std::string>(a.Types(), a.List()); }},
        ArityCase{"Binary", {Text("a"), Text("b")},
            [](const ScalarFnArgs& a) -> ETScalarFn* { return new ETConcatFn(a.Types(), a.List()); }},
        ArityCase{"Ternary", {Text("a"), Int("1"), Int("2")},
            [](const ScalarFnArgs& a) -> ETScalarFn* { return new TernaryProbe(a.Types(), a.List()); }},
        ArityCase{"Quaternary", {Text("a"), Int("1"), Int("2"), Text("b")},
            [](const ScalarFnArgs& a) -> ETScalarFn* { return new QuaternaryProbe(a.Types(), a.List()); }}),
    [](const ::testing::TestParamInfo<ArityCase>& info) { return std::string(info.param.m_name); });

TEST(ETScalarFnTest, NullaryFunctionHasNoChildAndIsAlwaysOpen)
{
    ETNullFn node;
    try
    {
        node.GetChild(0);
        FAIL() << "a function without arguments has no child";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
        // An ASSERT, because the next lines index the three parameters and must not run on a
        // shorter vector.
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("GetChild", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("ETree/Value/ETScalarFn", e.GetMessageParams()[1].GetAsUTF8());
        EXPECT_EQ("47", e.GetMessageParams()[2].GetAsUTF8());
    }
    EXPECT_TRUE(node.IsOpen());
    // With no argument that could be closed, Open and Close change nothing: IsOpen() is true
    // before, between and after them.
    node.Open();
    node.Close();
    EXPECT_TRUE(node.IsOpen());
}

TEST(ETScalarFnTest, IsOpenStopsAtTheFirstClosedArgument)
{
    ETTestSupport::EnsureTypeFactories();
    SharedPtr<OpenProbeExpr> first(new OpenProbeExpr());
    SharedPtr<OpenProbeExpr> second(new OpenProbeExpr());
    AutoPtr<ETValueList> list(new ETValueList());
    // The reference count lives in the node, so wrapping the raw pointer again shares ownership
    // with first. The test keeps its own handle to read the counters later.
    list->AddNode(SharedPtr<ETValueExpr>(first.Get()));
    list->AddNode(SharedPtr<ETValueExpr>(second.Get()));
    // Supplies just the two expected types; the function works on the hand-made list, not on the
    // arguments in here.
    ScalarFnArgs types({Text("a"), Text("b")}, UTF8);
    ETConcatFn node(types.Types(), std::move(list));

    EXPECT_FALSE(node.IsOpen());
    // The first argument is closed, which settles the answer, so the second is never asked.
    EXPECT_EQ(1, first->m_isOpenCalls);
    EXPECT_EQ(0, second->m_isOpenCalls);

    node.Open();
    EXPECT_TRUE(node.IsOpen());
    // Now that the first argument is open the question moves on to the second. A count of 1 also
    // shows that node.Open() did not ask it.
    EXPECT_EQ(1, second->m_isOpenCalls);
    // One closed argument is enough to make the whole function count as closed, even the last one.
    second->Close();
    EXPECT_FALSE(node.IsOpen());
}

TEST(ETScalarFnTest, LifecyclePassesToEveryArgumentAndCachesThemWhileOpen)
{
    ScalarFnArgs args({Text("a"), Int("1"), Int("2")}, UTF8);
    TernaryProbe node(args.Types(), args.List());

    // Closing before any Open closes every argument and leaves nothing cached.
    node.Close();
    for (unsigned int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(1, args.Node(k).Calls("Close")) << k;
        EXPECT_EQ(nullptr, node.Cached(k)) << k;
    }

    // Each call must reach each argument exactly once. The counts are checked after all three
    // calls, so a Reset or Update that opened an argument again would show up as a second Open.
    node.Open();
    node.Reset();
    node.Update();
    for (unsigned int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(&args.Node(k), node.Cached(k)) << k;
        EXPECT_EQ(1, args.Node(k).Calls("Open")) << k;
        EXPECT_EQ(1, args.Node(k).Calls("Reset")) << k;
        EXPECT_EQ(1, args.Node(k).Calls("Update")) << k;
    }

    // Close empties the cache, and the Open that follows fills it again from the same list, so a
    // node can be reused.
    node.Close();
    EXPECT_EQ(nullptr, node.Cached(0));
    node.Open();
    EXPECT_EQ(&args.Node(2), node.Cached(2));
}

TEST(ETScalarFnTest, FailingArgumentOpenPropagatesAndKeepsTheCache)
{
    ScalarFnArgs args({Text("a"), Int("1"), Int("2")}, UTF8);
    TernaryProbe node(args.Types(), args.List());
    // Argument 1 fails in the middle of the three, so the failure comes with arguments on both
    // sides of it.
    args.Node(1).FailOn("Open");
    EXPECT_THROW(node.Open(), ETTestSupport::ETScriptedFailure);
    // The cache is as it was before the failed Open: not even argument 0, which did not fail
    // itself, is cached.
    EXPECT_EQ(nullptr, node.Cached(0));
}

TEST(ETScalarFnTest, ConstructionFailingOnTheSecondTypeFreesEverything)
{
    ETTestSupport::EnsureTypeFactories();
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    AutoPtr<ETValueList> list(new ETValueList());
    // The temporary SharedPtr is gone after this statement, which leaves the list as sole owner.
    // The flag therefore turns true as soon as the list lets go.
    list->AddNode(SharedPtr<ETValueExpr>(new WatchedExpr(firstDestroyed)));
    list->AddNode(SharedPtr<ETValueExpr>(new WatchedExpr(secondDestroyed)));
    ScalarFnArgs types({Text("a")}, UTF8);
    // Two entries for two arguments, so the counts match; it is the null second entry that makes
    // construction fail, after the first type was usable.
    std::vector<SqlTypeMetadata*> expected{types.Types()[0], nullptr};

    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(expected, std::move(list)); }));
    // The list was moved into the constructor, so the caller holds nothing even though
    // construction threw. Releasing both arguments is up to the failed node.
    EXPECT_TRUE(list.IsNull());
    EXPECT_TRUE(firstDestroyed);
    EXPECT_TRUE(secondDestroyed);
}

// Fewer expected types than arguments, a missing list or a list of another length are refused
// before anything is read past them.
TEST(ETScalarFnTest, MismatchedTypesOrArgumentsAreRefused)
{
    ScalarFnArgs one({Text("a")}, UTF8);
    ScalarFnArgs two({Text("a"), Text("b")}, UTF8);
    ScalarFnArgs three({Text("a"), Text("b"), Text("c")}, UTF8);
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(one.Types(), two.List()); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(two.Types(), one.List()); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(two.Types(), three.List()); }));
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(two.Types(), AutoPtr<ETValueList>()); }));
    // Surplus types are accepted: three types with two arguments build a node. The argument list,
    // in contrast, must have exactly the function's length, as the refusal of three arguments
    // above shows.
    EXPECT_EQ("nothing thrown", ThrownKey([&] { ETConcatFn node(three.Types(), two.List()); }));
    // The arguments of the refused nodes were released with them.
    EXPECT_EQ(1, one.Node(0).GetRefCount());
    EXPECT_EQ(1, three.Node(2).GetRefCount());
}

// A vector cut short keeps its storage, so the slot past its end still holds a usable type:
// only the size check, not luck in what lies past the end, refuses it.
TEST(ETScalarFnTest, ExpectedTypesAreCountedByTheVectorsSize)
{
    ScalarFnArgs two({Text("a"), Text("b")}, UTF8);
    std::vector<SqlTypeMetadata*> shortened = two.Types();
    shortened.pop_back();
    // pop_back lowers the size to 1 but not the capacity. The check makes sure the case is really
    // the one meant, with storage still present behind the end.
    ASSERT_GE(shortened.capacity(), 2u);
    EXPECT_EQ("InvalidArgument", ThrownKey([&] { ETConcatFn node(shortened, two.List()); }));
}

TEST(ETScalarFnTest, DestroyingAnOpenNodeReleasesItsArguments)
{
    ScalarFnArgs args({Text("a"), Text("b")}, UTF8);
    {
        ETConcatFn node(args.Types(), args.List());
        node.Open();
        // One reference belongs to the fixture and one to the node's list, so opening adds no
        // further one. The block then ends without a Close, which leaves the release to the
        // destructor.
        EXPECT_EQ(2, args.Node(1).GetRefCount());
    }
    EXPECT_EQ(1, args.Node(0).GetRefCount());
    EXPECT_EQ(1, args.Node(1).GetRefCount());
}

// A tree log walks a function's arguments as its children.
TEST(ETScalarFnTest, TreeLogShowsTheFunctionOverItsArguments)
{
    ScalarFnArgs args({Text("a"), Text("b")}, UTF8);
    ETConcatFn node(args.Types(), args.List());
    // Each level is indented by four spaces, and the last line has no line break after it.
    EXPECT_EQ("ETConcatFn\n"
              "    ETScriptedValueExpr\n"
              "    ETScriptedValueExpr",
        Orvex::SQLEngine::ETTreeLog::DumpToString(&node).GetAsUTF8());
    ETNullFn nullary;
    EXPECT_EQ("ETNullFn", Orvex::SQLEngine::ETTreeLog::DumpToString(&nullary).GetAsUTF8());
}

// A NULL first argument still leaves every later argument fetched once, whatever the function.
struct NullFirstCase
{
    const char* m_name;
    std::vector<Arg> m_args;
    std::function<std::unique_ptr<ETScalarFn>(const ScalarFnArgs&)> m_make;
};

class ETScalarFnNullFirstTest : public ::testing::TestWithParam<NullFirstCase>
{
};

TEST_P(ETScalarFnNullFirstTest, EveryArgumentIsFetchedBeforeTheNullTest)
{
    const NullFirstCase& c = GetParam();
    ScalarFnArgs args(c.m_args, UTF8);
    std::unique_ptr<ETScalarFn> node(c.m_make(args));
    node->Open();
    // One VARCHAR result serves every case, even Locate3, because the outcome is NULL each time.
    ScalarFnTestSupport::ResultRequest result(SQL_VARCHAR, UTF8);
    EXPECT_FALSE(node->RetrieveData(result.Get()));
    EXPECT_EQ("NULL", result.Shown());
    for (std::size_t k = 0; k < c.m_args.size(); ++k)
    {
        // Zero would mean that the function stopped at the NULL, and two that it fetched the
        // argument again. The loop includes the NULL argument itself.
        EXPECT_EQ(1, args.Node(k).Calls("RetrieveData")) << k;
    }
}

// Make<Fn> has the signature of NullFirstCase::m_make, so the table can name a function class
// without a lambda of its own.
template <typename Fn>
std::unique_ptr<ETScalarFn> Make(const ScalarFnArgs& args)
{
    return std::unique_ptr<ETScalarFn>(new Fn(args.Types(), args.List()));
}

// The cases run from two to four arguments, with the NULL in first place, where stopping early
// would skip the most fetches.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETScalarFnNullFirstTest,
    ::testing::Values(
        NullFirstCase{"Concat", {ScalarFnTestSupport::Null(), Text("b")}, Make<ETConcatFn>},
        NullFirstCase{"Repeat", {ScalarFnTestSupport::Null(), Int("3")}, Make<Orvex::SQLEngine::ETRepeatFn>},
        NullFirstCase{"Locate3", {ScalarFnTestSupport::Null(), Text("b"), Int("1")},
            Make<Orvex::SQLEngine::ETLocate3Fn<std::string>>},
        NullFirstCase{"Replace", {ScalarFnTestSupport::Null(), Text("b"), Text("c")},
            Make<Orvex::SQLEngine::ETReplaceFn<Orvex::Support::orvex_wstring>>},
        NullFirstCase{"Substring3", {ScalarFnTestSupport::Null(), Int("1"), Int("2")},
            Make<Orvex::SQLEngine::ETSubstring3Fn<std::string>>},
        NullFirstCase{"Insert", {ScalarFnTestSupport::Null(), Int("1"), Int("1"), Text("z")},
            Make<Orvex::SQLEngine::ETInsertFn<Orvex::Support::orvex_wstring>>}),
    [](const ::testing::TestParamInfo<NullFirstCase>& info) { return std::string(info.param.m_name); });

} // namespace
