// CREATE and DROP of tables and indexes against the in-memory test engine and table: the
// existence checks with their named errors, what reaches the engine, and no row count.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "InMemoryTestEngine.h"
#include "InMemoryTestTable.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/ETree/Statement/ETDropTableStatement.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::InMemoryTestEngine;
using ETTestSupport::InMemoryTestTable;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SharedPtr;

// All bits set, the largest std::size_t. The statements report it before and after running, which
// keeps "no count" distinct from a count of 0.
const std::size_t NO_COUNT = ~std::size_t(0);

// The members are public because the lambdas in the case tables below are not members of the
// fixture, yet build their statements from its context, table and helpers.
class ETDataDefinitionTest : public ::testing::Test
{
public:
    ETDataDefinitionTest()
    {
        ETTestSupport::EnsureTypeFactories();
        m_context.reset(new DSIExtDataEngineContext(&m_objects.m_statement, &m_engine));
        // "TestCatalog"."TestSchema"."t" with columns a, b, c and the index "ix_a".
        m_table = SharedPtr<InMemoryTestTable>(
            new InMemoryTestTable("t", {{"a", SQL_INTEGER}, {"b", SQL_VARCHAR}, {"c", SQL_VARCHAR}}));
        // The engine and the fixture both hold the table, so a test can still inspect it through
        // m_table after a statement has dropped it.
        m_engine.AddTable(m_table);
        std::vector<DSIExtIndexColumn> columns{Column(0)};
        m_table->CreateIndex(orvex_wstring("ix_a"), columns, orvex_wstring(""), false);
        // Creating "ix_a" has itself been logged. Clearing the log lets the tests compare it with
        // exactly the calls their own statement makes.
        m_table->ClearCallLog();
    }

    // The column number counts from 0, so 0, 1 and 2 are a, b and c.
    DSIExtIndexColumn Column(std::uint16_t column, ColumnSortOrder order = ColumnSortOrder(0))
    {
        return DSIExtIndexColumn(m_table->GetSelectColumns()->GetColumn(column), order);
    }

    // Catalog and schema match those of the fixture's table, so TableDefinition("t") names the
    // existing table and any other name a new one. The definition always has two columns, an
    // INTEGER and a VARCHAR of length 10, whatever the name; release() hands those columns over to
    // the specification.
    SharedPtr<TableSpecification> TableDefinition(const std::string& name)
    {
        Orvex::Support::AutoVector<TableConstraint> constraints;
        return SharedPtr<TableSpecification>(new TableSpecification(orvex_wstring("TestCatalog"),
            orvex_wstring("TestSchema"), orvex_wstring(name), constraints,
            Orvex::DSI::Test::MakeColumns({{SQL_INTEGER, 0}, {SQL_VARCHAR, 10}}).release()));
    }

    // The order of the members matters: the engine is built on the statement, and the context
    // points to both. They are destroyed in reverse, so the context goes before the objects it
    // points to.
    Orvex::DSI::Test::CatalogObjects m_objects;
    InMemoryTestEngine m_engine{&m_objects.m_statement};
    std::unique_ptr<DSIExtDataEngineContext> m_context;
    SharedPtr<InMemoryTestTable> m_table;
};

// The case holds a function and not a finished statement, because the parameter list is built
// before a fixture exists. The caller owns the statement it returns. The expected text is the
// message key, a bar and the name of the object.
struct RefusalCase
{
    const char* m_name;
    std::function<ETRowCountStatement*(ETDataDefinitionTest&)> m_make;
    const char* m_thrown;
    Orvex::Support::DiagState m_state;
};

class ETDataDefinitionRefusalTest : public ETDataDefinitionTest, public ::testing::WithParamInterface<RefusalCase>
{
};


