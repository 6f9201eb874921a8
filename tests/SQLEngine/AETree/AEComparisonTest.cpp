/*
 * Checks how comparisons and quantified comparisons settle the common type of their operands, and
 * how they clone, compare, log and refuse bad input. Small helpers build typed fake values,
 * literals, rows and subqueries, and the constructor under test asks a coercion handler for the
 * type straight away. Incompatible operands therefore raise during construction, and the tests
 * turn that error into text to compare it. Where construction succeeds, they read the result from
 * the node's metadata. Each test calls EnsureTypedDataSingletons before it creates a handler or a
 * node.
 */
#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace AETestNodes;
using Orvex::DSI::DSIColumnMetadata;
namespace SE = Orvex::SQLEngine;
using SE::AEComparison;

namespace {

// Runs the call and flattens an ErrorException into its key and parameters joined by bars, for
// example InvalidArgument|first|second. Another exception type is not caught and fails the test,
// while a call that returns normally gives the fixed text at the end.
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

SharedPtr<AEValueExpr> Column(short sqlType, AENodeType nodeType = AE_NT_COLUMN)
{
    auto* value = new FakeValue(nodeType);
    // The shared pointer takes the value before its type is set, so the object already has an
    // owner if SetType throws.
    SharedPtr<AEValueExpr> held(value);
    value->SetType(sqlType);
    return held;
}

// The text is passed with its SQL quotes, so callers write L"'abc'" and not L"abc".
SharedPtr<AEValueExpr> Text(const wchar_t* text)
{
    return SharedPtr<AEValueExpr>(new SE::AELiteral(SE::PS_LITERAL_CHARSTR, orvex_wstring(text), false, false, true));
}

AutoPtr<AEValueList> Row(std::initializer_list<SharedPtr<AEValueExpr>> values)
{
    AutoPtr<AEValueList> list(new AEValueList());
    for (const SharedPtr<AEValueExpr>& value : values)
    {
        list->AddNode(value);
    }
    return list;
}

// Operands are stored as factories so that every case gets fresh nodes, made only when its turn
// comes in the loop.
struct PairCase
{
    const char* m_name;
    std::function<SharedPtr<AEValueExpr>()> m_left;
    std::function<SharedPtr<AEValueExpr>()> m_right;
    short m_type;           // 0: refused
    const char* m_raised;
};

TEST(AEComparisonTest, ComparisonTypesOfPairs)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    // A character literal gives way to the other operand's type, so DATE against 'abc' compares as
    // DATE even though the text is no date; only the type is settled here. The order of operands
    // does not matter for that, as 'abc' against INTEGER shows. Two binary columns and a binary
    // column against a literal are refused with different errors.
    const PairCase cases[] = {
        {"INTEGER = DOUBLE", [] { return Column(SQL_INTEGER); }, [] { return Column(SQL_DOUBLE); }, SQL_DOUBLE, ""},
        {"DATE = 'abc' takes the column's type", [] { return Column(SQL_TYPE_DATE); },
            [] { return Text(L"'abc'"); }, SQL_TYPE_DATE, ""},
        {"'abc' = INTEGER", [] { return Text(L"'abc'"); }, [] { return Column(SQL_INTEGER); }, SQL_INTEGER, ""},
        {"VARCHAR = WCHAR", [] { return Column(SQL_VARCHAR); }, [] { return Column(SQL_WCHAR); }, SQL_WCHAR, ""},
        {"TIME = DATE", [] { return Column(SQL_TYPE_TIME); }, [] { return Column(SQL_TYPE_DATE); }, SQL_TYPE_DATE,
            ""},
        {"VARBINARY = VARBINARY", [] { return Column(SQL_VARBINARY); }, [] { return Column(SQL_VARBINARY); }, 0,
            "IncompatibleBinaryOperandTypes|SQL_VARBINARY|SQL_VARBINARY|boolean operation"},
        {"VARBINARY = 'ab'", [] { return Column(SQL_VARBINARY); }, [] { return Text(L"'ab'"); }, 0,
            "CompareBinaryTypesNotSupported"},
        {"INTEGER = INTERVAL DAY", [] { return Column(SQL_INTEGER); }, [] { return Column(SQL_INTERVAL_DAY); }, 0,
            "IncompatibleBinaryOperandTypes|SQL_INTEGER|SQL_INTERVAL_DAY|boolean operation"},
    };
    for (const PairCase& c : cases)
    {
        if (0 == c.m_type)
        {
            SharedPtr<AEValueExpr> left = c.m_left();
            EXPECT_EQ(c.m_raised, Raised([&] {
                AEComparison(&handler, SE::SE_COMP_EQUAL, Row({left}), Row({c.m_right()}));
            })) << c.m_name;
            // The test's own reference must be the last one left: the rows that shared this value
            // have to release it when the constructor throws, or the count would stay above 1.
            EXPECT_EQ(1, left->GetRefCount()) << c.m_name;
            continue;
        }
        AEComparison comparison(&handler, SE::SE_COMP_EQUAL, Row({c.m_left()}), Row({c.m_right()}));
        ASSERT_NE(nullptr, comparison.GetMetadata()) << c.m_name;
        EXPECT_EQ(c.m_type, comparison.GetMetadata()->GetSqlType()) << c.m_name;
        ASSERT_NE(nullptr, comparison.GetColumnMetadata()) << c.m_name;
    }
}

