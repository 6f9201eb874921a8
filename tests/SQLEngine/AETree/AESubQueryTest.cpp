/*
 * Checks the subquery node in two roles: a derived table in a FROM clause, known by its
 * correlation name, and a nameless predicate subquery. In both it wraps a query over three
 * columns, passing column access and data requests down to it, while name lookup stops at the
 * subquery itself.
 */
#include "AERelationalTestNodes.h"

#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include <gtest/gtest.h>

#include <string>

using namespace AETestNodes;
using Orvex::SQLEngine::AEQColumnName;
using Orvex::SQLEngine::AESubQuery;

namespace {

AutoPtr<AERelationalExpr> MakeQuery()
{
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", "t", {{"a"}, {"b"}, {"c"}}));
}

TEST(AESubQueryTest, DerivedTableIsNamedByItsCorrelationNameAndShowsTheQuerysColumns)
{
    // The two flags are correlation first and FROM clause second, as the checks below confirm.
    AESubQuery derived(MakeQuery(), orvex_wstring(L"d"), false, true);
    // Filled beforehand, so an empty result proves that the getter cleared the string.
    orvex_wstring name(L"held");
    derived.GetCatalogName(name);
    EXPECT_TRUE(name.IsEmpty());
    derived.GetSchemaName(name);
    EXPECT_TRUE(name.IsEmpty());
    derived.GetTableName(name);
    EXPECT_EQ("d", name.GetAsUTF8());
    EXPECT_EQ("AESubQuery: d", derived.GetLogString().GetAsUTF8());
    EXPECT_TRUE(derived.IsInFromClause());
    EXPECT_FALSE(derived.IsCorrelated());
    ASSERT_EQ(3, derived.GetColumnCount());
    EXPECT_EQ(derived.GetOperand()->GetColumn(2), derived.GetColumn(2));

    AEColumnInfo info;
    AEQColumnName qualified;
    qualified.m_tableName = orvex_wstring(L"d");
    qualified.m_columnName = orvex_wstring(L"b");
    ASSERT_TRUE(derived.FindQColumn(qualified, false, info));
    EXPECT_EQ(&derived, info.m_relation);
    // Column b is second of a, b, c, hence number 1 counted from zero.
    EXPECT_EQ(1, info.m_columnNum);
    // The inner table's own name is hidden behind the derived table's.
    qualified.m_tableName = orvex_wstring(L"t");
    EXPECT_FALSE(derived.FindQColumn(qualified, false, info));

    // The request reaches the inner table under the same number, and the single map entry shows
    // that no other column was touched.
    derived.SetDataNeeded(1, true);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{1, true}}), static_cast<FakeTable*>(derived.GetOperand())->m_needed);
}

TEST(AESubQueryTest, PredicateSubqueryWithoutNameCopiesAndDetaches)
{
    AESubQuery predicate(MakeQuery(), orvex_wstring(), true, false);
    orvex_wstring name(L"held");
    predicate.GetTableName(name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ("AESubQuery: ", predicate.GetLogString().GetAsUTF8());

    AutoPtr<AESubQuery> copy(static_cast<AESubQuery*>(predicate.Clone()));
    EXPECT_TRUE(copy->IsCorrelated());
    EXPECT_FALSE(copy->IsInFromClause());
    EXPECT_NE(predicate.GetOperand(), copy->GetOperand());
    // The cloned query must point to its new owner, not to the node it was copied from.
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(&predicate));
    EXPECT_EQ(AE_NT_SUB_QUERY, copy->GetNodeType());
    EXPECT_EQ(copy.Get(), copy->GetAsSubQuery());

    // With the query taken away, calls that depend on it report an invalid tree instead of
    // following a null operand.
    AutoPtr<AERelationalExpr> taken = predicate.TakeOperand();
    EXPECT_EQ("InvalidAET AETree/Relational/AESubQuery", Thrown([&] { predicate.GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/Relational/AESubQuery", Thrown([&] { predicate.SetDataNeeded(0, true); }));
    const int before = LiveNodes();
    // The base template refuses the null operand, which is why the error names its header.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([&] { AESubQuery refused(AutoPtr<AERelationalExpr>(), orvex_wstring(L"x"), false, true); }));
    EXPECT_EQ(before, LiveNodes());
}

} // namespace
