/*
 * Checks which conditions on a table become index predicates, what those predicates hold, and
 * which type conversions allow an index to be used. A test body builds conditions through the
 * fixture's helpers, which store them in call order; Extract then gives the whole list to
 * ExtractIndexablePredicates and renders the result as one string. The numbers after "@" are
 * positions in the stored list, so inserting a condition in a test shifts the expected numbers.
 * Constructor and accessor failures are compared as text through Raised, and conversions run from
 * a separate table of type pairs.
 */
#include "../AETree/AEValueTestNodes.h"

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;
using SE::AEBooleanExpr;
using SE::AEIndexablePredicate;
using SE::AEValueList;

namespace {

template <typename Call>
std::string Raised(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        // The first parameter is added only when the message has at least three, as in
        // "InvalidOperation|GetAsRangePredicate"; with one or two parameters the key stands alone.
        return e.GetMessageKeyOrText().GetAsUTF8() + (e.GetMessageParams().size() > 2
                                                             ? "|" + e.GetMessageParams()[0].GetAsUTF8()
                                                             : std::string());
    }
    return "nothing thrown";
}

class AEIndexUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }

    SharedPtr<AEValueExpr> Col(std::uint16_t column) { return MakeColumnRef(&m_t, column); }
    SharedPtr<AEValueExpr> OtherCol() { return MakeColumnRef(&m_u, 0); }
    static SharedPtr<AEValueExpr> Value(const char* text, short type = SQL_INTEGER)
    {
        // The raw pointer is kept so that SetType can be called through FakeValue, while the
        // result is held as its base type. The text is what Extract later prints: "5" against
        // column 0 gives "eq 0=5".
        auto* value = new FakeValue(AE_NT_PARAMETER, text);
        SharedPtr<AEValueExpr> held(value);
        value->SetType(type);
        return held;
    }
    static Orvex::Support::AutoPtr<AEValueList> Row(const std::vector<SharedPtr<AEValueExpr>>& values)
    {
        Orvex::Support::AutoPtr<AEValueList> row(new AEValueList());
        for (const auto& value : values)
        {
            row->AddNode(value);
        }
        return row;
    }
    AEBooleanExpr* Keep(AEBooleanExpr* condition)
    {
        // m_owned keeps the condition alive until the fixture goes, while m_conditions is the
        // plain list the extraction reads. The returned pointer is borrowed.
        m_owned.emplace_back(condition);
        m_conditions.push_back(condition);
        return condition;
    }
    AEBooleanExpr* Compare(SharedPtr<AEValueExpr> left, SE::SEComparisonType op, SharedPtr<AEValueExpr> right)
    {
        return Keep(new SE::AEComparison(&m_handler, op, Row({left}), Row({right})));
    }
    AEBooleanExpr* IsNull(SharedPtr<AEValueExpr> value) { return Keep(new SE::AENullPredicate(Row({value}))); }

    // One line per predicate: kind, column, bounds or value, then the parents' condition numbers.
    std::string Extract()
    {
        Orvex::Support::AutoVector<AEIndexablePredicate> predicates;
        SE::AEIndexUtilities::ExtractIndexablePredicates(&m_t, m_conditions, predicates);
        std::string text;
        for (std::size_t i = 0; i < predicates.size(); ++i)
        {
            AEIndexablePredicate* predicate = predicates[i];
            EXPECT_EQ(&m_t, predicate->GetIndexedColumn().first);
            const std::string column = std::to_string(predicate->GetIndexedColumn().second);
            switch (predicate->GetPredicateType())
            {
                case SE::INDEXABLE_EQUALITY:
                    text += "eq " + column + "=" +
                        predicate->GetAsEqualityPredicate()->GetComparisonValue()->GetLogString().GetAsUTF8();
                    break;
                case SE::INDEXABLE_RANGE:
                {
                    const auto* range = predicate->GetAsRangePredicate();
                    auto bound = [](const SE::RangePredicateEndpoint* end) {
                        return end ? end->m_value->GetLogString().GetAsUTF8() : std::string("-");
                    };
                    // A square bracket needs an end that exists and is inclusive, so a missing end
                    // gets a round one: a lone a > 0 prints as "range 0 (0,-)".
                    text += "range " + column + " " + (range->GetMinimum() && range->GetMinimum()->m_isInclusive ? "[" : "(") +
                        bound(range->GetMinimum()) + "," + bound(range->GetMaximum()) +
                        (range->GetMaximum() && range->GetMaximum()->m_isInclusive ? "]" : ")");
                    break;
                }
                case SE::INDEXABLE_IS_NULL: text += "null " + column; break;
                case SE::INDEXABLE_IS_NOT_NULL: text += "notnull " + column; break;
            }
            text += " @";
            const char* separator = "";
            // Parents appear in the order the predicate holds them, not in condition order. A
            // range lists the condition of its lower bound first, so a pair written upper bound
            // first can print "@3,2".
            for (AEBooleanExpr* parent : predicate->GetParentBooleanExprs())
            {
                // The parent is looked up by address. One that is not in m_conditions adds
                // nothing, so a predicate pointing at a nested condition would end in a bare "@".
                for (std::size_t c = 0; c < m_conditions.size(); ++c)
                {
                    if (m_conditions[c] == parent)
                    {
                        text += separator + std::to_string(c);
                        separator = ",";
                    }
                }
            }
            text += ";";
        }
        return text;
    }

    SE::DSIExtCoercionHandler m_handler;
    // Column numbers follow this list: a is 0, b is 1, the nullable v is 2 and the date column d
    // is 3, which makes 4 the first number out of range.
    FakeTable m_t{"c", "s", "t",
        {{"a"}, {"b"}, {"v", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE, 10}, {"d", SQL_TYPE_DATE}}};
    FakeTable m_u{"c", "s", "u", {{"x"}}};
    // Members are destroyed in reverse order, so the conditions go before the tables and the
    // handler whose addresses they were built with. Keep these lists below them.
    std::vector<std::unique_ptr<AEBooleanExpr>> m_owned;
    std::vector<AEBooleanExpr*> m_conditions;
};

