/*
 * Pins down how a relation, played by FakeTable, answers to qualified names, resolves column
 * references and takes on a correlation name with a renamed column list. The tests build a small
 * table, apply SetCorName and then, where columns are renamed, OverrideColumnNames, which is
 * refused unless the correlation name is already there. Lookups afterwards see the new names,
 * while GetBaseColumn still gives the old ones. Errors are turned into text by Thrown or
 * ThrownWithAllParams, so a refusal is compared as a string.
 */
#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/AEQTableName.h"
#include "SQLEngine/AETree/Relational/AERenamedColumn.h"

#include <gtest/gtest.h>

using namespace AETestNodes;

namespace {

// The column is optional because MatchName is given a relation qualifier alone, while FindQColumn
// needs the column as well.
AEQColumnName QName(const char* catalog, const char* schema, const char* table, const char* column = "")
{
    AEQColumnName name;
    name.m_catalogName = orvex_wstring(catalog);
    name.m_schemaName = orvex_wstring(schema);
    name.m_tableName = orvex_wstring(table);
    name.m_columnName = orvex_wstring(column);
    return name;
}

struct MatchNameCase
{
    const char* m_name;
    const char* m_catalog;
    const char* m_schema;
    const char* m_table;
    bool m_caseSensitive;
    bool m_matches;
};

class AEMatchNameTest : public ::testing::TestWithParam<MatchNameCase>
{
};

TEST_P(AEMatchNameTest, QualifierNamesTheRelation)
{
    // The relation stays c.s.t throughout, so only the qualifier and the case flag differ between
    // cases.
    FakeTable table("c", "s", "t", {{"a"}});
    const MatchNameCase& c = GetParam();
    EXPECT_EQ(c.m_matches, table.MatchName(QName(c.m_catalog, c.m_schema, c.m_table), c.m_caseSensitive));
}

// Parts that are left out do not count against a match, even in the middle: catalog c with table t
// matches without a schema. A part that is given has to agree, so x.s.t fails on its catalog
// alone. T matches t only when case is folded.
INSTANTIATE_TEST_SUITE_P(Qualifiers, AEMatchNameTest,
    ::testing::Values(MatchNameCase{"Table", "", "", "t", true, true},
        MatchNameCase{"SchemaTable", "", "s", "t", true, true},
        MatchNameCase{"CatalogSchemaTable", "c", "s", "t", true, true},
        MatchNameCase{"CatalogTable", "c", "", "t", true, true},
        MatchNameCase{"OtherTable", "", "", "x", true, false},
        MatchNameCase{"OtherSchema", "", "x", "t", true, false},
        MatchNameCase{"OtherCatalog", "x", "s", "t", true, false},
        MatchNameCase{"FoldedCase", "C", "S", "T", false, true},
        MatchNameCase{"ExactCase", "", "", "T", true, false}),
    [](const ::testing::TestParamInfo<MatchNameCase>& info) { return std::string(info.param.m_name); });

TEST(AENamedRelationalExprTest, CorrelationNameReplacesTheTableName)
{
    FakeTable table("c", "s", "t", {{"a"}});
    table.SetCorName(orvex_wstring("x"));
    // With a correlation name set, x is the name the relation answers to and t stops matching.
    EXPECT_TRUE(table.MatchName(QName("", "", "x"), true));
    EXPECT_FALSE(table.MatchName(QName("", "", "t"), true));
    // A qualifier without a table name is refused with an exception, not answered with false.
    EXPECT_EQ("InvalidArgument AETree/Relational/AENamedRelationalExpr",
        Thrown([&] { table.MatchName(QName("c", "s", ""), true); }));
}

// Three outcomes are told apart here: true with the info filled in, false when the reference is
// not for this relation or is an unqualified miss, and an exception when the qualifier fits but
// the column does not.
TEST(AENamedRelationalExprTest, FindQColumnResolvesOrRefusesQualifiedReferences)
{
    FakeTable table("c", "s", "t", {{"a"}, {"b"}});
    AEColumnInfo info;
    // B folds to b, the second column, and column numbers start at 0, hence the 1 below.
    ASSERT_TRUE(table.FindQColumn(QName("", "s", "t", "B"), false, info));
    EXPECT_EQ(&table, info.m_relation);
    EXPECT_EQ(1, info.m_columnNum);

    AEColumnInfo untouched;
    EXPECT_FALSE(table.FindQColumn(QName("", "", "", "nosuch"), false, untouched));
    EXPECT_FALSE(table.FindQColumn(QName("", "", "x", "a"), false, untouched));
    // Neither failed lookup may write to the info, so the relation pointer is still null.
    EXPECT_EQ(nullptr, untouched.m_relation);

    // The qualifier names this relation, so a missing column is the user's error.
    EXPECT_EQ("ColumnNotFound", Thrown([&] { table.FindQColumn(QName("", "", "t", "nosuch"), false, info); }));
    try
    {
        table.FindQColumn(QName("c", "", "t", "nosuch"), false, info);
        // Reached only if the call returns normally, which would otherwise let the test pass
        // without checking the message.
        FAIL();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        // Has to be a fatal check, since the next line indexes the first parameter.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        // The parameter is the reference with its parts joined by dots; the missing schema leaves
        // two dots in a row.
        EXPECT_EQ("c..t.nosuch", e.GetMessageParams()[0].GetAsUTF8());
    }
    EXPECT_EQ("InvalidArgument AETree/Relational/AENamedRelationalExpr",
        Thrown([&] { table.FindQColumn(QName("", "", "t", ""), false, info); }));
}

// "key p0 p1 ..." with every parameter, for the user errors.
template <typename Call>
std::string ThrownWithAllParams(Call call)
{
    // Only ErrorException is turned into text; another exception type passes through to the test
    // framework.
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text += " " + param.GetAsUTF8();
        }
        return text;
    }
    // Matches no expected error text, so a call that wrongly succeeds fails the comparison.
    return "nothing thrown";
}