TEST_P(ETDataDefinitionRefusalTest, StatementOnTheWrongObjectRaisesItsNamedErrorAndChangesNothing)
{
    std::unique_ptr<ETRowCountStatement> statement(GetParam().m_make(*this));
    // Both figures are taken after the statement is built and before it runs, so the comparison
    // below covers Execute alone.
    const std::size_t tableLogLength = m_table->CallLog().size();
    const std::uint32_t indexes = m_table->GetIndexes()->GetIndexCount();
    try
    {
        statement->Execute();
        FAIL() << "nothing thrown";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        // The exception is caught by hand because its state key is needed as well as its text.
        // ThrownText reads the text from what a callable throws, so the exception is thrown once
        // more for it.
        EXPECT_EQ(GetParam().m_thrown, ThrownText([&] { throw e; }));
        EXPECT_EQ(GetParam().m_state, e.GetStateKey());
    }
    // Only the existence question reached the engine; the table was not asked to change.
    for (const std::string& call : m_engine.CallLog())
    {
        // Position 0 means that the entry starts with "OpenTable(". An index statement may leave
        // the engine's log empty, and then the loop has nothing to check.
        EXPECT_EQ(0u, call.find("OpenTable(")) << call;
    }
    EXPECT_EQ(tableLogLength, m_table->CallLog().size());
    EXPECT_EQ(indexes, m_table->GetIndexes()->GetIndexCount());
    EXPECT_EQ(NO_COUNT, statement->GetRowCount());
}

