/*
 * Tests the behaviour relations share, using the fake table and filter nodes: result set columns
 * that can be repointed, column lookup by name, refused casts, the list of referenced columns,
 * cloning, and calls passed down a tree. The reference list is central: an AEColumn registers
 * itself with its relation when constructed, and the relation then holds a share of it. Tests
 * therefore create columns with a bare new and check reference counts to see who still holds one.
 * The parameterized suites keep their inputs and expected results in one table each.
 */
#include "AERelationalTestNodes.h"

#include "DSI/DSIResultSetColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace AETestNodes;

namespace {

// Without an argument the table gets three nullable INTEGER columns at indexes 0 to 2.
AutoPtr<FakeTable> MakeTable(const std::vector<ColumnDef>& columns = {{"id"}, {"name"}, {"price"}})
{
    return AutoPtr<FakeTable>(new FakeTable("k", "s", "t", columns));
}

std::vector<std::string> NamesOf(Orvex::DSI::IColumns& columns)
{
    std::vector<std::string> names;
    for (std::uint16_t i = 0; i < columns.GetColumnCount(); ++i)
    {
        names.push_back(NameOf(columns.GetColumn(i)));
    }
    return names;
}

TEST(AEQueryOperationTest, HoldersFollowTheOperationsColumnsWhenRepointed)
{
    AutoPtr<FakeTable> table = MakeTable();
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> all(table->CreateResultSetColumns());
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> picked(table->CreateResultSetColumns({2, 0, 2}));
    // An explicit empty vector selects no columns, unlike the call without an argument, which
    // takes all three.
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> none(table->CreateResultSetColumns(std::vector<std::uint16_t>{}));
    EXPECT_EQ((std::vector<std::string>{"id", "name", "price"}), NamesOf(*all));
    EXPECT_EQ((std::vector<std::string>{"price", "id", "price"}), NamesOf(*picked));
    EXPECT_EQ(0, none->GetColumnCount());

    IColumn* holder = all->GetColumn(1);
    // This swaps the table's own column; the next call points the existing holders at it, so the
    // two must run in this order.
    table->ReplaceColumn(1, {"title", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 20});
    table->UpdateResultSetColumns(all.get());
    // The same holder object now describes the new column.
    EXPECT_EQ(holder, all->GetColumn(1));
    EXPECT_EQ("title", NameOf(holder));
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, holder->IsNullable());
    EXPECT_EQ(SQL_VARCHAR, holder->GetMetadata()->GetSqlType());
}

struct FindColumnCase
{
    const char* m_name;
    const char* m_sought;
    bool m_caseSensitive;
    bool m_found;
    // Expected value of the index after the call; on a miss it is the 99 the test put in, since a
    // failed lookup must leave it alone.
    std::uint16_t m_index;
};

class AEFindColumnTest : public ::testing::TestWithParam<FindColumnCase>
{
};

TEST_P(AEFindColumnTest, FindsTheFirstMatchingOutputColumn)
{
    AutoPtr<FakeTable> table = MakeTable({{"id"}, {"Name"}, {"name"}});
    // Lies outside the three columns, so an untouched index cannot be mistaken for a found one.
    std::uint16_t index = 99;
    EXPECT_EQ(GetParam().m_found, table->FindColumn(orvex_wstring(GetParam().m_sought), index, GetParam().m_caseSensitive));
    EXPECT_EQ(GetParam().m_index, index);
}

// With Name at 1 and name at 2, a folded search for NAME matches both and takes 1, while an exact
// search for name passes over 1 and takes 2.
INSTANTIATE_TEST_SUITE_P(Names, AEFindColumnTest,
    ::testing::Values(FindColumnCase{"FoldedCase", "ID", false, true, 0},
        FindColumnCase{"ExactCaseMisses", "ID", true, false, 99},
        FindColumnCase{"FoldedTakesLowerIndex", "NAME", false, true, 1},
        FindColumnCase{"ExactPicksItsOwn", "name", true, true, 2},
        FindColumnCase{"AbsentLeavesIndex", "nosuch", false, false, 99}),
    [](const ::testing::TestParamInfo<FindColumnCase>& info) { return std::string(info.param.m_name); });