TEST_F(AEIndexUtilitiesTest, EqualityOnEitherSide)
{
    Compare(Col(0), SE::SE_COMP_EQUAL, Value("5"));
    Compare(Value("6"), SE::SE_COMP_EQUAL, Col(1));
    Compare(Col(0), SE::SE_COMP_EQUAL, OtherCol());
    EXPECT_EQ("eq 0=5 @0;eq 1=6 @1;eq 0=AEColumn: c.s.u.x @2;", Extract());
}

// Four one-sided comparisons give two ranges, one per column. On column 1 condition 2 is the upper
// bound and condition 3 the lower.
TEST_F(AEIndexUtilitiesTest, BoundsPairIntoRanges)
{
    Compare(Col(0), SE::SE_COMP_GREATER_THAN, Value("1"));
    Compare(Col(0), SE::SE_COMP_LESS_THAN, Value("10"));
    // Mirrored: 10 >= b and 1 <= b.
    Compare(Value("10"), SE::SE_COMP_GREATER_THAN_OR_EQUAL, Col(1));
    Compare(Value("1"), SE::SE_COMP_LESS_THAN_OR_EQUAL, Col(1));
    EXPECT_EQ("range 0 (1,10) @0,1;range 1 [1,10] @3,2;", Extract());
}

// Conditions 1 and 3 pair up as (1,10) on column 0; condition 2, a second lower bound met before
// the pair was complete, gives no predicate. After that pair, condition 7 starts a new range and
// stays alone, as does condition 6 on column 1 after [3,9]. The two lone ranges follow everything
// else, column 0 first although condition 6 was added before condition 7.
TEST_F(AEIndexUtilitiesTest, FirstBoundWinsAndLoneBoundsComeLast)
{
    Compare(Col(1), SE::SE_COMP_LESS_THAN_OR_EQUAL, Value("9"));
    Compare(Col(0), SE::SE_COMP_GREATER_THAN, Value("1"));
    Compare(Col(0), SE::SE_COMP_GREATER_THAN, Value("2"));
    Compare(Col(0), SE::SE_COMP_LESS_THAN, Value("10"));
    Compare(Col(0), SE::SE_COMP_EQUAL, Value("4"));
    Compare(Col(1), SE::SE_COMP_GREATER_THAN_OR_EQUAL, Value("3"));
    Compare(Col(1), SE::SE_COMP_LESS_THAN, Value("8"));
    Compare(Col(0), SE::SE_COMP_GREATER_THAN, Value("0"));
    EXPECT_EQ("range 0 (1,10) @1,3;eq 0=4 @4;range 1 [3,9] @5,0;range 0 (0,-) @7;range 1 (-,8) @6;", Extract());
}