INSTANTIATE_TEST_SUITE_P(Statements, ETDataDefinitionRefusalTest,
    ::testing::Values(
        RefusalCase{"CreateExistingTable",
            [](ETDataDefinitionTest& test) -> ETRowCountStatement*
            { return new ETCreateTableStatement(test.m_context.get(), test.TableDefinition("t")); },
            "TableOrViewAlreadyExists|t", Orvex::Support::DIAG_42S01},
        RefusalCase{"DropMissingTable",
            [](ETDataDefinitionTest& test) -> ETRowCountStatement*
            {
                return new ETDropTableStatement(orvex_wstring("TestCatalog"), orvex_wstring("TestSchema"),
                    orvex_wstring("missing"), test.m_context.get());
            },
            "TableOrViewNotFound|missing", Orvex::Support::DIAG_42S02},
        RefusalCase{"CreateIndexOfAnExistingNameInAnotherCase",
            [](ETDataDefinitionTest& test) -> ETRowCountStatement*
            {
                // "IX_A" clashes with "ix_a", so index names are matched without regard to case.
                // The new index is on column b while the old one is on a, so the name alone causes
                // the refusal. The error quotes the name as the statement gave it.
                return new ETCreateIndexStatement(orvex_wstring("IX_A"), {test.Column(1)}, orvex_wstring(""),
                    false, SharedPtr<DSIExtResultSet>(test.m_table.Get()), test.m_context.get());
            },
            "IndexAlreadyExists|IX_A", Orvex::Support::DIAG_42S11},
        RefusalCase{"DropMissingIndex",
            [](ETDataDefinitionTest& test) -> ETRowCountStatement*
            {
                return new ETDropIndexStatement(orvex_wstring("ix_b"),
                    SharedPtr<DSIExtResultSet>(test.m_table.Get()), test.m_context.get());
            },
            "IndexNotFound|ix_b", Orvex::Support::DIAG_42S12}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETDataDefinitionTest, CreateTableHandsTheEngineTheTableDefinition)
{
    ETCreateTableStatement create(m_context.get(), TableDefinition("u"));
    EXPECT_EQ(NO_COUNT, create.GetRowCount());
    create.Execute();
    // The order is the point: the engine is first asked to open the table, and only when it finds
    // none is it told to create one.
    EXPECT_EQ((std::vector<std::string>{"OpenTable(TestCatalog.TestSchema.u)", "CreateTable(TestCatalog.TestSchema.u)"}),
        m_engine.CallLog());
    ASSERT_FALSE(m_engine.FindTable("TestCatalog", "TestSchema", "u").IsNull());
    EXPECT_EQ(2u, m_engine.FindTable("TestCatalog", "TestSchema", "u")->GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(NO_COUNT, create.GetRowCount());
    // Executed again, the table now exists.
    EXPECT_EQ("TableOrViewAlreadyExists|u", ThrownText([&] { create.Execute(); }));
}

TEST_F(ETDataDefinitionTest, DropTablePassesOptionTwo)
{
    ETDropTableStatement drop(orvex_wstring("TestCatalog"), orvex_wstring("TestSchema"), orvex_wstring("t"),
        m_context.get());
    drop.Execute();
    EXPECT_EQ((std::vector<std::string>{"OpenTable(TestCatalog.TestSchema.t)", "DropTable(TestCatalog.TestSchema.t, 2)"}),
        m_engine.CallLog());
    // The engine no longer knows the table, although the fixture's pointer still keeps the object.
    EXPECT_TRUE(m_engine.FindTable("TestCatalog", "TestSchema", "t").IsNull());
    EXPECT_EQ(NO_COUNT, drop.GetRowCount());
    // Existence is checked on each Execute, not when the statement is built, so the same statement
    // now reports its table as missing.
    EXPECT_EQ("TableOrViewNotFound|t", ThrownText([&] { drop.Execute(); }));
}

TEST_F(ETDataDefinitionTest, CreateIndexPassesTheColumnsInTheOrderGiven)
{
    // The columns are given against the table's order, c (2) before b (1), so a statement that
    // sorted them would log [b c]. Only c gets sort order 1, which shows below that the order
    // stays with its column.
    ETCreateIndexStatement create(orvex_wstring("ix_cb"), {Column(2, ColumnSortOrder(1)), Column(1)},
        orvex_wstring("btree"), true, SharedPtr<DSIExtResultSet>(m_table.Get()), m_context.get());
    create.Execute();
    EXPECT_EQ((std::vector<std::string>{"CreateIndex(ix_cb, [c b], btree, 1)"}), m_table->CallLog());
    const IIndexMetadata* index = m_table->GetIndexes()->GetIndexMetadata(orvex_wstring("ix_cb"));
    ASSERT_NE(nullptr, index);
    EXPECT_TRUE(index->IsUnique());
    ASSERT_EQ(2u, index->GetIndexColumns().size());
    EXPECT_EQ(ColumnSortOrder(1), index->GetIndexColumns()[0]->GetSortOrder());
    EXPECT_EQ(NO_COUNT, create.GetRowCount());
    // An index statement works on the table it was given and does not go through the engine.
    EXPECT_TRUE(m_engine.CallLog().empty());
}

TEST_F(ETDataDefinitionTest, DropIndexHandsTheTableItsOwnIndexDescription)
{
    // The spelling differs from "ix_a" on purpose: the drop reaches the table under the index's
    // own name, while the later error repeats the name from the statement.
    ETDropIndexStatement drop(orvex_wstring("IX_a"), SharedPtr<DSIExtResultSet>(m_table.Get()), m_context.get());
    drop.Execute();
    // The table refuses any description not taken from its own list.
    EXPECT_EQ((std::vector<std::string>{"DropIndex(ix_a)"}), m_table->CallLog());
    EXPECT_EQ(0u, m_table->GetIndexes()->GetIndexCount());
    EXPECT_EQ(NO_COUNT, drop.GetRowCount());
    EXPECT_EQ("IndexNotFound|IX_a", ThrownText([&] { drop.Execute(); }));
}

TEST_F(ETDataDefinitionTest, EngineRefusalPassesThrough)
{
    // The test engine refuses to drop a table it does not have; the base engine refuses to create.
    AETestNodes::PropertyEngine plain(&m_objects.m_statement, true);
    // A second context over the other engine; the fixture's own context and engine take no part in
    // this test.
    DSIExtDataEngineContext context(&m_objects.m_statement, &plain);
    ETCreateTableStatement create(&context, TableDefinition("u"));
    // Only the key is compared, which is 16 characters long; whatever follows it in the text is
    // cut off. The engine's error must come out of Execute as it was raised.
    EXPECT_EQ("FuncNotSupported", ThrownText([&] { create.Execute(); }).substr(0, 16));
}

// As in RefusalCase, the node is made by a function because it needs the fixture. The last field
// is the message key and the place in the source tree that the error from GetChild must name.
struct DefinitionNodeCase
{
    const char* m_name;
    std::function<ETNode*(ETDataDefinitionTest&)> m_make;
    ETNodeType m_type;
    const char* m_logString;
    const char* m_childPlace;
};

class ETDataDefinitionNodeCaseTest : public ETDataDefinitionTest,
                                     public ::testing::WithParamInterface<DefinitionNodeCase>
{
};

TEST_P(ETDataDefinitionNodeCaseTest, NodeHasNoChildren)
{
    std::unique_ptr<ETNode> node(GetParam().m_make(*this));
    EXPECT_EQ(GetParam().m_type, node->GetNodeType());
    EXPECT_EQ(GetParam().m_logString, node->GetLogString().GetAsUTF8());
    EXPECT_EQ(0u, node->GetChildCount());
    // With a child count of 0 even index 0 is out of range, so GetChild has to raise an error
    // instead of returning null.
    EXPECT_EQ(GetParam().m_childPlace, ThrownPlace([&] { node->GetChild(0); }));
    // The tree log reaches the node: its line comes first.
    EXPECT_EQ(0u, ETTreeLog::DumpToString(node.get()).GetAsUTF8().find(GetParam().m_logString));
}

// These nodes are built but not executed, so their operands need not name real objects: the index
// "i" does not exist, and the names of catalog and schema may be empty.
INSTANTIATE_TEST_SUITE_P(Nodes, ETDataDefinitionNodeCaseTest,
    ::testing::Values(
        DefinitionNodeCase{"CreateTable",
            [](ETDataDefinitionTest& test) -> ETNode*
            { return new ETCreateTableStatement(test.m_context.get(), test.TableDefinition("u")); },
            ET_NT_CREATE_TABLE_STATEMENT, "ETCreateTableStatement",
            "InvalidArgument|ETree/Statement/ETCreateTableStatement"},
        DefinitionNodeCase{"DropTable",
            [](ETDataDefinitionTest& test) -> ETNode*
            {
                return new ETDropTableStatement(
                    orvex_wstring(""), orvex_wstring(""), orvex_wstring("t"), test.m_context.get());
            },
            ET_NT_DROP_TABLE_STATEMENT, "ETDropTableStatement", "InvalidArgument|ETree/Statement/ETDropTableStatement"},
        DefinitionNodeCase{"CreateIndex",
            [](ETDataDefinitionTest& test) -> ETNode*
            {
                // An empty column list is accepted by the constructor, which matters for reading
                // the refusal test below.
                return new ETCreateIndexStatement(orvex_wstring("i"), {}, orvex_wstring(""), false,
                    SharedPtr<DSIExtResultSet>(test.m_table.Get()), test.m_context.get());
            },
            ET_NT_CREATE_INDEX_STATEMENT, "ETCreateIndexStatement",
            "InvalidArgument|ETree/Statement/ETCreateIndexStatement"},
        DefinitionNodeCase{"DropIndex",
            [](ETDataDefinitionTest& test) -> ETNode*
            {
                return new ETDropIndexStatement(orvex_wstring("i"), SharedPtr<DSIExtResultSet>(test.m_table.Get()),
                    test.m_context.get());
            },
            ET_NT_DROP_INDEX_STATEMENT, "ETDropIndexStatement", "InvalidArgument|ETree/Statement/ETDropIndexStatement"}),
    [](const ::testing::TestParamInfo<DefinitionNodeCase>& info) { return std::string(info.param.m_name); });

// An empty pair of braces stands for a null shared pointer. The key "InvalidArgument" is 15
// characters long, and the rest of the text is cut off before comparing.
TEST_F(ETDataDefinitionTest, ConstructorsRefuseMissingOperands)
{
    EXPECT_EQ("InvalidArgument", ThrownText([&] { ETCreateTableStatement(m_context.get(), {}); }).substr(0, 15));
    // The columns are empty here as well, but the node case above shows that this alone is
    // accepted; the missing table is what the constructor refuses.
    EXPECT_EQ("InvalidArgument",
        ThrownText([&] { ETCreateIndexStatement(orvex_wstring("i"), {}, orvex_wstring(""), false, {}, m_context.get()); })
            .substr(0, 15));
    EXPECT_EQ("InvalidArgument",
        ThrownText([&] { ETDropIndexStatement(orvex_wstring("i"), {}, m_context.get()); }).substr(0, 15));
}

} // namespace
