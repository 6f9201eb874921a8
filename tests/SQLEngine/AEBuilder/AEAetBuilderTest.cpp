/*
 * Checks how parsed statements are routed to their builders and who owns what a builder returns.
 * The dispatch cases go from SQL text through Prepare, while the root checks call
 * AEAetBuilder::Build directly with hand-made parse nodes. The ownership tests run a small builder
 * template with a sole-owner pointer and then with a shared one, and compare the count of live
 * nodes before and after to show that nothing is leaked or freed early.
 */
#include "FakeDataEngine.h"

#include "../AETree/AETestNodes.h"

#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::orvex_wstring;

namespace {

struct DispatchCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_expected;
};

class AEStatementDispatchTest : public ::testing::TestWithParam<DispatchCase>
{
protected:
    FakeEngineObjects m_objects;
};

// Every refusal comes before any table is opened.
TEST_P(AEStatementDispatchTest, RefusesTheKindsItDoesNotBuild)
{
    // Table t exists, so a refusal of a statement that names it cannot come from a missing table.
    m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}});
    EXPECT_EQ(GetParam().m_expected, EngineError([&] { m_objects.Prepare(GetParam().m_sql); }));
    EXPECT_EQ(0, m_objects.m_engine.m_openTableCalls);
}

INSTANTIATE_TEST_SUITE_P(Statements, AEStatementDispatchTest,
    ::testing::Values(DispatchCase{"Grant", "GRANT SELECT ON t TO u", "InvalidOperation"},
        DispatchCase{"Revoke", "REVOKE SELECT ON t FROM u CASCADE", "InvalidOperation"},
        DispatchCase{"AlterTable", "ALTER TABLE t ADD COLUMN b INTEGER", "InvalidOperation"},
        DispatchCase{"CreateView", "CREATE VIEW v AS SELECT a FROM t", "InvalidOperation"},
        DispatchCase{"DropView", "DROP VIEW v RESTRICT", "InvalidOperation"},
        // The schema statements reach their builder, which refuses what the connection does not
        // report as supported (none by default); a call finds no procedure in the default engine.
        DispatchCase{"CreateTable", "CREATE TABLE u (a INTEGER)", "CreateTableNotSupported"},
        DispatchCase{"DropTable", "DROP TABLE t", "DropTableNotSupported"},
        DispatchCase{"CreateIndex", "CREATE INDEX i ON t (a)", "CreateIndexNotSupported"},
        DispatchCase{"DropIndex", "DROP INDEX i ON t", "DropIndexNotSupported"},
        DispatchCase{"ProcedureCall", "{call p(1)}", "StoredProcedureNotFound|p"},
        DispatchCase{"SetSchema", "SET SCHEMA 's'", "InvalidParseTree"},
        DispatchCase{"SetCatalog", "SET CATALOG 'c'", "InvalidParseTree"}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.m_name); });

TEST(AEAetBuilderTest, RefusesANullEngineBeforeANullRootAndARootThatIsNoStatement)
{
    FakeEngineObjects objects;
    // Build is called here without Prepare, so the test installs the context itself.
    objects.m_engine.InstallNewContext();
    PSNullParseNode nullNode;
    PSIdentifierParseNode identifier(orvex_wstring("t"));
    PSNonTerminalParseNode tableValues(PS_NT_TABLE_VALUE_LIST);
    struct Case
    {
        const char* m_name;
        PSParseNode* m_root;
        DSIExtSqlDataEngine* m_engine;
        const char* m_expected;
    };
    // A null engine or a null root is an invalid argument. A root that is present but is no
    // statement, even a nonterminal such as a bare VALUES list, is an invalid parse tree.
    const std::vector<Case> cases = {
        {"both null", nullptr, nullptr, "InvalidArgument"},
        {"null engine", &tableValues, nullptr, "InvalidArgument"},
        {"null root", nullptr, &objects.m_engine, "InvalidArgument"},
        {"null node as root", &nullNode, &objects.m_engine, "InvalidParseTree"},
        {"identifier as root", &identifier, &objects.m_engine, "InvalidParseTree"},
        {"VALUES alone", &tableValues, &objects.m_engine, "InvalidParseTree"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_expected, EngineError([&] { AEAetBuilder::Build(c.m_root, c.m_engine); })) << c.m_name;
    }
}

// A builder over any node kind: it makes a new named node for every identifier it visits.
template <typename T, typename Ptr>
class LeafBuilder : public AEBuilderBaseT<T, Ptr>
{
public:
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override
    {
        // The base class depends on the template parameters, so m_result is found only through
        // this->.
        this->m_result = Ptr(new T(node->ToString().GetAsUTF8()));
    }

    // Looks at the builder's own pointer without taking it, so a test can see what Build left
    // behind.
    T* Held() const { return this->m_result.Get(); }
};

TEST(AEBuilderBaseTest, ASoleOwnerBuilderHandsEveryResultOverAndKeepsNothing)
{
    const int before = AETestNodes::LiveNodes();
    PSIdentifierParseNode first(orvex_wstring("first"));
    PSIdentifierParseNode second(orvex_wstring("second"));
    {
        // The inner scope destroys the builder and both results before the live nodes are counted
        // again.
        LeafBuilder<AETestNodes::Cond, AutoPtr<AETestNodes::Cond>> builder;
        AutoPtr<AETestNodes::Cond> a = builder.Build(&first);
        // The sole owner was moved out to the caller, so the builder is empty and its next Build
        // cannot touch the first result.
        EXPECT_EQ(nullptr, builder.Held());
        AutoPtr<AETestNodes::Cond> b = builder.Build(&second);
        EXPECT_NE(a.Get(), b.Get());
        EXPECT_EQ("first", a->GetLogString().GetAsUTF8());
        EXPECT_EQ("second", b->GetLogString().GetAsUTF8());

        PSNullParseNode unexpected;
        // The template overrides the visit of identifiers only, so a node of another kind ends in
        // the base class's refusal. A null node is refused as an argument instead.
        EXPECT_EQ("InvalidParseTree", EngineError([&] { builder.Build(&unexpected); }));
        EXPECT_EQ("InvalidArgument", EngineError([&] { builder.Build(nullptr); }));
    }
    EXPECT_EQ(before, AETestNodes::LiveNodes());
}

TEST(AEBuilderBaseTest, ASharedBuilderKeepsItsLastResultUntilTheNextBuild)
{
    const int before = AETestNodes::LiveNodes();
    PSIdentifierParseNode first(orvex_wstring("first"));
    // Declared outside the builder's scope so that the first node can outlive the builder.
    SharedPtr<AETestNodes::Leaf> kept;
    {
        LeafBuilder<AETestNodes::Leaf, SharedPtr<AETestNodes::Leaf>> builder;
        kept = builder.Build(&first);
        EXPECT_EQ(kept.Get(), builder.Held());
        // The second Build replaces the builder's reference, but the first node lives on through
        // kept. Two nodes exist until the scope ends, then one.
        SharedPtr<AETestNodes::Leaf> next = builder.Build(&first);
        EXPECT_NE(kept.Get(), next.Get());
        EXPECT_EQ(next.Get(), builder.Held());
    }
    // The builder's reference is gone with it; the returned one alone keeps the node.
    EXPECT_EQ(before + 1, AETestNodes::LiveNodes());
    EXPECT_EQ("first", kept->GetLogString().GetAsUTF8());
    // Dropping the last reference must bring the count back to where it started.
    kept.Reset();
    EXPECT_EQ(before, AETestNodes::LiveNodes());
}

} // namespace
