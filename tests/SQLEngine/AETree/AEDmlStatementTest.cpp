/*
 * Checks three DML statement nodes, a searched DELETE, a searched UPDATE and an INSERT of
 * defaults, first through one shared parameterized test and then through single tests for their
 * own rules. Each case carries a factory that builds a fresh tree over the fake table t, and the
 * shared test walks its children, clones it and compares the live node count before and after.
 * Ownership passes down the tree through AutoPtr, while value nodes are shared so that a test can
 * still inspect them after the tree has taken them.
 */
#include "AEStatementTestSupport.h"
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Value/AEDefault.h"

#include <gtest/gtest.h>

#include <functional>

using namespace AETestNodes;

namespace {

AutoPtr<AETable> NewTable()
{
    return MakeTable("k", "s", "t", {{"a", SQL_INTEGER}, {"b", SQL_VARCHAR}, {"c", SQL_DOUBLE}});
}

AutoPtr<AEBooleanExpr> Always()
{
    return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
}

SharedPtr<AESetClause> Set(AETable* table, std::uint16_t column, SharedPtr<AEValueExpr> value)
{
    return SharedPtr<AESetClause>(new AESetClause(SharedPtr<AEColumn>(new AEColumn(InfoFor(table, column))), value));
}

// UPDATE t SET <column> = <value>, ... WHERE TRUE.
AutoPtr<AESearchedUpdate> MakeUpdate(std::vector<std::pair<std::uint16_t, SharedPtr<AEValueExpr>>> clauses)
{
    // The table has to stay in this local until the loop ends, because Set looks up each column
    // through the raw pointer. Only then is it moved into the statement.
    AutoPtr<AETable> table = NewTable();
    AutoPtr<AESetClauseList> list(new AESetClauseList());
    for (auto& clause : clauses)
    {
        list->AddNode(Set(table.Get(), clause.first, clause.second));
    }
    return AutoPtr<AESearchedUpdate>(new AESearchedUpdate(std::move(table), std::move(list), Always()));
}

struct DmlCase
{
    // Written without the "AE" prefix: the test adds it for the log string and uses the bare name
    // for the visitor and cast answers.
    const char* m_name;
    AENodeType m_type;
    unsigned int m_children;
    // Returns a raw pointer that the caller owns; the test wraps it in an AutoPtr at once.
    std::function<AEStatement*()> m_make;
};

class AEDmlStatementTest : public ::testing::TestWithParam<DmlCase>
{
};

TEST_P(AEDmlStatementTest, HoldsItsChildrenInOrderAndCopiesThem)
{
    const DmlCase& c = GetParam();
    // Taken before the factory runs, and compared after the inner scope has destroyed both the
    // statement and its copy, so a node leaked by either shows up.
    const int before = LiveNodes();
    {
        AutoPtr<AEStatement> node(c.m_make());
        EXPECT_EQ(c.m_type, node->GetNodeType());
        EXPECT_EQ(std::string("AE") + c.m_name, node->GetLogString().GetAsUTF8());
        EXPECT_EQ(c.m_name, VisitedAs(*node));
        EXPECT_EQ(c.m_name, AnsweringCasts(*node));
        ASSERT_EQ(c.m_children, node->GetChildCount());
        EXPECT_EQ(AE_NT_TABLE, node->GetChild(0)->GetNodeType());
        // Valid indexes end at m_children - 1, so m_children is the first one refused. The 15
        // characters kept are exactly "InvalidArgument", which leaves the reported location out of
        // the comparison.
        EXPECT_EQ("InvalidArgument", Thrown([&] { node->GetChild(c.m_children); }).substr(0, 15));

        // Set on the original only, so that the empty collection on the copy shows that Clone
        // leaves materialized parameters behind.
        node->SetMaterializedParameter(1, nullptr);
        AutoPtr<AEStatement> copy(static_cast<AEStatement*>(node->Clone()));
        EXPECT_TRUE(copy->GetMaterializedParameters().empty());
        EXPECT_TRUE(copy->IsEquivalent(node.Get()));
        for (unsigned int i = 0; i < c.m_children; ++i)
        {
            EXPECT_NE(node->GetChild(i), copy->GetChild(i));
            EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
        }
    }
    EXPECT_EQ(before, LiveNodes());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AEDmlStatementTest,
    ::testing::Values(DmlCase{"SearchedDelete", AE_NT_SEARCHED_DELETE, 2,
                          [] { return static_cast<AEStatement*>(new AESearchedDelete(NewTable(), Always())); }},
        DmlCase{"SearchedUpdate", AE_NT_SEARCHED_UPDATE, 3,
            [] { return static_cast<AEStatement*>(MakeUpdate({{0, MakeValue(AE_NT_NULL)}}).Detach()); }},
        DmlCase{"InsertDefaults", AE_NT_INSERT_DEFAULTS, 1,
            [] { return static_cast<AEStatement*>(new AEInsertDefaults(NewTable())); }}),
    [](const ::testing::TestParamInfo<DmlCase>& info) { return std::string(info.param.m_name); });

TEST(AESearchedDeleteTest, TheBuildersAlwaysTrueConditionIsChildOne)
{
    AESearchedDelete node(NewTable(), Always());
    EXPECT_EQ(AE_NT_BOOLEAN_TRUE, node.GetChild(1)->GetNodeType());
    EXPECT_EQ(&node, node.GetChild(1)->GetParent());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEBinaryExprT",
        Thrown([] { AESearchedDelete missing(NewTable(), AutoPtr<AEBooleanExpr>()); }));
}

TEST(AESearchedUpdateTest, DefaultRefersToItsColumnsType)
{
    SharedPtr<AEValueExpr> fallback(new AEDefault());
    // Column 2 is "c", the SQL_DOUBLE one. The assertion compares metadata pointers, so DEFAULT
    // must share the column's own metadata object, not hold an equal one.
    AutoPtr<AESearchedUpdate> update = MakeUpdate({{0, MakeValue(AE_NT_NULL)}, {2, fallback}});
    EXPECT_EQ(update->GetFirstOperand()->GetColumn(2)->GetMetadata(), fallback->GetMetadata());
}

TEST(AESearchedUpdateTest, AColumnSetTwiceFailsValidation)
{
    EXPECT_EQ("nothing thrown",
        SqlErrorOf([] { MakeUpdate({{0, MakeValue(AE_NT_NULL)}, {1, MakeValue(AE_NT_NULL)}})->Validate(); }));
    EXPECT_EQ("DuplicatedUpdateColumnName a",
        SqlErrorOf([] { MakeUpdate({{0, MakeValue(AE_NT_NULL)}, {0, MakeValue(AE_NT_NULL)}})->Validate(); }));
}

} // namespace