struct RelationalRefusalCase
{
    const char* m_name;
    // Takes the base class by reference, so each call goes through the general relation interface.
    std::function<void(AERelationalExpr&)> m_call;
    // The text Thrown gives for the exception: its key, then the refused operation where there is
    // one, then the place that raised it.
    const char* m_expected;
};

class AERelationalRefusalTest : public ::testing::TestWithParam<RelationalRefusalCase>
{
};

TEST_P(AERelationalRefusalTest, NamesOperationAndPlace)
{
    // Detach gives up the FakeTable pointer so that an AutoPtr of the base type can own it.
    // FakeFilter itself overrides none of the calls tried here, so inherited code answers them.
    AutoPtr<AERelationalExpr> filter(new FakeFilter(AutoPtr<AERelationalExpr>(MakeTable().Detach())));
    EXPECT_EQ(GetParam().m_expected, Thrown([&] { GetParam().m_call(*filter); }));
}

// The rows that cast to a const reference pick the const overload of the getter, which has to
// refuse in the same words. The expected place shows which base class refuses: sorts in
// AEQueryOperation, joins, tables and named relations in AERelationalExpr.
INSTANTIATE_TEST_SUITE_P(Casts, AERelationalRefusalTest,
    ::testing::Values(
        RelationalRefusalCase{"Sort", [](AERelationalExpr& r) { r.GetAsSort(); },
            "InvalidOperation GetAsSort AETree/AEQueryOperation"},
        RelationalRefusalCase{"TopNSortConst", [](AERelationalExpr& r) { static_cast<const AERelationalExpr&>(r).GetAsTopNSort(); },
            "InvalidOperation GetAsTopNSort AETree/AEQueryOperation"},
        RelationalRefusalCase{"Join", [](AERelationalExpr& r) { r.GetAsJoin(); },
            "InvalidOperation GetAsJoin AETree/Relational/AERelationalExpr"},
        RelationalRefusalCase{"TableConst", [](AERelationalExpr& r) { static_cast<const AERelationalExpr&>(r).GetAsTable(); },
            "InvalidOperation GetAsTable AETree/Relational/AERelationalExpr"},
        RelationalRefusalCase{"Named", [](AERelationalExpr& r) { r.GetAsNamedRelationalExpr(); },
            "InvalidOperation GetAsNamedRelationalExpr AETree/Relational/AERelationalExpr"},
        RelationalRefusalCase{"Binary", [](AERelationalExpr& r) { r.GetAsBinaryRelationalExpr(); },
            "InvalidOperation GetAsBinaryRelationalExpr AETree/Relational/AERelationalExpr"},
        RelationalRefusalCase{"FindQColumn",
            [](AERelationalExpr& r) {
                AEColumnInfo info;
                r.FindQColumn(AEQColumnName(), false, info);
            },
            "InvalidOperation FindQColumn AETree/Relational/AERelationalExpr"},
        RelationalRefusalCase{"FindColumnEmptyName",
            [](AERelationalExpr& r) {
                std::uint16_t index = 0;
                r.FindColumn(orvex_wstring(""), index, false);
            },
            "InvalidArgument AETree/AEQueryOperation"}),
    [](const ::testing::TestParamInfo<RelationalRefusalCase>& info) { return std::string(info.param.m_name); });

