/*
 * Checks that a filter condition can be added to the tables of a parsed statement and that the
 * changed tree reads correctly as SQL-92. The tests parse a statement, build a filter with the
 * tree factory, let the decorator insert it and compare the generated text. Ownership runs through
 * all of them: a filter the decorator accepts is no longer the test's to destroy, while a refused
 * one must be destroyed by the test. The remaining tests cover arguments that must be refused and
 * the shape of a column reference.
 */
#include "Support/ErrorException.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeDecorator.h"
#include "SQLEngine/Parser/PSParseTreeFactory.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "ParserTestConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Orvex::SQLEngine::PSNonTerminalParseNode;
using Orvex::SQLEngine::PSParseTreeDecorator;
using Orvex::SQLEngine::PSParseTreeFactory;
using Orvex::SQLEngine::PSParser;
using Orvex::SQLEngine::PSRootParseNode;
using Orvex::SQLEngine::PSSql92Generator;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;

namespace {

std::string Key(const ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsUTF8();
}

class PSParseTreeDecoratorTest : public testing::Test
{
protected:
    // The statement with the filter "k = 1" (qualified as given) on every
    // table, as SQL-92 text.
    std::string Decorated(const std::string& sql, PSNonTerminalParseNode* filter)
    {
        // The root is declared before the decorator and the generator, which are given its raw
        // pointer, so it is destroyed after both.
        const std::unique_ptr<PSRootParseNode> root(
            PSParser::Parse(&m_context.m_connection, orvex_wstring(sql), false));
        PSParseTreeDecorator decorator(root.get());
        // The filter is not destroyed here once it has been inserted, so every call of Decorated
        // needs a newly built one.
        decorator.InsertFilterOnAllTables(filter);
        PSSql92Generator generator(false, false);
        generator.SetRootNode(root.get());
        return generator.GenerateSqlStatement().GetAsUTF8();
    }

    // The table name is left empty on purpose: the decorator fills it in for each table with that
    // table's name or alias. The schema and the catalog given here show in the result where the
    // statement has none of its own.
    static PSNonTerminalParseNode* KeyFilter(const char* schema = "", const char* catalog = "")
    {
        return PSParseTreeFactory::BuildBinaryComparisonFilter(
            Orvex::SQLEngine::SE_COMP_EQUAL, "1", Orvex::SQLEngine::PS_LITERAL_USINT, "k", "", schema, catalog);
    }

    Orvex::SQLEngine::Test::ParserTestContext m_context;
};

} // namespace

