/*
 * Checks two kinds of relation: a node over a data-engine table and a table constructor made from
 * one row of values. The table node shares its result set by reference count and hands out column
 * holders that read from whichever set is current, so a set can be swapped without invalidating
 * columns already handed out. Fake result sets raise a flag on destruction, which makes the
 * sharing visible. The row, by contrast, is owned by its node, copied with it and can be taken
 * away.
 */
#include "AETableTestNodes.h"
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AESubQuery;
using Orvex::SQLEngine::AETable;

namespace {

std::string Name(IColumn* column)
{
    orvex_wstring name;
    column->GetName(name);
    return name.GetAsUTF8();
}

// The bars keep empty parts visible: a table t without catalog or schema gives "||t".
std::string Names(AETable& table)
{
    orvex_wstring catalog;
    orvex_wstring schema;
    orvex_wstring name;
    table.GetCatalogName(catalog);
    table.GetSchemaName(schema);
    table.GetTableName(name);
    return catalog.GetAsUTF8() + "|" + schema.GetAsUTF8() + "|" + name.GetAsUTF8();
}

TEST(AETableTest, ColumnsAreHoldersOverTheTablesColumns)
{
    SharedPtr<DSIExtResultSet> data = MakeResultSet("k", "s", "t", {{"a"}, {"b", SQL_VARCHAR}});
    AETable table(data);
    ASSERT_EQ(2, table.GetColumnCount());
    EXPECT_EQ(AE_NT_TABLE, table.GetNodeType());
    EXPECT_EQ(&table, table.GetAsTable());
    // The result set is held by the node but is not a child in the tree.
    EXPECT_EQ(0u, table.GetChildCount());
    EXPECT_EQ(data, table.GetTable());
    EXPECT_EQ("b", Name(table.GetColumn(1)));
    // Holders, not the table's own columns, so a replaced table shows through them.
    EXPECT_NE(data->GetSelectColumns()->GetColumn(1), table.GetBaseColumn(1));
    EXPECT_EQ(SQL_VARCHAR, table.GetBaseColumn(1)->GetMetadata()->GetSqlType());
    // Only the key is compared, and "InvalidColumnNum" is 16 characters long.
    EXPECT_EQ("InvalidColumnNum", Thrown([&] { table.GetBaseColumn(2); }).substr(0, 16));
    EXPECT_EQ(data->GetIndexes(), &table.GetIndexes());

    table.SetDataNeeded(1, true);
    EXPECT_TRUE(data->GetDataNeeded(1));
    EXPECT_FALSE(data->GetDataNeeded(0));
}

TEST(AETableTest, ConstructionFailures)
{
    // The braces matter: with parentheses this would declare a function, and nothing would be
    // constructed or thrown.
    EXPECT_EQ("InvalidArgument AETree/Relational/AETable", Thrown([] { AETable table{SharedPtr<DSIExtResultSet>()}; }));

    bool deleted = false;
    // The last argument leaves the select columns null. That is refused, unlike the empty column
    // list further down, which is a valid table of zero columns.
    auto* undescribed = new FakeResultSet("k", "s", "t", {}, false);
    undescribed->m_deleted = &deleted;
    SharedPtr<DSIExtResultSet> data(undescribed);
    EXPECT_EQ("InvalidAET AETree/Relational/AETable", Thrown([&] { AETable table(data); }));
    // The failed node gave its share back.
    data.Reset();
    EXPECT_TRUE(deleted);

    AETable empty(MakeResultSet("k", "s", "t", {}));
    EXPECT_EQ(0, empty.GetColumnCount());
    // Zero columns match zero columns, so the swap is accepted and the names come from the new
    // set.
    empty.SetTable(MakeResultSet("k", "s", "u", {}));
    EXPECT_EQ("k|s|u", Names(empty));
}

TEST(AETableTest, SetTableRepointsTheSameHolders)
{
    bool oldDeleted = false;
    auto* first = new FakeResultSet("k", "s", "t", {{"a"}, {"b"}});
    first->m_deleted = &oldDeleted;
    // The node receives the only share, so replacing the table below must destroy the first set at
    // once.
    AETable table{SharedPtr<DSIExtResultSet>(first)};
    IColumn* earlier = table.GetBaseColumn(1);

    // Other types with the same count are taken; the column handed out reads the new table.
    SharedPtr<DSIExtResultSet> second = MakeResultSet("k", "s", "pushed", {{"x"}, {"y", SQL_DOUBLE}});
    table.SetTable(second);
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(second, table.GetTable());
    // The holder pointer is unchanged while its content moves from b to y, so code that kept the
    // pointer sees the new table's name and type.
    EXPECT_EQ(earlier, table.GetBaseColumn(1));
    EXPECT_EQ("y", Name(earlier));
    EXPECT_EQ(SQL_DOUBLE, earlier->GetMetadata()->GetSqlType());

    // Refusals change nothing.
    EXPECT_EQ("InvalidArgument AETree/Relational/AETable", Thrown([&] { table.SetTable(SharedPtr<DSIExtResultSet>()); }));
    // Three columns cannot replace two. The checks after this show that the earlier table and its
    // holders survive the refusal.
    EXPECT_EQ("InvalidArgument AETree/Relational/AETable",
        Thrown([&] { table.SetTable(MakeResultSet("k", "s", "wide", {{"a"}, {"b"}, {"c"}})); }));
    EXPECT_EQ(second, table.GetTable());
    EXPECT_EQ("y", Name(earlier));
}

// One naming situation with its expected results: m_names is the text built by Names(), m_log the
// log line. An empty string means that the part is absent.
struct NamingCase
{
    const char* m_label;
    const char* m_catalog;
    const char* m_schema;
    const char* m_correlation;
    const char* m_names;
    const char* m_log;
};

class AETableNamingTest : public ::testing::TestWithParam<NamingCase>
{
};

TEST_P(AETableNamingTest, NamesAndLogLine)
{
    const NamingCase& c = GetParam();
    AutoPtr<AETable> table = MakeTable(c.m_catalog, c.m_schema, "t", {{"a"}}, c.m_correlation);
    EXPECT_EQ(c.m_names, Names(*table));
    EXPECT_EQ(c.m_log, table->GetLogString().GetAsUTF8());
}

// An absent part drops out of the log line together with its dot, so k and t without a schema give
// "k.t". A correlation name hides all three parts: k.s.t under x is shown as x alone. The labels
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AETableNamingTest,
    ::testing::Values(NamingCase{"Full", "k", "s", "", "k|s|t", "AETable: k.s.t"},
        NamingCase{"NoSchema", "k", "", "", "k||t", "AETable: k.t"},
        NamingCase{"NoCatalog", "", "s", "", "|s|t", "AETable: s.t"},
        NamingCase{"Bare", "", "", "", "||t", "AETable: t"},
        NamingCase{"Correlated", "k", "s", "x", "||x", "AETable: x"}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.m_label); });

