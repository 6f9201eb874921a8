/*
 * Runs the static checks of AESemantics one by one, from predicate operand types to grouped select
 * lists. The tests build small trees of fake nodes, real value nodes or parse nodes, hand them to
 * a check and compare the error text, mostly through Raised, which turns an exception into one
 * string. Query scopes are represented by the pointers SomeScope gives for a number, and these are
 * compared by identity. Value trees are released by their smart pointers, while the parse trees
 * have to be freed by hand with FreeChildren.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AESemantics;
namespace SE = Orvex::SQLEngine;

namespace {

struct OperandCase
{
    // Printed when the row fails. The rows share one test and this is no gtest name, so spaces are
    // fine.
    const char* m_name;
    short m_left;
    short m_right;
    SE::PSNonTerminalType m_construct;
    const char* m_raised;  // empty: accepted
};

TEST(AESemanticsTest, PredicateOperandTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const auto comparison = static_cast<SE::PSNonTerminalType>(138);
    // LIKE needs character types on both sides, and that rule wins over the binary one: VARBINARY
    // LIKE VARCHAR raises LikePredicateRequiresCharTypes, not CompareBinaryTypesNotSupported. In
    // the other constructs listed here, one binary operand on either side is enough for a refusal.
    const OperandCase cases[] = {
        {"LIKE over an INTEGER", SQL_INTEGER, SQL_VARCHAR, SE::PS_NT_LIKE, "LikePredicateRequiresCharTypes"},
        {"LIKE with a numeric pattern", SQL_WCHAR, SQL_DOUBLE, SE::PS_NT_LIKE, "LikePredicateRequiresCharTypes"},
        {"LIKE over text", SQL_WLONGVARCHAR, SQL_CHAR, SE::PS_NT_LIKE, ""},
        {"LIKE over binary tests the type first", SQL_VARBINARY, SQL_VARCHAR, SE::PS_NT_LIKE,
            "LikePredicateRequiresCharTypes"},
        {"two VARBINARY columns", SQL_VARBINARY, SQL_VARBINARY, comparison, "CompareBinaryTypesNotSupported"},
        {"binary on the right", SQL_VARCHAR, SQL_LONGVARBINARY, comparison, "CompareBinaryTypesNotSupported"},
        {"binary in IN", SQL_BINARY, SQL_INTEGER, SE::PS_NT_IN, "CompareBinaryTypesNotSupported"},
        {"a comparison of numbers", SQL_INTEGER, SQL_DOUBLE, comparison, ""},
    };
    for (const OperandCase& c : cases)
    {
        // Declared inside the loop so that it starts empty for each row; it stays empty when
        // nothing is thrown, which is how an accepted row matches its empty m_raised.
        std::string raised;
        try
        {
            AESemantics::ValidatePredicateOperands(c.m_left, c.m_right, c.m_construct);
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            raised = e.GetMessageKeyOrText().GetAsUTF8();
        }
        EXPECT_EQ(c.m_raised, raised) << c.m_name;
    }
}

// Joins the message key and its parameters with bars, so one comparison covers both. A key with
// the single parameter UNION reads "InvalidNumberColumnsSet|UNION". Only ErrorException is caught;
// an exception of another type leaves this function and fails the test.
template <typename Call>
std::string Raised(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// The scope number matches SomeScope: a column made here with 0 is expected to report
// SomeScope(0).
SharedPtr<AEValueExpr> ColumnIn(FakeTable* table, std::uint16_t column, int scope)
{
    return SharedPtr<AEValueExpr>(new Orvex::SQLEngine::AEColumn(InfoFor(table, column, scope)));
}

TEST(AESemanticsTest, UniqueQueryScopeOfAnExpression)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    FakeTable inner("", "", "t", {{"a"}, {"b"}});
    FakeTable outer("", "", "u", {{"x"}});
    SharedPtr<AEValueExpr> sameScope(
        new SE::AEAdd(&handler, ColumnIn(&inner, 0, 0), ColumnIn(&inner, 1, 0)));
    EXPECT_EQ(SomeScope(0), AESemantics::FindUniqueQueryScope(sameScope.Get(), true));

    SharedPtr<AEValueExpr> twoScopes(new SE::AEAdd(&handler, ColumnIn(&inner, 0, 0), ColumnIn(&outer, 0, 1)));
    // The flag decides what happens when scopes are mixed: false gives null and true raises. With
    // false, a null answer therefore does not tell a mix of scopes from an expression that has
    // none.
    EXPECT_EQ(nullptr, AESemantics::FindUniqueQueryScope(twoScopes.Get(), false));
    EXPECT_EQ("MultiColumnsInAggrFn", Raised([&] { AESemantics::FindUniqueQueryScope(twoScopes.Get(), true); }));

    // A proxy counts with the scope that made it; a constant has none.
    SE::AEProxyColumn proxy(ColumnIn(&inner, 0, 0), SomeScope(1), nullptr, 0);
    // The proxy stands in scope 1 while the column it wraps belongs to scope 0. Getting scope 1
    // back without an error shows that the wrapped column is not counted; with the flag set, two
    // scopes would have raised.
    EXPECT_EQ(SomeScope(1), AESemantics::FindUniqueQueryScope(&proxy, true));
    EXPECT_EQ(nullptr, AESemantics::FindUniqueQueryScope(MakeValue(AE_NT_LITERAL).Get(), true));

    // Scopes end with the build: clones carry none, so a clone walked later meets no freed scope.
    std::unique_ptr<AENode> copy(twoScopes->Clone());
    // The original sum raised with this same flag, so null here means that neither column of the
    // clone kept its scope.
    EXPECT_EQ(nullptr, AESemantics::FindUniqueQueryScope(copy->GetAsValueExpr(), true));
    std::unique_ptr<AENode> proxyCopy(proxy.Clone());
    EXPECT_EQ(nullptr, AESemantics::FindUniqueQueryScope(proxyCopy->GetAsValueExpr(), true));
}

TEST(AESemanticsTest, SetOperationSelectLists)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    FakeTable dates("", "", "d", {{"a", SQL_TYPE_DATE}, {"b", SQL_INTEGER}});
    FakeTable times("", "", "t", {{"a", SQL_TYPE_TIME}, {"b", SQL_INTEGER}});
    FakeTable texts("", "", "s", {{"a", SQL_VARCHAR}, {"b", SQL_DOUBLE}});
    FakeTable three("", "", "x", {{"a"}, {"b"}, {"c"}});
    const orvex_wstring name(L"UNION");
    // Columns are compared by position. The INTEGER pair in second place fits, but DATE against
    // TIME in first place is enough to refuse the lists. The parameters are the operation's name,
    // then the left and the right type.
    EXPECT_EQ("IncompatibleSetColumnTypes|UNION|SQL_TYPE_DATE|SQL_TYPE_TIME",
        Raised([&] { AESemantics::ValidateSetOpSelLists(&dates, &times, name); }));
    // Two columns against three: this error carries the operation's name and no column types.
    EXPECT_EQ("InvalidNumberColumnsSet|UNION", Raised([&] { AESemantics::ValidateSetOpSelLists(&dates, &three, name); }));
    // The types need not be equal, only compatible: DATE goes with VARCHAR and INTEGER with
    // DOUBLE.
    EXPECT_EQ("nothing thrown", Raised([&] { AESemantics::ValidateSetOpSelLists(&dates, &texts, name); }));
}

TEST(AESemanticsTest, LongBinarySubqueriesAndAggregates)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    auto* lob = new FakeValue(AE_NT_COLUMN);
    // Owns the node; the raw pointer stays beside it because the test goes on changing the fake's
    // type.
    SharedPtr<AEValueExpr> lobHeld(lob);
    lob->SetType(SQL_LONGVARBINARY);
    EXPECT_EQ("LOBInOrderByOrGroupBy", Raised([&] { AESemantics::RejectLongVarBinInValExpr(lob); }));
    // Same node, new type: long text passes where long binary was refused, so the check does not
    // catch every long type.
    lob->SetType(SQL_LONGVARCHAR);
    EXPECT_EQ("nothing thrown", Raised([&] { AESemantics::RejectLongVarBinInValExpr(lob); }));

    // A null expression is accepted and counts as holding neither an aggregate nor a subquery.
    EXPECT_FALSE(AESemantics::FindSetFnsAndSubQueries(nullptr));
    EXPECT_FALSE(AESemantics::FindSetFnsAndSubQueries(lob));
    for (AENodeType type : {AE_NT_AGGR_FUNCTION, AE_NT_COUNT_STAR_AGGR_FUNCTION, AE_NT_VALUE_SUB_QUERY})
    {
        // The node looked for sits one level below a plain unary node, so a check of the root
        // alone would miss it.
        SharedPtr<AEValueExpr> below(new FakeUnaryValue(MakeValue(type)));
        EXPECT_TRUE(AESemantics::FindSetFnsAndSubQueries(below.Get())) << type;
    }

    FakeTable one("", "", "t", {{"a"}});
    FakeTable two("", "", "t", {{"a"}, {"b"}});
    // A table is no subquery, and it is refused even with a single column, so the kind of node is
    // judged before the column count. The first 15 characters are exactly "InvalidArgument"; the
    // cut drops the parameters that follow.
    EXPECT_EQ("InvalidArgument", Raised([&] { AESemantics::RejectSQWithMultiExprs(&one); }).substr(0, 15));
    FakeFilter subquery(AutoPtr<SE::AERelationalExpr>(new FakeTable("", "", "t", {{"a"}, {"b"}})));
    EXPECT_EQ("InvalidArgument", Raised([&] { AESemantics::RejectSQWithMultiExprs(&subquery); }).substr(0, 15));
}

// A query block standing as a subquery, of as many columns as its table.
class FakeSubQuery : public FakeFilter
{
public:
    explicit FakeSubQuery(std::vector<ColumnDef> columns)
        : FakeFilter(AutoPtr<SE::AERelationalExpr>(new FakeTable("", "", "t", columns)))
    {
    }
    // This override is the only difference from FakeFilter. It changes the answer for two columns
    // from InvalidArgument, as for the filter in the test above, to MultiExprsInSubQuery.
    AENodeType GetNodeType() const override { return AE_NT_SUB_QUERY; }
};

TEST(AESemanticsTest, SubqueriesMustYieldOneColumn)
{
    FakeSubQuery one({{"a"}});
    FakeSubQuery two({{"a"}, {"b"}});
    EXPECT_EQ("nothing thrown", Raised([&] { AESemantics::RejectSQWithMultiExprs(&one); }));
    EXPECT_EQ("MultiExprsInSubQuery", Raised([&] { AESemantics::RejectSQWithMultiExprs(&two); }));

    // The same rule has to hold when the query block is wrapped as a value: the columns of the
    // block inside are what counts.
    SE::AEValueSubQuery single(AutoPtr<SE::AERelationalExpr>(new FakeSubQuery({{"a"}})), false);
    SE::AEValueSubQuery pair(AutoPtr<SE::AERelationalExpr>(new FakeSubQuery({{"a"}, {"b"}})), false);
    EXPECT_EQ("nothing thrown", Raised([&] { AESemantics::RejectSQWithMultiExprs(&single); }));
    EXPECT_EQ("MultiExprsInSubQuery", Raised([&] { AESemantics::RejectSQWithMultiExprs(&pair); }));
}

// Parse nodes do not own their children: the parser's tree is freed as a whole.
void FreeChildren(SE::PSParseNode* node)
{
    // Works depth first, because a child must still exist while its own children are reached
    // through it. The node passed in is not deleted, and its child pointers dangle afterwards, so
    // it must not be walked again.
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        SE::PSParseNode* child = node->GetChild(i);
        FreeChildren(child);
        delete child;
    }
}

TEST(AESemanticsTest, DynamicParametersInOrderOrGroupLists)
{
    using SE::PSNonTerminalParseNode;
    const auto sortSpec = [](SE::PSParseNode* key) {
        auto* spec = new PSNonTerminalParseNode(SE::PS_NT_SORT_SPECIFICATION);
        spec->AddChild(key);
        return spec;
    };
    const auto plus = [](SE::PSParseNode* left, SE::PSParseNode* right) {
        auto* sum = new PSNonTerminalParseNode(SE::PS_NT_BINARY_PLUS_SIGN);
        sum->AddChild(left);
        sum->AddChild(right);
        return sum;
    };
    PSNonTerminalParseNode clean(SE::PS_NT_SORT_SPECIFICATION_LIST);
    clean.AddChild(sortSpec(new SE::PSIdentifierParseNode(orvex_wstring(L"c"))));
    // A delimited identifier spelled as a question mark is still a name.
    clean.AddChild(sortSpec(new SE::PSIdentifierParseNode(orvex_wstring(L"?"))));
    EXPECT_EQ("nothing thrown", Raised([&] { AESemantics::RejectDynParamsInList(&clean, orvex_wstring(L"ORDER BY")); }));

    PSNonTerminalParseNode withMarker(SE::PS_NT_SORT_SPECIFICATION_LIST);
    withMarker.AddChild(sortSpec(new SE::PSIdentifierParseNode(orvex_wstring(L"a"))));
    // The marker is the right operand of a sum inside the second key, so looking at the first key,
    // or at the top node of each key, would not find it.
    withMarker.AddChild(
        sortSpec(plus(new SE::PSIdentifierParseNode(orvex_wstring(L"c")), new SE::PSParameterParseNode(0, false))));
    // The list name passed in comes back as the error's parameter, so the same check serves ORDER
    // BY here and GROUP BY below.
    EXPECT_EQ("DynParamNotAllowed|ORDER BY",
        Raised([&] { AESemantics::RejectDynParamsInList(&withMarker, orvex_wstring(L"ORDER BY")); }));
    PSNonTerminalParseNode bare(SE::PS_NT_GROUP_BY);
    // Here the marker hangs directly under the list, with no sort specification in between.
    bare.AddChild(new SE::PSParameterParseNode(1, false));
    EXPECT_EQ("DynParamNotAllowed|GROUP BY",
        Raised([&] { AESemantics::RejectDynParamsInList(&bare, orvex_wstring(L"GROUP BY")); }));
    // Frees the nodes made with new above; the three roots are locals and clean up after
    // themselves. The checks before this loop are EXPECT and not ASSERT, since a failed ASSERT
    // would return early and leak the trees.
    for (SE::PSParseNode* list : {static_cast<SE::PSParseNode*>(&clean), static_cast<SE::PSParseNode*>(&withMarker),
             static_cast<SE::PSParseNode*>(&bare)})
    {
        FreeChildren(list);
    }
}

struct GroupingMarkerCase
{
    const char* m_name;
    // A factory and not a finished list: the aggregate takes ownership of the list, so it is built
    // when its row runs.
    std::function<AutoPtr<SE::AEValueList>()> m_grouping;
    const char* m_raised;
};

AutoPtr<SE::AEValueList> GroupingOf(std::vector<SharedPtr<AEValueExpr>> items)
{
    AutoPtr<SE::AEValueList> list(new SE::AEValueList());
    for (SharedPtr<AEValueExpr>& item : items)
    {
        list->AddNode(item);
    }
    return list;
}

TEST(AESemanticsTest, BareMarkersInAGroupingList)
{
    const auto marker = [] { return MakeValue(AE_NT_PARAMETER); };
    const auto column = [] { return MakeValue(AE_NT_COLUMN); };
    // Only a marker that is itself an item of the list is refused; one below another expression
    // passes. RejectDynParamsInList is stricter and finds a marker inside a sum. The first row
    // gives a null list, which stands for a query without GROUP BY and must be accepted.
    const GroupingMarkerCase cases[] = {
        {"no GROUP BY", [] { return AutoPtr<SE::AEValueList>(); }, "nothing thrown"},
        {"columns only", [&] { return GroupingOf({column(), column()}); }, "nothing thrown"},
        {"a marker alone", [&] { return GroupingOf({marker()}); }, "DynParamNotAllowed|GROUP BY"},
        {"a marker after a column", [&] { return GroupingOf({column(), marker()}); }, "DynParamNotAllowed|GROUP BY"},
        {"a marker inside an expression",
            [&] { return GroupingOf({SharedPtr<AEValueExpr>(new FakeUnaryValue(marker()))}); }, "nothing thrown"},
    };
    for (const GroupingMarkerCase& c : cases)
    {
        AutoPtr<SE::AEValueList> aggregates(GroupingOf({MakeValue(AE_NT_AGGR_FUNCTION)}));
        // Built outside Raised, so an error from making the list would not be mistaken for a
        // refusal by the check.
        AutoPtr<SE::AEValueList> grouping = c.m_grouping();
        // The aggregate's own constructor may run the same check: either way the marker is refused.
        EXPECT_EQ(c.m_raised, Raised([&] {
            SE::AEAggregate aggregate(AutoPtr<AERelationalExpr>(new FakeTable("", "", "t", {{"a"}})),
                std::move(grouping), {}, std::move(aggregates), SomeScope(0));
            AESemantics::CanDynParamInferType(&aggregate);
        })) << c.m_name;
    }
}

struct SortKeyCase
{
    const char* m_name;
    std::function<SharedPtr<AEValueExpr>()> m_key;
    const char* m_raised;
};

SharedPtr<AEValueExpr> SortLiteral(SE::PSLiteralType kind, const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new SE::AELiteral(kind, orvex_wstring(text), false, false, true));
}

// The shared pointer takes the node before the setters run, so nothing leaks if one of them
// throws. The name "c" is the one that returns in "InvalidOrderByColumn|c".
SharedPtr<AEValueExpr> SortColumn(bool sortable)
{
    auto* column = new FakeValue(AE_NT_COLUMN, "c");
    SharedPtr<AEValueExpr> held(column);
    column->SetType(SQL_INTEGER);
    column->SetName(orvex_wstring(L"c"));
    column->GetColumnMetadata()->m_sortable = sortable;
    return held;
}

SharedPtr<AEValueExpr> SortMarker()
{
    auto* marker = new FakeValue(AE_NT_PARAMETER, "?");
    SharedPtr<AEValueExpr> held(marker);
    // The marker is given a type, so its refusal as a key cannot be put down to a missing one.
    marker->SetType(SQL_INTEGER);
    return held;
}

TEST(AESemanticsTest, SortKeys)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    const auto add = [&](SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right) {
        return SharedPtr<AEValueExpr>(new SE::AEAdd(&handler, left, right));
    };
    // Only the second entry is unsortable. Positions count from one, so the literal 2 must hit
    // that entry, 1 must pass, and 0 is out of range.
    SE::AEValueList selectList;
    selectList.AddNode(SortColumn(true));
    selectList.AddNode(SortColumn(false));
    selectList.AddNode(SortColumn(true));
    // An unsigned integer literal is taken as a position in the select list, while a character
    // literal is refused as a constant. In a sum the order of the operands matters: a marker on
    // the left is refused, one to the right of a column passes. An unsortable column is refused
    // inside an expression too.
    const std::vector<SortKeyCase> cases{
        {"PositionZero", [] { return SortLiteral(SE::PS_LITERAL_USINT, L"0"); }, "OrderByPositionNumberOutOfRange"},
        {"PositionOne", [] { return SortLiteral(SE::PS_LITERAL_USINT, L"1"); }, "nothing thrown"},
        {"PositionOfUnsortable", [] { return SortLiteral(SE::PS_LITERAL_USINT, L"2"); }, "InvalidOrderByColumn|c"},
        {"PositionPastTheList", [] { return SortLiteral(SE::PS_LITERAL_USINT, L"5"); }, "nothing thrown"},
        {"Marker", [] { return SortMarker(); }, "InvalidOrderByExpression"},
        {"CharacterLiteral", [] { return SortLiteral(SE::PS_LITERAL_CHARSTR, L"x"); }, "ConstantOrderByExpression"},
        {"ColumnPlusMarker", [&] { return add(SortColumn(true), SortMarker()); }, "nothing thrown"},
        {"MarkerPlusColumn", [&] { return add(SortMarker(), SortColumn(true)); }, "InvalidOrderByExpression"},
        {"UnsortableColumn", [&] { return add(SortColumn(false), SortColumn(true)); }, "InvalidOrderByColumn|c"},
    };
    for (const SortKeyCase& c : cases)
    {
        SharedPtr<AEValueExpr> key = c.m_key();
        const std::string raised = Raised([&] { AESemantics::CheckSortKey(&selectList, key.Get()); });
        EXPECT_EQ(c.m_raised, raised) << c.m_name;
    }
}

TEST(AESemanticsTest, ExpressionKindsOfAGroupedSelectList)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    FakeTable t("", "", "t", {{"a"}, {"b"}});
    FakeTable u("", "", "u", {{"x"}});
    const auto add = [&](SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right) {
        return SharedPtr<AEValueExpr>(new SE::AEAdd(&handler, left, right));
    };
    const auto sum = [&] {
        return SharedPtr<AEValueExpr>(new FakeUnaryValue(ColumnIn(&t, 1, 0), AE_NT_AGGR_FUNCTION));
    };
    const auto one = [] {
        return SharedPtr<AEValueExpr>(new SE::AELiteral(SE::PS_LITERAL_USINT, orvex_wstring(L"1"), false, false, true));
    };
    SE::AEColumn* column = nullptr;
    // Kept in its own pointer so that the node outlives the temporary sum and can be compared with
    // the column handed back.
    SharedPtr<AEValueExpr> a = ColumnIn(&t, 0, 0);
    // The result is -1 for an expression with a plain column of the given scope, which is also
    // returned through the last argument, 1 for one with an aggregate, and 0 for one with neither.
    // A column of another scope counts as neither, so x of scope 1 plus a literal gives 0.
    EXPECT_EQ(-1, AESemantics::DetermineExprType(add(a, one()).Get(), SomeScope(0), column));
    EXPECT_EQ(a.Get(), column);
    EXPECT_EQ(1, AESemantics::DetermineExprType(add(sum(), one()).Get(), SomeScope(0), column));
    EXPECT_EQ(0, AESemantics::DetermineExprType(add(ColumnIn(&u, 0, 1), one()).Get(), SomeScope(0), column));
    // The first call had set this pointer, so null shows that a later call cleared it and no stale
    // column is left behind.
    EXPECT_EQ(nullptr, column);

    const std::string mixed =
        Raised([&] { AESemantics::DetermineExprType(add(ColumnIn(&t, 0, 0), sum()).Get(), SomeScope(0), column); });
    // A search from position 0 backwards can match only at the start, so 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(0u, mixed.rfind("NonGroupingColInSelList|", 0)) << mixed;
    EXPECT_EQ("NonGroupingColInSelList|" + SE::AEUtils::GetQColString(a->GetAsColumn()).GetAsUTF8(), mixed);

    // The plain reference was cleared by a later outer reference, or was a proxy: still the user's error.
    const std::string cleared = Raised([&] {
        // The outer reference x stands between the plain column a and the aggregate. The message
        // must still name a, exactly as it did without x.
        AESemantics::DetermineExprType(
            add(add(ColumnIn(&t, 0, 0), ColumnIn(&u, 0, 1)), sum()).Get(), SomeScope(0), column);
    });
    EXPECT_EQ(0u, cleared.rfind("NonGroupingColInSelList|", 0)) << cleared;
    EXPECT_EQ(mixed, cleared);
    SharedPtr<AEValueExpr> grouped(new SE::AEProxyColumn(ColumnIn(&t, 1, 0), SomeScope(0), nullptr, 0));
    // Reset so that a column left by an earlier call cannot supply the name; b has to come from
    // the proxy itself.
    column = nullptr;
    EXPECT_EQ("NonGroupingColInSelList|b",
        Raised([&] { AESemantics::DetermineExprType(add(grouped, sum()).Get(), SomeScope(0), column); }));
}

} // namespace