TEST(AEComparisonTest, OnlyTheFirstValuesOfRowsDecide)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    SharedPtr<AEValueExpr> left = Column(SQL_SMALLINT);
    left->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    SharedPtr<AEValueExpr> right = Column(SQL_BIGINT);
    right->GetColumnMetadata()->m_nullable = Orvex::DSI::DSI_NO_NULLS;
    // The second values, VARBINARY and GUID, are there to be ignored. SMALLINT and BIGINT in first
    // place give BIGINT, and since neither of them is nullable, the result is not nullable either.
    AEComparison rows(&handler, SE::SE_COMP_LESS_THAN, Row({left, Column(SQL_VARBINARY)}),
        Row({right, Column(SQL_GUID)}));
    EXPECT_EQ(SQL_BIGINT, rows.GetMetadata()->GetSqlType());
    EXPECT_EQ(Orvex::DSI::DSI_NO_NULLS, rows.GetColumnMetadata()->m_nullable);
    EXPECT_TRUE(rows.IsPredicate());
    EXPECT_EQ(orvex_wstring(L"AEComparison: LT"), rows.GetLogString());
}

// A handler whose type answer the test scripts.
class ScriptedHandler : public SE::DSIExtCoercionHandler
{
public:
    SqlTypeMetadata* CoerceComparisonType(
        const SqlTypeMetadata&, const SqlTypeMetadata&, unsigned int, unsigned int) override
    {
        ++m_typeCalls;
        // Null means the handler declines, which sends the comparison back to the engine's own
        // rules. Otherwise a new metadata object of the scripted type is returned.
        return 0 == m_answer ? nullptr : MakeType(m_answer);
    }

    void CoerceOtherColumnMetadata(const DSIColumnMetadata&, const DSIColumnMetadata&, DSIColumnMetadata& result) override
    {
        // The flag is a marker: finding it on a finished comparison proves that this hook ran on
        // the column metadata.
        result.m_caseSensitive = true;
    }

    short m_answer = 0;
    int m_typeCalls = 0;
};

TEST(AEComparisonTest, TheHandlerIsAskedFirst)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    ScriptedHandler handler;
    // With m_answer still 0 the handler is asked once and declines, so INTEGER against DOUBLE ends
    // as DOUBLE by the engine's rules. The hook for the other column metadata is used all the
    // same.
    AEComparison declined(&handler, SE::SE_COMP_EQUAL, Row({Column(SQL_INTEGER)}), Row({Column(SQL_DOUBLE)}));
    EXPECT_EQ(1, handler.m_typeCalls);
    EXPECT_EQ(SQL_DOUBLE, declined.GetMetadata()->GetSqlType());
    EXPECT_TRUE(declined.GetColumnMetadata()->m_caseSensitive);
    // An answer stands even for a pair the engine would refuse.
    handler.m_answer = SQL_VARCHAR;
    AEComparison answered(&handler, SE::SE_COMP_EQUAL, Row({Column(SQL_VARBINARY)}), Row({Column(SQL_VARBINARY)}));
    EXPECT_EQ(SQL_VARCHAR, answered.GetMetadata()->GetSqlType());
}