std::vector<orvex_wstring> Names(std::initializer_list<const char*> names)
{
    std::vector<orvex_wstring> result;
    for (const char* name : names)
    {
        result.emplace_back(name);
    }
    return result;
}

TEST(AENamedRelationalExprTest, RenamedColumnsHideTheBaseNames)
{
    // Column 0 gets a type, nullability and size to show that they survive the rename; column 1
    // has no name until the rename gives it one.
    FakeTable table("", "", "t", {{"a", SQL_VARCHAR, Orvex::DSI::DSI_NO_NULLS, 12}, {""}});
    table.SetCorName(orvex_wstring("x"));
    table.OverrideColumnNames(Names({"p", "q"}), false);

    EXPECT_EQ("p", NameOf(table.GetColumn(0)));
    EXPECT_EQ("p", LabelOf(table.GetColumn(0)));
    EXPECT_EQ("p", table.GetColumn(0)->GetColumnMetadata()->m_name.GetAsUTF8());
    EXPECT_EQ("p", table.GetColumn(0)->GetColumnMetadata()->m_label.GetAsUTF8());
    EXPECT_EQ("a", NameOf(table.GetBaseColumn(0)));
    // Everything but the names is the base column's.
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, table.GetColumn(0)->IsNullable());
    EXPECT_EQ(SQL_VARCHAR, table.GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(12u, table.GetColumn(0)->GetColumnSize());
    EXPECT_TRUE(table.GetBaseColumn(1)->IsUnnamed());
    EXPECT_FALSE(table.GetColumn(1)->IsUnnamed());

    // Starts at 7, which is no column of this table, so the 1 seen below must have been written by
    // FindColumn.
    std::uint16_t index = 7;
    EXPECT_FALSE(table.FindColumn(orvex_wstring("a"), index, false));
    EXPECT_TRUE(table.FindColumn(orvex_wstring("Q"), index, false));
    EXPECT_EQ(1, index);
    // Two columns make 2 the first index out of range.
    EXPECT_EQ("InvalidArgument AETree/Relational/AENamedRelationalExpr", Thrown([&] { table.GetColumn(2); }));
}

// The expected text is the message key followed by its parameters, as ThrownWithAllParams joins
// them.
struct RenameRefusalCase
{
    const char* m_name;
    bool m_setCorName;
    std::vector<const char*> m_names;
    bool m_caseSensitive;
    const char* m_expected;
};