TEST(AERelationalExprTest, ReferencedColumnsKeepTheirSharesUntilRemoved)
{
    AutoPtr<FakeTable> table = MakeTable();
    // No delete is needed, as the table's share from registration owns the column.
    AEColumn* column = new AEColumn(InfoFor(table.Get(), 0));
    // Registered by its constructor: the relation holds its only share.
    ASSERT_EQ(1u, table->GetReferencedColumns().size());
    EXPECT_EQ(1, column->GetRefCount());

    // Adding a column already listed makes a second entry, and one removal drops just one, so the
    // list is back to a single entry.
    table->AddReferencedColumn(column);
    table->RemoveReferencedColumn(column);
    ASSERT_EQ(1u, table->GetReferencedColumns().size());
    EXPECT_EQ(column, table->GetReferencedColumns()[0].Get());

    AutoPtr<FakeTable> other = MakeTable();
    AEColumn* stranger = new AEColumn(InfoFor(other.Get(), 1));
    // This column is registered with the other table; removing one that is not listed changes
    // nothing and does not throw.
    table->RemoveReferencedColumn(stranger);
    EXPECT_EQ(1u, table->GetReferencedColumns().size());

    // A shared holder keeps the column alive past its removal.
    SharedPtr<AEValueExpr> held(column);
    // The count falls from 2 to 1: the table gives up its share and held keeps the column
    // readable.
    table->RemoveReferencedColumn(column);
    EXPECT_TRUE(table->GetReferencedColumns().empty());
    EXPECT_EQ(1, held->GetRefCount());
    EXPECT_EQ("id", NameOf(held.Get()));
}

// Entries are column indexes into the table's own columns 0-3; -1 stands for a column of another table.
struct BulkRemovalCase
{
    const char* m_name;
    // Appended after the four entries the constructors register, so {0, 1} makes the list 0, 1, 2,
    // 3, 0, 1.
    std::vector<int> m_extraEntries;
    // Each naming of a column takes away one entry, so naming it twice removes two.
    std::vector<int> m_removed;
    // What remains, in the original order of the list.
    std::vector<int> m_expected;
};

class AEBulkRemovalTest : public ::testing::TestWithParam<BulkRemovalCase>
{
};

TEST_P(AEBulkRemovalTest, DropsTheFirstEntriesOfEachNamedColumnInOnePass)
{
    AutoPtr<FakeTable> table = MakeTable({{"a"}, {"b"}, {"c"}, {"d"}});
    AutoPtr<FakeTable> other = MakeTable();
    std::vector<AEColumn*> columns;
    for (std::uint16_t i = 0; i < 4; ++i)
    {
        // Construction alone registers the column, so the list starts as 0, 1, 2, 3.
        columns.push_back(new AEColumn(InfoFor(table.Get(), i)));
    }
    AEColumn* stranger = new AEColumn(InfoFor(other.Get(), 0));
    auto columnOf = [&](int index) { return index < 0 ? stranger : columns[static_cast<std::size_t>(index)]; };
    for (int index : GetParam().m_extraEntries)
    {
        table->AddReferencedColumn(columnOf(index));
    }
    // The shares of a column whose entries all go must not outlive the call.
    SharedPtr<AEValueExpr> watched(columns[0]);
    // Raw pointers are enough here, because the list and watched still hold the shares when the
    // call begins.
    std::vector<AEColumn*> removed;
    for (int index : GetParam().m_removed)
    {
        removed.push_back(columnOf(index));
    }

    table->RemoveReferencedColumns(removed);

    // Turns the remaining entries back into indexes; a pointer not among the four columns becomes
    // -1, the same code the case table uses for the stranger.
    std::vector<int> left;
    for (const SharedPtr<AEColumn>& entry : table->GetReferencedColumns())
    {
        auto found = std::find(columns.begin(), columns.end(), entry.Get());
        left.push_back(found == columns.end() ? -1 : static_cast<int>(found - columns.begin()));
    }
    EXPECT_EQ(GetParam().m_expected, left);
    const long entriesOfFirst = std::count(left.begin(), left.end(), 0);
    // One share is watched's own and the rest belong to list entries. After
    // NamedTwiceLosesTwoEntries one entry of column 0 is left, so the count is 2.
    EXPECT_EQ(1 + entriesOfFirst, watched->GetRefCount());
}