TEST(AEComparisonTest, EquivalenceRespectsTheOperator)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    // Every call builds new nodes, so a positive answer has to come from structure and not from
    // shared pointers. The temporaries live to the end of the full expression, which keeps the
    // pointer from get() valid during the comparison.
    const auto make = [&](SE::SEComparisonType op) {
        return std::make_unique<AEComparison>(&handler, op, Row({Column(SQL_INTEGER)}), Row({Column(SQL_INTEGER)}));
    };
    EXPECT_TRUE(make(SE::SE_COMP_LESS_THAN)->IsEquivalent(make(SE::SE_COMP_LESS_THAN).get()));
    EXPECT_FALSE(make(SE::SE_COMP_LESS_THAN)->IsEquivalent(make(SE::SE_COMP_GREATER_THAN).get()));
    EXPECT_FALSE(make(SE::SE_COMP_EQUAL)->IsEquivalent(make(SE::SE_COMP_NOT_EQUAL).get()));
    // Same operator and same SQL types; only the node type of the right operand differs, and that
    // is enough to break equivalence.
    AEComparison other(&handler, SE::SE_COMP_LESS_THAN, Row({Column(SQL_INTEGER)}),
        Row({Column(SQL_INTEGER, AE_NT_PARAMETER)}));
    EXPECT_FALSE(make(SE::SE_COMP_LESS_THAN)->IsEquivalent(&other));
    EXPECT_FALSE(make(SE::SE_COMP_LESS_THAN)->IsEquivalent(nullptr));
}

TEST(AEComparisonTest, CloneAndRefusals)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    AEComparison comparison(&handler, SE::SE_COMP_GREATER_THAN_OR_EQUAL, Row({Column(SQL_INTEGER)}),
        Row({Column(SQL_DECIMAL)}));
    std::unique_ptr<AENode> copy(comparison.Clone());
    AEComparison* copied = copy->GetAsBooleanExpr()->GetAsComparison();
    EXPECT_EQ(SE::SE_COMP_GREATER_THAN_OR_EQUAL, copied->GetComparisonOp());
    EXPECT_EQ(SQL_DECIMAL, copied->GetMetadata()->GetSqlType());
    // The copy must own its metadata and children, and its children must name the copy as parent.
    // Sharing any of these would tie it to the lifetime of the source.
    EXPECT_NE(comparison.GetMetadata(), copied->GetMetadata());
    EXPECT_NE(comparison.GetChild(0), copied->GetChild(0));
    EXPECT_EQ(copied, copied->GetChild(0)->GetParent());
    EXPECT_TRUE(comparison.IsEquivalent(copied));

    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix. The parameters after it are left unchecked.
    EXPECT_EQ(0u, Raised([&] {
        AEComparison(&handler, SE::SE_COMP_EQUAL, Row({Column(SQL_INTEGER)}), AutoPtr<AEValueList>());
    }).rfind("InvalidArgument|", 0));
    EXPECT_EQ(0u, Raised([&] {
        AEComparison(nullptr, SE::SE_COMP_EQUAL, Row({Column(SQL_INTEGER)}), Row({Column(SQL_INTEGER)}));
    }).rfind("InvalidArgument|", 0));
    // The constructor accepts this operator value, and the error appears only when the log text
    // needs a name for it.
    AEComparison odd(&handler, static_cast<SE::SEComparisonType>(6), Row({Column(SQL_INTEGER)}),
        Row({Column(SQL_INTEGER)}));
    EXPECT_EQ(0u, Raised([&] { odd.GetLogString(); }).rfind("InvalidOperation|GetLogString|", 0));
}

// Wraps a fake table in a filter, so the comparison must find the columns through a relation that
// is not itself a table. Each AutoPtr hands its node on to the next owner.
AutoPtr<Orvex::SQLEngine::AERelationalExpr> SubQuery(const std::vector<ColumnDef>& columns)
{
    return AutoPtr<Orvex::SQLEngine::AERelationalExpr>(
        new FakeFilter(AutoPtr<Orvex::SQLEngine::AERelationalExpr>(new FakeTable("c", "s", "t", columns))));
}