// Equality compares the names a statement shows (correlation names included); the underlying
// table is the engine table's own, whatever either use is called.
TEST(AETableTest, EqualityAndUnderlyingTableOverNamePairs)
{
    // Both vectors need exactly four entries, since the loop reads positions 0 to 3.
    struct Case
    {
        const char* m_label;
        std::vector<std::string> m_left;  // catalog, schema, table, correlation name
        std::vector<std::string> m_right;
        bool m_equal;
        bool m_sameTable;
    };
    // The two expected answers part ways once a correlation name is present. Table t as x and t as
    // y are unequal but share an underlying table, while t as x and u as x are equal over
    // different tables. In the last row a bare table really named x shows the same names as the
    // alias x, so the two count as equal.
    const std::vector<Case> cases = {
        {"same table", {"k", "s", "t", ""}, {"k", "s", "t", ""}, true, true},
        {"other table", {"k", "s", "t", ""}, {"k", "s", "u", ""}, false, false},
        {"other schema", {"k", "s", "t", ""}, {"k", "r", "t", ""}, false, false},
        {"other catalog", {"k", "s", "t", ""}, {"j", "s", "t", ""}, false, false},
        {"case differs", {"k", "s", "t", ""}, {"k", "s", "T", ""}, false, false},
        {"two correlation names", {"k", "s", "t", "x"}, {"k", "s", "t", "y"}, false, true},
        {"one correlation name", {"k", "s", "t", "x"}, {"k", "s", "t", ""}, false, true},
        {"same correlation name", {"k", "s", "t", "x"}, {"k", "s", "u", "x"}, true, false},
        {"other schema under one alias", {"k", "s", "t", "x"}, {"k", "r", "t", "x"}, true, false},
        {"table named like the alias", {"k", "s", "t", "x"}, {"", "", "x", ""}, true, false},
    };
    for (const Case& c : cases)
    {
        AutoPtr<AETable> left = MakeTable(c.m_left[0], c.m_left[1], c.m_left[2], {{"a"}}, c.m_left[3]);
        AutoPtr<AETable> right = MakeTable(c.m_right[0], c.m_right[1], c.m_right[2], {{"a"}}, c.m_right[3]);
        // The three forms of equality must agree, and IsEquivalent is asked from the right-hand
        // node so that the answer cannot depend on direction.
        EXPECT_EQ(c.m_equal, left->IsEqual(right.Get())) << c.m_label;
        EXPECT_EQ(c.m_equal, right->IsEquivalent(left.Get())) << c.m_label;
        EXPECT_EQ(c.m_equal, left->IsEqualComprehensive(right.Get())) << c.m_label;
        EXPECT_EQ(c.m_sameTable, left->IsSameUnderlyingTable(right.Get())) << c.m_label;
        EXPECT_EQ(c.m_sameTable, right->IsSameUnderlyingTable(left.Get())) << c.m_label;
    }

    // One engine table opened once and used twice.
    SharedPtr<DSIExtResultSet> data = MakeResultSet("k", "s", "t", {{"a"}});
    AETable first(data);
    AETable second(data);
    second.SetCorName(orvex_wstring(L"x"));
    EXPECT_TRUE(first.IsSameUnderlyingTable(&second));

    // A derived table with the same name is another kind of node.
    AESubQuery derived(AutoPtr<AERelationalExpr>(MakeTable("k", "s", "t", {{"a"}})), orvex_wstring(L"t"), false, true);
    // Its names read "||t", just like those of the derived table, so the kind of node alone has to
    // make them unequal.
    AETable plain(MakeResultSet("", "", "t", {{"a"}}));
    EXPECT_FALSE(plain.IsEqual(&derived));
    EXPECT_FALSE(first.IsSameUnderlyingTable(&derived));
    // Null is answered with false, not with an error.
    EXPECT_FALSE(first.IsSameUnderlyingTable(nullptr));
}