TEST_F(PSParseTreeDecoratorTest, EveryNamedTableGetsItsCopy)
{
    struct Case
    {
        const char* m_sql;
        const char* m_text;
    };
    // Each table's copy is put in front of the condition that is already there. For t, u with c =
    // 3, t comes first and gives (t.k = 1 AND c = 3), then u goes in front of that, so the last
    // table stands first in the text. An alias replaces the whole qualified name, and a statement
    // without tables gets no WHERE.
    const Case cases[] = {
        {"SELECT a FROM t", "SELECT \"a\" FROM \"t\" WHERE \"t\".\"k\" = 1"},
        {"SELECT a FROM t WHERE b = 2", "SELECT \"a\" FROM \"t\" WHERE (\"t\".\"k\" = 1 AND \"b\" = 2)"},
        {"SELECT a FROM t, u",
            "SELECT \"a\" FROM \"t\" CROSS JOIN \"u\" WHERE (\"u\".\"k\" = 1 AND \"t\".\"k\" = 1)"},
        {"SELECT a FROM t, u WHERE c = 3",
            "SELECT \"a\" FROM \"t\" CROSS JOIN \"u\" WHERE (\"u\".\"k\" = 1 AND (\"t\".\"k\" = 1 AND \"c\" = 3))"},
        {"SELECT a FROM c.s.t AS x", "SELECT \"a\" FROM \"c\".\"s\".\"t\" AS \"x\" WHERE \"x\".\"k\" = 1"},
        {"SELECT a FROM c.s.t", "SELECT \"a\" FROM \"c\".\"s\".\"t\" WHERE \"c\".\"s\".\"t\".\"k\" = 1"},
        // The subquery gets no copy from its outer statement; its own table does.
        {"SELECT a FROM (SELECT b FROM u) AS x",
            "SELECT \"a\" FROM (SELECT \"b\" FROM \"u\" WHERE \"u\".\"k\" = 1) AS \"x\""},
        {"SELECT 1", "SELECT 1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Decorated(c.m_sql, KeyFilter()), c.m_text) << c.m_sql;
    }
}

// A qualifier the statement leaves out keeps what the filter had.
TEST_F(PSParseTreeDecoratorTest, MissingQualifiersKeepTheFilters)
{
    // The statement names the catalog c but no schema, so c replaces fc while fs stays. In the
    // next case s replaces fs, and fc stays because the statement has no catalog.
    EXPECT_EQ(Decorated("SELECT a FROM c..t", KeyFilter("fs", "fc")),
        "SELECT \"a\" FROM \"c\"..\"t\" WHERE \"c\".\"fs\".\"t\".\"k\" = 1");
    EXPECT_EQ(Decorated("SELECT a FROM s.t", KeyFilter("fs", "fc")),
        "SELECT \"a\" FROM \"s\".\"t\" WHERE \"fc\".\"s\".\"t\".\"k\" = 1");
}

TEST_F(PSParseTreeDecoratorTest, CompoundAndNullFilters)
{
    // The first argument of BuildIsNullFilter picks IS NULL for true and IS NOT NULL for false.
    // Both sides of the OR must receive the table name, not just the first column found.
    PSNonTerminalParseNode* filter = PSParseTreeFactory::BuildCompoundFilter(
        PSParseTreeFactory::BuildIsNullFilter(true, "d", "", "", ""),
        PSParseTreeFactory::BuildIsNullFilter(false, "e", "", "", "z"),
        Orvex::SQLEngine::PS_NT_OR);
    EXPECT_EQ(Decorated("SELECT a FROM t", filter),
        "SELECT \"a\" FROM \"t\" WHERE (\"t\".\"d\" IS NULL OR \"t\".\"e\" IS NOT NULL)");
}

// A filter holding a query would be decorated again without end: it is
// refused and stays the caller's.
TEST_F(PSParseTreeDecoratorTest, FilterWithASelectIsRefused)
{
    const std::unique_ptr<PSRootParseNode> filterTree(
        PSParser::Parse(&m_context.m_connection, orvex_wstring("SELECT a FROM t WHERE a IN (SELECT b FROM u)"), false));
    // This path to the WHERE condition relies on the tree's shape: the fifth child of the root
    // node is the WHERE part, and its first child is the condition. A change in the grammar's
    // child order has to be followed here.
    PSNonTerminalParseNode* condition =
        filterTree->GetRootNode()->GetChild(4)->GetChild(0)->GetAsNonTerminalParseNode();
    // The condition itself belongs to filterTree. A clone gives the test a filter of its own,
    // which can be destroyed without freeing the same nodes twice.
    PSNonTerminalParseNode* filter = static_cast<PSNonTerminalParseNode*>(condition->Clone());
    const std::unique_ptr<PSRootParseNode> root(
        PSParser::Parse(&m_context.m_connection, orvex_wstring("SELECT a FROM t"), false));
    PSParseTreeDecorator decorator(root.get());
    try
    {
        decorator.InsertFilterOnAllTables(filter);
        ADD_FAILURE() << "the filter was taken";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(Key(e), "InvalidArgument");
    }
    // The refusal left the filter with the test, so it is destroyed here.
    PSParseTreeFactory::DestroyTree(filter);
}

TEST_F(PSParseTreeDecoratorTest, RefusedArguments)
{
    EXPECT_THROW(PSParseTreeDecorator(nullptr), ErrorException);
    const std::unique_ptr<PSRootParseNode> root(
        PSParser::Parse(&m_context.m_connection, orvex_wstring("SELECT a FROM t"), false));
    PSParseTreeDecorator decorator(root.get());
    EXPECT_THROW(decorator.InsertFilterOnAllTables(nullptr), ErrorException);
    try
    {
        // The key is checked as well as the throw: a null filter for one table gives
        // InvalidOperation, whereas the filter with a query above gave InvalidArgument.
        decorator.InsertFilterOnOneTable(nullptr, "", "", "t");
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(Key(e), "InvalidOperation");
    }
    // The cast lets the value 6 through the compiler, so the refusal has to come from the factory
    // at run time.
    EXPECT_THROW(PSParseTreeFactory::BuildBinaryComparisonFilter(
                     static_cast<Orvex::SQLEngine::SEComparisonType>(6), "1", Orvex::SQLEngine::PS_LITERAL_USINT, "k", "", "", ""),
        ErrorException);
    // A table name alone is not enough; the column name must not be empty.
    EXPECT_THROW(PSParseTreeFactory::BuildColumnReference("", "t", "", ""), ErrorException);
    // The deleter frees the filter at the end of the test. That works because the refused calls
    // below must leave their operands with the caller.
    std::unique_ptr<PSNonTerminalParseNode, void (*)(PSNonTerminalParseNode*)> left(
        KeyFilter(), [](PSNonTerminalParseNode* n) { PSParseTreeFactory::DestroyTree(n); });
    EXPECT_THROW(PSParseTreeFactory::BuildCompoundFilter(left.get(), left.get(), Orvex::SQLEngine::PS_NT_NOT),
        ErrorException);
    EXPECT_THROW(PSParseTreeFactory::BuildCompoundFilter(left.get(), nullptr, Orvex::SQLEngine::PS_NT_AND),
        ErrorException);
}

TEST_F(PSParseTreeDecoratorTest, ColumnReferenceWithoutQualifiersHasThreeNullNodes)
{
    std::unique_ptr<PSNonTerminalParseNode, void (*)(PSNonTerminalParseNode*)> reference(
        PSParseTreeFactory::BuildColumnReference("c", "", "", ""),
        [](PSNonTerminalParseNode* n) { PSParseTreeFactory::DestroyTree(n); });
    // This is an ASSERT because the lines below index four children. Qualifiers left empty are
    // kept as null nodes, so the column stays at index 3 however many of them are given.
    ASSERT_EQ(reference->GetChildCount(), 4u);
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(reference->GetChild(i)->GetDataType(), Orvex::SQLEngine::PS_DT_NULL);
    }
    EXPECT_EQ(reference->GetChild(3)->ToString().GetAsUTF8(), "c");
}