TEST(AEComparisonTest, QuantifiedComparisons)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    SE::DSIExtCoercionHandler handler;
    SE::AEQuantifiedComparison all(&handler, SE::SE_COMP_GREATER_THAN, SE::SE_QUANT_ALL, Row({Column(SQL_SMALLINT)}),
        SubQuery({{"c", SQL_DOUBLE}}));
    EXPECT_EQ(SQL_DOUBLE, all.GetMetadata()->GetSqlType());
    EXPECT_EQ(SE::SE_QUANT_ALL, all.GetQuantifierType());
    EXPECT_EQ(orvex_wstring(L"AEQuantifiedComparison: GT"), all.GetLogString());
    SE::AEQuantifiedComparison text(&handler, SE::SE_COMP_EQUAL, SE::SE_QUANT_ANY, Row({Text(L"'abc'")}),
        SubQuery({{"c", SQL_INTEGER}}));
    EXPECT_EQ(SQL_INTEGER, text.GetMetadata()->GetSqlType());
    EXPECT_EQ(orvex_wstring(L"AEQuantifiedComparison: EQ"), text.GetLogString());
    // Unlike rows, where the first values decide, both subquery columns count here. CHAR against
    // VARCHAR(40) and WVARCHAR(10) gives WVARCHAR from b with the length 40 from a.
    SE::AEQuantifiedComparison two(&handler, SE::SE_COMP_EQUAL, SE::SE_QUANT_ANY, Row({Column(SQL_CHAR)}),
        SubQuery({{"a", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 40}, {"b", SQL_WVARCHAR, Orvex::DSI::DSI_NULLABLE, 10}}));
    EXPECT_EQ(SQL_WVARCHAR, two.GetMetadata()->GetSqlType());
    EXPECT_EQ(40u, two.GetMetadata()->GetLengthOrIntervalPrecision());

    // A subquery without columns offers no type to compare with, and the constructor reports it as
    // an invalid tree, not as a bad argument.
    EXPECT_EQ(0u, Raised([&] {
        SE::AEQuantifiedComparison(&handler, SE::SE_COMP_EQUAL, SE::SE_QUANT_ANY, Row({Column(SQL_CHAR)}), SubQuery({}));
    }).rfind("InvalidAET|AETree/Boolean/AEQuantifiedComparison|", 0));
    EXPECT_EQ("CompareBinaryTypesNotSupported", Raised([&] {
        SE::AEQuantifiedComparison(&handler, SE::SE_COMP_EQUAL, SE::SE_QUANT_ANY, Row({Column(SQL_VARBINARY)}),
            SubQuery({{"c", SQL_VARCHAR}}));
    }));

    // Equivalence respects operator and quantifier.
    const auto make = [&](SE::SEComparisonType op, SE::SEQuantifierType quantifier) {
        return std::make_unique<SE::AEQuantifiedComparison>(
            &handler, op, quantifier, Row({Column(SQL_INTEGER)}), SubQuery({{"c", SQL_INTEGER}}));
    };
    EXPECT_TRUE(make(SE::SE_COMP_LESS_THAN, SE::SE_QUANT_ALL)
                    ->IsEquivalent(make(SE::SE_COMP_LESS_THAN, SE::SE_QUANT_ALL).get()));
    EXPECT_FALSE(make(SE::SE_COMP_LESS_THAN, SE::SE_QUANT_ALL)
                     ->IsEquivalent(make(SE::SE_COMP_LESS_THAN, SE::SE_QUANT_ANY).get()));
    EXPECT_FALSE(make(SE::SE_COMP_LESS_THAN, SE::SE_QUANT_ALL)
                     ->IsEquivalent(make(SE::SE_COMP_GREATER_THAN, SE::SE_QUANT_ALL).get()));
    std::unique_ptr<AENode> copy(all.Clone());
    EXPECT_TRUE(all.IsEquivalent(copy.get()));
    // The cloned subquery, the second child, must point to the copy as its parent and not to the
    // source.
    EXPECT_EQ(copy.get(), copy->GetChild(1)->GetParent());
    EXPECT_EQ(SQL_DOUBLE, copy->GetAsBooleanExpr()->GetMetadata()->GetSqlType());
}

} // namespace
