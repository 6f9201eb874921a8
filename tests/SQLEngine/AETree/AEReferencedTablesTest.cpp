/*
 * Checks which table nodes a statement reports as referenced and which columns it marks as needed
 * in their result sets. JoinQuery builds a projection over a cross join and keeps raw pointers to
 * both tables, so tests can compare nodes by identity and read the marks left in the fake data.
 * GetReferencedTables hands out a reference to a list the statement keeps, which Reset empties.
 */
#include "AEStatementTestNodes.h"
#include "AETableTestNodes.h"

#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AEColumn;
using Orvex::SQLEngine::AECrossJoin;
using Orvex::SQLEngine::AEProject;
using Orvex::SQLEngine::AETable;
using Orvex::SQLEngine::AEValueList;

namespace {

// The cast is unchecked, so the table must have been built over a FakeResultSet.
FakeResultSet* DataOf(AETable* table)
{
    return static_cast<FakeResultSet*>(table->GetTable().Get());
}

// SELECT <columns of t1> FROM t1 CROSS JOIN t2, t1 with three columns and t2 with two.
struct JoinQuery
{
    explicit JoinQuery(const std::vector<std::uint16_t>& t1Columns)
    {
        AutoPtr<AETable> left = MakeTable("k", "s", "t1", {{"a"}, {"b"}, {"c"}});
        AutoPtr<AETable> right = MakeTable("k", "s", "t2", {{"x"}, {"y"}});
        // The raw pointers are taken before both AutoPtrs are moved into the join; the column
        // references below need m_t1 as well.
        m_t1 = left.Get();
        m_t2 = right.Get();
        AutoPtr<AEValueList> list(new AEValueList());
        for (std::uint16_t column : t1Columns)
        {
            list->AddNode(MakeColumnRef(m_t1, column));
        }
        AutoPtr<AERelationalExpr> join(new AECrossJoin(std::move(left), std::move(right)));
        m_statement.Attach(new FakeRootStatement(AutoPtr<AERelationalExpr>(new AEProject(std::move(join), std::move(list)))));
    }

    AECrossJoin* Join() const
    {
        // Walks the fixed shape root, projection, join with unchecked casts; a change to the tree
        // built in the constructor must be repeated here.
        return static_cast<AECrossJoin*>(static_cast<AEProject*>(m_statement->GetOperand())->GetOperand());
    }

    AutoPtr<FakeRootStatement> m_statement;
    // Not owned: the tree under m_statement owns both tables, so these dangle once a table is
    // taken out and freed.
    AETable* m_t1;
    AETable* m_t2;
};

TEST(AEReferencedTablesTest, ListsTablesWithReferencedColumnsAndMarksTheColumns)
{
    JoinQuery query({2, 0, 2});
    const std::vector<AETable*>& tables = query.m_statement->GetReferencedTables();
    // Column 2 is selected twice, yet t1 appears once. t2 takes part in the join but none of its
    // columns is read, so it is left out.
    EXPECT_EQ((std::vector<AETable*>{query.m_t1}), tables);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{0, true}, {2, true}}), DataOf(query.m_t1)->m_needed);
    EXPECT_TRUE(DataOf(query.m_t2)->m_needed.empty());

    // Nothing used: an empty list on every call.
    JoinQuery unused({});
    EXPECT_TRUE(unused.m_statement->GetReferencedTables().empty());
    EXPECT_TRUE(unused.m_statement->GetReferencedTables().empty());
}

TEST(AEReferencedTablesTest, FoundAfreshAfterARewriteReplacesATable)
{
    JoinQuery query({1});
    ASSERT_EQ((std::vector<AETable*>{query.m_t1}), query.m_statement->GetReferencedTables());

    // A pass-down replaces t1 by a new table node over the engine's result and moves the column
    // references onto it; the old node is freed.
    AutoPtr<AERelationalExpr> replaced = query.Join()->TakeLeftOperand();
    AutoPtr<AETable> pushed = MakeTable("k", "s", "pushed", {{"a"}, {"b"}, {"c"}});
    AETable* pushedNode = pushed.Get();
    std::vector<SharedPtr<AEColumn>> references = replaced->GetReferencedColumns();
    // This vector holds shares of its own, so the loop does not walk the old table's list while
    // references move away from it.
    for (const SharedPtr<AEColumn>& column : references)
    {
        column->SetNamedRelationalExpr(pushedNode);
    }
    references.clear();
    query.Join()->SetLeftOperand(std::move(pushed));
    replaced.Reset();

    EXPECT_EQ((std::vector<AETable*>{pushedNode}), query.m_statement->GetReferencedTables());
    EXPECT_EQ((std::map<std::uint16_t, bool>{{1, true}}), DataOf(pushedNode)->m_needed);
}

TEST(AEReferencedTablesTest, ResetEmptiesTheList)
{
    JoinQuery query({0});
    ASSERT_EQ(1u, query.m_statement->GetReferencedTables().size());
    // Bound as a reference, not copied, so that the effect of Reset shows through it.
    const std::vector<AETable*>& kept = query.m_statement->GetReferencedTables();
    query.m_statement->Reset();
    EXPECT_TRUE(kept.empty());
}

} // namespace

namespace {

TEST(AEReferencedTablesTest, NeedOfADerivedTableColumnReachesTheEngineTable)
{
    JoinQuery query({});
    AutoPtr<AERelationalExpr> join(query.Join()->Clone()->GetAsRelationalExpr());
    AECrossJoin* copy = static_cast<AECrossJoin*>(join.Get());
    // Both tables are looked up in the clone before the join is moved into the derived table.
    AETable* t1 = copy->GetLeftOperand()->GetAsTable();
    AETable* t2 = copy->GetRightOperand()->GetAsTable();
    Orvex::SQLEngine::AESubQuery derived(std::move(join), orvex_wstring(L"d"), false, true);
    // Columns 0-2 are t1's, 3-4 t2's.
    derived.SetDataNeeded(4, true);
    derived.SetDataNeeded(1, true);
    // Column 4 less t1's three columns is column 1 of t2, and column 1 is t1's own, so both maps
    // hold key 1.
    EXPECT_EQ((std::map<std::uint16_t, bool>{{1, true}}), DataOf(t1)->m_needed);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{1, true}}), DataOf(t2)->m_needed);
}

} // namespace
