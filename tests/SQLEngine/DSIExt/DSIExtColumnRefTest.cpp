/*
 * Checks that a value expression resolves to a table and column number when it is a plain column
 * of a base table, and is refused otherwise. The single test takes one reference from its empty
 * state through a successful lookup and two refused ones, then follows the share it holds on the
 * table.
 */
#include "SQLEngine/DSIExt/DSIExtColumnRef.h"

#include "../AETree/AETableTestNodes.h"
#include "../AETree/AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::SQLEngine::DSIExtColumnRef;

namespace {

TEST(DSIExtColumnRefTest, PlainColumnsOfBaseTablesOnly)
{
    DSIExtColumnRef empty;
    EXPECT_EQ(nullptr, empty.m_table.Get());
    EXPECT_EQ(65535, empty.m_columnNumber);
    // The thrown text begins with the message key, and "InvalidArgument" is exactly 15 characters
    // long.
    EXPECT_EQ("InvalidArgument", Thrown([&] { GetColumn(empty); }).substr(0, 15));

    AutoPtr<AETable> table = MakeTable("k", "s", "t", {{"a"}, {"b", SQL_VARCHAR}});
    SharedPtr<DSIExtResultSet> data = table->GetTable();
    SharedPtr<AEValueExpr> column = MakeColumnRef(table.Get(), 1);
    DSIExtColumnRef ref;
    ASSERT_TRUE(GetTableColRef(column.Get(), ref));
    EXPECT_EQ(data, ref.m_table);
    EXPECT_EQ(1, ref.m_columnNumber);
    EXPECT_EQ(data->GetSelectColumns()->GetColumn(1), GetColumn(ref));

    // A literal, or a column of a derived table, names no base column and leaves the reference.
    SharedPtr<AEValueExpr> literal = MakeValue(AE_NT_LITERAL);
    EXPECT_FALSE(GetTableColRef(literal.Get(), ref));
    AutoPtr<AESubQuery> derived(new AESubQuery(AutoPtr<AERelationalExpr>(
        MakeTable("k", "s", "u", {{"c"}}).Detach()), orvex_wstring("d"), false, true));
    SharedPtr<AEValueExpr> derivedColumn = MakeColumnRef(derived.Get(), 0);
    EXPECT_FALSE(GetTableColRef(derivedColumn.Get(), ref));
    EXPECT_EQ(data, ref.m_table);
    EXPECT_EQ(1, ref.m_columnNumber);

    // The reference shares the table.
    const int shared = data->GetRefCount();
    {
        // The copy is confined to this block so that its destructor has returned the share before
        // the count is read again.
        DSIExtColumnRef copy(data, 0);
        EXPECT_EQ(shared + 1, data->GetRefCount());
    }
    EXPECT_EQ(shared, data->GetRefCount());
}

} // namespace