// In NamedTwiceLosesTwoEntries the list 0, 1, 2, 3, 0, 2, 0 loses its first two entries of column
// 0, at positions 0 and 4, leaving 1, 2, 3, 2, 0. In ForeignEntryRemovable the earlier of the two
// entries for column 3 goes, and the appended one takes its place at the end.
INSTANTIATE_TEST_SUITE_P(Lists, AEBulkRemovalTest,
    ::testing::Values(
        BulkRemovalCase{"FirstOccurrencesGoOrderKept", {0, 1}, {1, 0}, {2, 3, 0, 1}},
        BulkRemovalCase{"NamedTwiceLosesTwoEntries", {0, 2, 0}, {0, 0}, {1, 2, 3, 2, 0}},
        BulkRemovalCase{"MoreTimesThanListedDropsAll", {}, {2, 2, 2}, {0, 1, 3}},
        BulkRemovalCase{"EveryEntryOfAColumn", {0, 0}, {0, 0, 0}, {1, 2, 3}},
        BulkRemovalCase{"UnknownColumnIgnored", {}, {-1}, {0, 1, 2, 3}},
        BulkRemovalCase{"ForeignEntryRemovable", {-1, 3}, {-1, 3}, {0, 1, 2, 3}},
        BulkRemovalCase{"NothingNamed", {1}, {}, {0, 1, 2, 3, 1}},
        BulkRemovalCase{"WholeList", {}, {3, 2, 1, 0}, {}}),
    [](const ::testing::TestParamInfo<BulkRemovalCase>& info) { return std::string(info.param.m_name); });

TEST(AERelationalExprTest, CopyRemembersItsOriginAndStartsUnbound)
{
    AutoPtr<FakeTable> table = MakeTable();
    // The outer join flag, the materialized relation and the column reference are all set on the
    // original first, so the checks can tell what a copy takes over from what it starts without.
    table->SetIsOuterJoinExpr(true);
    FakeETRelation executed(62, {{"id"}});
    table->SetMaterializedExpr(&executed);
    SharedPtr<AEValueExpr> column = MakeColumnRef(table.Get(), 0);

    AutoPtr<AERelationalExpr> copy(static_cast<AERelationalExpr*>(table->Clone()));
    // The link runs one way: the copy points to its source, and the source gains no origin from
    // being cloned.
    EXPECT_EQ(table.Get(), copy->GetOrigin());
    EXPECT_EQ(nullptr, table->GetOrigin());
    EXPECT_TRUE(copy->IsOuterJoinExpr());
    EXPECT_TRUE(copy->GetReferencedColumns().empty());
    EXPECT_EQ(nullptr, copy->GetMaterializedExpr());
    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ(0u, copy->GetIndexes().GetIndexCount());
}

TEST(AERelationalExprTest, UpdateReferencedColumnsReachesEveryRelationBelow)
{
    AutoPtr<FakeTable> table = MakeTable();
    // Raw pointers are kept before ownership moves into the filters, since the test inspects nodes
    // at each level afterwards.
    FakeTable* tableNode = table.Get();
    AutoPtr<AERelationalExpr> inner(new FakeFilter(AutoPtr<AERelationalExpr>(table.Detach())));
    AERelationalExpr* innerNode = inner.Get();
    FakeFilter outer(std::move(inner));

    SharedPtr<AEValueExpr> onTable = MakeColumnRef(tableNode, 2);
    FakeETRelation executed(62, {{"x"}});
    // Called on the outermost filter, this must pass through the inner one to the table, where the
    // only column reference is registered.
    outer.UpdateReferencedColumns(&executed);
    EXPECT_EQ(&executed, onTable->GetAsColumn()->GetMaterializedRelationalExpr());
    EXPECT_TRUE(innerNode->GetReferencedColumns().empty());

    // Each FakeFilter hands the index on unchanged, so column 2 of the outer filter is column 2 of
    // the table.
    outer.SetDataNeeded(2, true);
    // Using at makes a mark that never arrived throw, where the index operator would quietly
    // insert false.
    EXPECT_TRUE(tableNode->m_needed.at(2));
}

} // namespace