class AERenameRefusalTest : public ::testing::TestWithParam<RenameRefusalCase>
{
};

TEST_P(AERenameRefusalTest, RefusedRenameChangesNothing)
{
    const RenameRefusalCase& c = GetParam();
    FakeTable table("", "", "t", {{"a"}, {"b"}});
    if (c.m_setCorName)
    {
        table.SetCorName(orvex_wstring("x"));
    }
    std::vector<orvex_wstring> names;
    for (const char* name : c.m_names)
    {
        names.emplace_back(name);
    }
    std::string thrown = ThrownWithAllParams([&] { table.OverrideColumnNames(names, c.m_caseSensitive); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The cut at the last space then removes the final parameter and keeps the operation and the
    // place.
    if (std::string(c.m_expected).rfind("InvalidOperation", 0) == 0)
    {
        // Drop the line, which moves with the sources.
        thrown = thrown.substr(0, thrown.rfind(' '));
    }
    EXPECT_EQ(c.m_expected, thrown);
    // The old name is still in effect, so a refused list is not applied even in part.
    EXPECT_EQ("a", NameOf(table.GetColumn(0)));
}

// For a wrong count the parameters are the correlation name, the number of columns and the number
// of names: one name for two columns gives "x 2 1". For a repeat they are the correlation name and
// the later spelling, so p, P reports P.
INSTANTIATE_TEST_SUITE_P(Renames, AERenameRefusalTest,
    ::testing::Values(
        RenameRefusalCase{"TooFewNames", true, {"p"}, false, "CorrelationSpecInvalidNumColumns x 2 1"},
        RenameRefusalCase{"TooManyNames", true, {"p", "q", "r"}, true, "CorrelationSpecInvalidNumColumns x 2 3"},
        RenameRefusalCase{"FoldedRepeat", true, {"p", "P"}, false, "CorrelationSpecNonUniqueColumns x P"},
        RenameRefusalCase{"ExactRepeat", true, {"p", "p"}, true, "CorrelationSpecNonUniqueColumns x p"},
        RenameRefusalCase{"NoCorrelationName", false, {"p", "q"}, false,
            "InvalidOperation OverrideColumnNames AETree/Relational/AENamedRelationalExpr"}),
    [](const ::testing::TestParamInfo<RenameRefusalCase>& info) { return std::string(info.param.m_name); });

TEST(AENamedRelationalExprTest, NamesDifferingInCaseAreDistinctWhenCaseSensitive)
{
    FakeTable table("", "", "t", {{"a"}, {"b"}});
    table.SetCorName(orvex_wstring("x"));
    // The same two names are refused as a repeat in the FoldedRepeat case; only the case flag
    // differs.
    table.OverrideColumnNames(Names({"p", "P"}), true);
    EXPECT_EQ("P", NameOf(table.GetColumn(1)));
}

// A per-execution copy must describe "... AS x (p, q)" as p and q, and over its own columns.
TEST(AENamedRelationalExprTest, CloneRenamesItsOwnBaseColumns)
{
    AutoPtr<FakeTable> table(new FakeTable("", "", "t", {{"a"}, {"b"}}));
    table->SetCorName(orvex_wstring("x"));
    table->OverrideColumnNames(Names({"p", "q"}), false);

    AutoPtr<FakeTable> copy(static_cast<FakeTable*>(table->Clone()));
    // The source is destroyed before the copy is read, so a renamed column still tied to the
    // source's columns would be reading freed memory.
    table.Reset();
    EXPECT_EQ("p", NameOf(copy->GetColumn(0)));
    EXPECT_EQ("q", LabelOf(copy->GetColumn(1)));
    EXPECT_EQ("x", copy->GetCorName().GetAsUTF8());
    std::uint16_t index = 0;
    EXPECT_TRUE(copy->FindColumn(orvex_wstring("q"), index, true));
    EXPECT_EQ(1, index);
    // Compares pointers: a renamed column hands out the metadata object of its base column, and
    // here that must be the copy's own base column.
    EXPECT_EQ(copy->GetBaseColumn(0)->GetMetadata(), copy->GetColumn(0)->GetMetadata());
}

} // namespace