TEST(AETableTest, CloneSharesTheTableWithHoldersOfItsOwn)
{
    bool deleted = false;
    auto* data = new FakeResultSet("k", "s", "t", {{"a"}, {"b"}});
    data->m_deleted = &deleted;
    AutoPtr<AETable> table(new AETable(SharedPtr<DSIExtResultSet>(data)));
    table->SetCorName(orvex_wstring(L"x"));
    // There are two layers of names: GetColumn shows the overrides p and q, while GetBaseColumn
    // still shows a and b. The copy has to carry both.
    table->OverrideColumnNames({orvex_wstring(L"p"), orvex_wstring(L"q")}, false);

    AutoPtr<AETable> copy(static_cast<AETable*>(table->Clone()));
    EXPECT_EQ(table->GetTable(), copy->GetTable());
    EXPECT_EQ(table.Get(), copy->GetOrigin());
    EXPECT_EQ("||x", Names(*copy));
    EXPECT_TRUE(copy->IsEqual(table.Get()));
    ASSERT_EQ(2, copy->GetColumnCount());
    // Separate holders keep the nodes independent, so repointing one leaves the other's columns
    // alone.
    EXPECT_NE(table->GetBaseColumn(0), copy->GetBaseColumn(0));
    EXPECT_NE(table->GetColumn(1), copy->GetColumn(1));
    EXPECT_EQ("q", Name(copy->GetColumn(1)));
    EXPECT_EQ("b", Name(copy->GetBaseColumn(1)));

    // The table lives while either node holds it.
    table.Reset();
    EXPECT_FALSE(deleted);
    EXPECT_EQ("b", Name(copy->GetBaseColumn(1)));
    copy.Reset();
    EXPECT_TRUE(deleted);
}

} // namespace

namespace {

using Orvex::SQLEngine::AETableConstructor;
using Orvex::SQLEngine::AEValueList;

// Each text becomes one literal, in the order given, and the caller owns the row.
AutoPtr<AEValueList> MakeRow(std::initializer_list<const char*> texts)
{
    AutoPtr<AEValueList> row(new AEValueList());
    for (const char* text : texts)
    {
        row->AddNode(MakeValue(AE_NT_LITERAL, text));
    }
    return row;
}

TEST(AETableConstructorTest, RowValuesAreTheColumns)
{
    AETableConstructor row(MakeRow({"1", "2", "3"}));
    EXPECT_EQ(AE_NT_TABLE_CONSTRUCTOR, row.GetNodeType());
    EXPECT_FALSE(row.IsNamed());
    EXPECT_EQ(&row, row.GetOperand()->GetParent());
    ASSERT_EQ(3, row.GetColumnCount());
    // Column 2 is the row's third value itself, the same pointer, with no holder in between as
    // there is for a table.
    EXPECT_EQ(row.GetOperand()->GetChild(2)->GetAsValueExpr(), row.GetColumn(2));
    EXPECT_EQ("InvalidArgument AETree/Relational/AETableConstructor", Thrown([&] { row.GetColumn(3); }));
    EXPECT_EQ("AETableConstructor", row.GetLogString().GetAsUTF8());
    // Nothing is read back afterwards; the call just has to be accepted.
    row.SetDataNeeded(0, true);
    EXPECT_NO_THROW(row.Validate());

    // The null row is stopped by the shared unary base, so its header appears in the error.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([] { AETableConstructor empty{AutoPtr<AEValueList>()}; }));
}

TEST(AETableConstructorTest, CloneCopiesTheRow)
{
    AETableConstructor row(MakeRow({"1", "2"}));
    AutoPtr<AETableConstructor> copy(static_cast<AETableConstructor*>(row.Clone()));
    ASSERT_EQ(2, copy->GetColumnCount());
    // Unlike the clone of a table node, which shares its data, this one duplicates the row: the
    // values are equal but live at other addresses.
    EXPECT_NE(row.GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_NE(row.GetColumn(1), copy->GetColumn(1));
    EXPECT_TRUE(copy->GetOperand()->GetChild(1)->IsEqual(row.GetOperand()->GetChild(1)));
}

TEST(AETableConstructorTest, TakenRowIsRefusedNotRead)
{
    AETableConstructor row(MakeRow({"1"}));
    AutoPtr<AEValueList> taken = row.TakeOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AETableConstructor", Thrown([&] { row.GetColumnCount(); }));
    // Position 0 was valid while the row was there, so the error must report the broken tree and
    // not a bad argument.
    EXPECT_EQ("InvalidAET AETree/Relational/AETableConstructor", Thrown([&] { row.GetColumn(0); }));
}

} // namespace
