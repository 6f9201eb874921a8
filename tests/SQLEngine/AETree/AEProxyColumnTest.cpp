/*
 * Checks a column node that stands for an expression and, once a relation is set, for one column
 * of that relation. Until then metadata and nullability come from the expression, afterwards from
 * the relation's column; the first test tells them apart by giving the two different types. That
 * test changes the same proxy step by step, so the order of its checks matters.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AEProxyColumn;

namespace {

// Gives the message key or text alone. Exceptions of other types pass through and fail the test.
template <typename Call>
std::string Raised(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    return "nothing thrown";
}

// A made-up address for comparing pointers; it must not be dereferenced.
SE::AEQueryScope* const SCOPE = reinterpret_cast<SE::AEQueryScope*>(0x10);

SharedPtr<AEValueExpr> Sum()
{
    auto* value = new FakeValue(AE_NT_AGGR_FUNCTION, "SUM");
    SharedPtr<AEValueExpr> held(value);
    value->SetType(SQL_DOUBLE);
    value->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NULLABLE;
    return held;
}

TEST(AEProxyColumnTest, AnswersFromTheExpressionUntilARelationIsSet)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SharedPtr<AEValueExpr> sum = Sum();
    AEProxyColumn proxy(sum, SCOPE, nullptr, 1);
    EXPECT_EQ(sum->GetMetadata(), proxy.GetMetadata());
    EXPECT_EQ(Orvex::DSI::DSI_NULLABLE, proxy.IsNullable());
    EXPECT_EQ(sum.Get(), proxy.GetRefVal());
    EXPECT_EQ(SCOPE, proxy.m_queryScope);
    EXPECT_EQ(0u, proxy.GetChildCount());
    EXPECT_EQ("LogicError", Raised([&] { proxy.GetLogString(); }));

    // A copy made now still answers, through the shared expression, and forgets the scope.
    std::unique_ptr<AENode> copy(proxy.Clone());
    AEProxyColumn* copied = copy->GetAsValueExpr()->GetAsProxyColumn();
    EXPECT_EQ(sum->GetMetadata(), copied->GetMetadata());
    EXPECT_EQ(nullptr, copied->m_queryScope);

    // Column 1 is unnamed and SQL_BIGINT, against the expression's SQL_DOUBLE. With no name to
    // show, the log string falls back to the relation and the column number.
    FakeTable aggregation("", "", "agg", {{"k", SQL_INTEGER, Orvex::DSI::DSI_NO_NULLS}, {"", SQL_BIGINT}});
    proxy.m_relation = &aggregation;
    EXPECT_EQ(aggregation.GetColumn(1)->GetMetadata(), proxy.GetMetadata());
    EXPECT_EQ(SQL_BIGINT, proxy.GetMetadata()->GetSqlType());
    EXPECT_EQ(orvex_wstring(L"AEProxyColumn: ") + aggregation.GetLogString() + orvex_wstring(L" - column #1"),
        proxy.GetLogString());
    AEProxyColumn named(sum, SCOPE, &aggregation, 0);
    // Empty catalog, schema and table names are left out.
    EXPECT_EQ("AEProxyColumn: k", named.GetLogString().GetAsUTF8());
    aggregation.GetColumn(0)->GetColumnMetadata()->m_schemaName = orvex_wstring(L"s");
    aggregation.GetColumn(0)->GetColumnMetadata()->m_tableName = orvex_wstring(L"agg");
    EXPECT_EQ("AEProxyColumn: s.agg.k", named.GetLogString().GetAsUTF8());
    orvex_wstring name;
    named.GetName(name);
    EXPECT_EQ(orvex_wstring(L"k"), name);
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, named.IsNullable());

    // Equal when they read the same column of the same relation, whatever they proxy.
    AEProxyColumn other(Sum(), nullptr, &aggregation, 1);
    EXPECT_TRUE(proxy.IsEqual(&other));
    EXPECT_FALSE(proxy.IsEqual(&named));
    // The copy was made before the relation was set and has none, so it compares unequal until it
    // is given the same relation.
    EXPECT_FALSE(proxy.IsEqual(copied));
    copied->m_relation = &aggregation;
    EXPECT_TRUE(proxy.IsEqual(copied));
}

TEST(AEProxyColumnTest, Refusals)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    FakeTable aggregation("", "", "agg", {{"k"}});
    EXPECT_EQ("InvalidArgument", Raised([] { AEProxyColumn(SharedPtr<AEValueExpr>(), SCOPE, nullptr, 0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { AEProxyColumn(Sum(), SCOPE, &aggregation, 1); }));
    // Without a relation the column number cannot be checked at construction, so 65535 is accepted
    // and fails at the lookup in the one-column table.
    AEProxyColumn unset(Sum(), SCOPE, nullptr, 65535);
    unset.m_relation = &aggregation;
    EXPECT_EQ("LogicError", Raised([&] { unset.GetMetadata(); }));
}

} // namespace