TEST_F(AEIndexUtilitiesTest, ConditionsThatGiveNothing)
{
    Compare(Col(0), SE::SE_COMP_NOT_EQUAL, Value("5"));
    Compare(Col(0), SE::SE_COMP_EQUAL, Col(1));
    Compare(SharedPtr<AEValueExpr>(new FakeUnaryValue(Col(0))), SE::SE_COMP_EQUAL, Value("5"));
    Compare(OtherCol(), SE::SE_COMP_EQUAL, Value("5"));
    Compare(Value("5"), SE::SE_COMP_EQUAL, Value("5"));
    // Column 3 is a date and the value a timestamp, which would lose its time of day as a date.
    // The conversion table below lists the same pair as unsupported.
    Compare(Col(3), SE::SE_COMP_EQUAL, Value("ts", SQL_TYPE_TIMESTAMP));
    IsNull(Value("5"));
    Keep(new SE::AEBooleanTrue());
    Keep(new SE::AENot(Orvex::Support::AutoPtr<AEBooleanExpr>(new SE::AEBooleanTrue())));
    EXPECT_EQ("", Extract());
}

// The parent of the negated test is the outer AENot, condition 1. The inner null predicate is not
// passed to Keep, so it has no number of its own.
TEST_F(AEIndexUtilitiesTest, NullTests)
{
    IsNull(Col(2));
    AEBooleanExpr* inner = new SE::AENullPredicate(Row({Col(1)}));
    Keep(new SE::AENot(Orvex::Support::AutoPtr<AEBooleanExpr>(inner)));
    EXPECT_EQ("null 2 @0;notnull 1 @1;", Extract());
}

TEST_F(AEIndexUtilitiesTest, LongerRowsGiveNothing)
{
    // (a, b) > (1, 5) holds for a = 1, b = 6: a seek on a > 1 would lose that row.
    Keep(new SE::AEComparison(
        &m_handler, SE::SE_COMP_GREATER_THAN, Row({Col(0), Col(1)}), Row({Value("1"), Value("5")})));
    Keep(new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, Row({Col(0), Col(1)}), Row({Value("1"), Value("5")})));
    // (a, b) IS NULL asks for both to be null.
    Keep(new SE::AENullPredicate(Row({Col(0), Col(1)})));
    EXPECT_EQ("", Extract());
}

// The list is declared outside the lambda so that it can be checked after the exception. Condition
// 0 was handled before the null was reached and accounts for the one entry.
TEST_F(AEIndexUtilitiesTest, EmptyConditionIsRefused)
{
    Compare(Col(0), SE::SE_COMP_EQUAL, Value("5"));
    m_conditions.push_back(nullptr);
    Orvex::Support::AutoVector<AEIndexablePredicate> predicates;
    EXPECT_EQ("InvalidArgument", Raised([&] {
        SE::AEIndexUtilities::ExtractIndexablePredicates(&m_t, m_conditions, predicates);
    }));
    // What was found before the failure stays in the caller's list.
    EXPECT_EQ(1u, predicates.size());
}

// Breaks one precondition at a time while the other arguments stay valid. An empty list of parents
// is accepted, but a null parent is not, and a range needs at least one of its ends.
TEST_F(AEIndexUtilitiesTest, PredicateConstructionChecks)
{
    AEBooleanExpr* condition = Compare(Col(0), SE::SE_COMP_EQUAL, Value("5"));
    EXPECT_EQ("InvalidArgument", Raised([&] { AEIndexablePredicate(SE::INDEXABLE_IS_NULL, condition, &m_t, 4); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { AEIndexablePredicate(SE::INDEXABLE_IS_NULL, nullptr, &m_t, 0); }));
    EXPECT_EQ("InvalidArgument",
        Raised([&] { AEIndexablePredicate(SE::INDEXABLE_IS_NULL, condition, nullptr, 0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] {
        AEIndexablePredicate(SE::INDEXABLE_IS_NULL, std::vector<AEBooleanExpr*>{condition, nullptr}, &m_t, 0);
    }));
    EXPECT_EQ("nothing thrown",
        Raised([&] { AEIndexablePredicate(SE::INDEXABLE_IS_NULL, std::vector<AEBooleanExpr*>{}, &m_t, 0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { SE::AEEqualityPredicate(condition, &m_t, 0, nullptr); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { SE::AERangePredicate(&m_t, 0, nullptr, nullptr); }));

    // The accessors throw on the wrong kind instead of returning null, so callers must look at
    // GetPredicateType first, as Extract does.
    AEIndexablePredicate plain(SE::INDEXABLE_IS_NULL, condition, &m_t, 0);
    EXPECT_EQ("InvalidOperation|GetAsEqualityPredicate", Raised([&] { plain.GetAsEqualityPredicate(); }));
    EXPECT_EQ("InvalidOperation|GetAsRangePredicate", Raised([&] { plain.GetAsRangePredicate(); }));
    SE::AEEqualityPredicate equality(condition, &m_t, 0, Value("5").Get());
    EXPECT_EQ("InvalidOperation|GetAsRangePredicate", Raised([&] { equality.GetAsRangePredicate(); }));
}

struct ConversionCase
{
    const char* m_name;
    short m_value;
    short m_column;
    bool m_supported;
};

class AEIndexConversionTest : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(AEIndexConversionTest, IsSupportedConversionForIndexing)
{
    const ConversionCase& c = GetParam();
    std::unique_ptr<SqlTypeMetadata> value(MakeType(c.m_value));
    std::unique_ptr<SqlTypeMetadata> column(MakeType(c.m_column));
    EXPECT_EQ(c.m_supported, SE::AEIndexUtilities::IsSupportedConversionForIndexing(*value, *column));
}

// Direction matters: VARCHAR to INTEGER is supported and INTEGER to VARCHAR is not. For intervals
// equal types are not enough: DAY and HOUR TO MINUTE are refused where MONTH and DAY TO SECOND
// pass.
INSTANTIATE_TEST_SUITE_P(Indexes, AEIndexConversionTest,
    testing::Values(ConversionCase{"IntegerToInteger", SQL_INTEGER, SQL_INTEGER, true},
        ConversionCase{"VarcharToInteger", SQL_VARCHAR, SQL_INTEGER, true},
        ConversionCase{"IntegerToVarchar", SQL_INTEGER, SQL_VARCHAR, false},
        ConversionCase{"IntegerToWChar", SQL_INTEGER, SQL_WCHAR, false},
        ConversionCase{"WVarcharToChar", SQL_WVARCHAR, SQL_CHAR, true},
        ConversionCase{"TimestampToDate", SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, false},
        ConversionCase{"TimestampToTime", SQL_TIMESTAMP, SQL_TYPE_TIME, false},
        ConversionCase{"DateToTimestamp", SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, true},
        ConversionCase{"ToIntervalDay", SQL_INTERVAL_DAY, SQL_INTERVAL_DAY, false},
        ConversionCase{"ToIntervalHourToMinute", SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE, false},
        ConversionCase{"ToIntervalMonth", SQL_INTERVAL_MONTH, SQL_INTERVAL_MONTH, true},
        ConversionCase{"ToIntervalDayToSecond", SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, true}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.m_name); });

// The pair is the same as in IntegerToInteger, which is supported, so the user data type on the
// column alone turns the answer to false.
TEST(AEIndexConversionUserTypeTest, ADataSourceTypeIsNeverSeeked)
{
    std::unique_ptr<SqlTypeMetadata> value(MakeType(SQL_INTEGER));
    std::unique_ptr<SqlTypeMetadata> column(MakeType(SQL_INTEGER));
    column->SetUserDataType(3);
    EXPECT_FALSE(SE::AEIndexUtilities::IsSupportedConversionForIndexing(*value, *column));
}

} // namespace
