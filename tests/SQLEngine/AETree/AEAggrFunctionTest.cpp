#include "AEValueTestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace AETestNodes;
using Orvex::DSI::DSI_NO_NULLS;
using Orvex::DSI::DSI_NULLABLE;
namespace SE = Orvex::SQLEngine;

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
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

struct Operand
{
    short m_type;
    short m_precision = 0;
    short m_scale = 0;
    unsigned int m_length = 0;
    Orvex::DSI::DSINullable m_nullable = DSI_NULLABLE;
};

SharedPtr<AEValueExpr> Make(const Operand& operand)
{
    auto* value = new FakeValue(AE_NT_COLUMN, "x");
    SharedPtr<AEValueExpr> held(value);
    value->SetType(operand.m_type);
    if (0 != operand.m_precision)
    {
        value->GetMetadata()->SetPrecision(operand.m_precision);
        value->GetMetadata()->SetScale(operand.m_scale);
    }
    if (0 != operand.m_length)
    {
        value->GetMetadata()->SetLengthOrIntervalPrecision(operand.m_length);
        value->GetColumnMetadata()->m_columnLength = operand.m_length;
    }
    value->GetColumnMetadata()->m_nullable = operand.m_nullable;
    return held;
}

std::unique_ptr<SE::AEAggrFunction> Aggregate(
    SE::SEAggrFunctionID id, const Operand& operand, SE::SESetQuantifier quantifier = SE::SE_SET_QUANTIFIER_ALL)
{
    return std::make_unique<SE::AEAggrFunction>(id, quantifier, Make(operand));
}

struct TypeCase
{
    const char* m_name;
    SE::SEAggrFunctionID m_id;
    Operand m_operand;
    short m_type;
    bool m_unsigned;
    short m_precision;
    short m_scale;
    unsigned int m_length;
};

class AEAggrFunctionTypeTest : public testing::TestWithParam<TypeCase>
{
};

TEST_P(AEAggrFunctionTypeTest, ResultType)
{
    const TypeCase& c = GetParam();
    auto aggregate = Aggregate(c.m_id, c.m_operand);
    SqlTypeMetadata* type = aggregate->GetMetadata();
    EXPECT_EQ(c.m_type, type->GetSqlType());
    if (SQL_BIGINT == c.m_type || SQL_DOUBLE == c.m_type || SQL_DECIMAL == c.m_type)
    {
        EXPECT_EQ(c.m_unsigned, type->IsUnsigned());
    }
    if (0 != c.m_precision)
    {
        EXPECT_EQ(c.m_precision, type->GetPrecision());
        EXPECT_EQ(c.m_scale, type->GetScale());
    }
    if (0 != c.m_length)
    {
        EXPECT_EQ(c.m_length, type->GetLengthOrIntervalPrecision());
    }
    // The IColumn face answers the same type.
    EXPECT_EQ(type, static_cast<Orvex::DSI::IColumn*>(aggregate.get())->GetMetadata());
}

INSTANTIATE_TEST_SUITE_P(Aggregates, AEAggrFunctionTypeTest,
    testing::Values(
        TypeCase{"CountOfVarchar", SE::SE_FUNCT_COUNT, {SQL_VARCHAR, 0, 0, 50}, SQL_BIGINT, true, 0, 0, 0},
        TypeCase{"CountOfDouble", SE::SE_FUNCT_COUNT, {SQL_DOUBLE}, SQL_BIGINT, true, 0, 0, 0},
        TypeCase{"SumOfInteger", SE::SE_FUNCT_SUM, {SQL_INTEGER}, SQL_DOUBLE, false, 0, 0, 0},
        TypeCase{"SumOfDecimal", SE::SE_FUNCT_SUM, {SQL_DECIMAL, 10, 2}, SQL_DECIMAL, false, 10, 2, 0},
        TypeCase{"SumOfReal", SE::SE_FUNCT_SUM, {SQL_REAL}, SQL_DOUBLE, false, 0, 0, 0},
        TypeCase{"SumOfGuid", SE::SE_FUNCT_SUM, {SQL_GUID}, SQL_GUID, false, 0, 0, 0},
        TypeCase{"SumOfDayToSecond", SE::SE_FUNCT_SUM, {SQL_INTERVAL_DAY_TO_SECOND, 3, 0, 5},
            SQL_INTERVAL_DAY_TO_SECOND, false, 3, 0, 5},
        TypeCase{"AvgOfDecimal10_2", SE::SE_FUNCT_AVG, {SQL_DECIMAL, 10, 2}, SQL_DECIMAL, false, 38, 13, 0},
        TypeCase{"AvgOfDecimal38_30", SE::SE_FUNCT_AVG, {SQL_DECIMAL, 38, 30}, SQL_DECIMAL, false, 38, 37, 0},
        TypeCase{"AvgOfNumeric5_0", SE::SE_FUNCT_AVG, {SQL_NUMERIC, 5, 0}, SQL_DECIMAL, false, 38, 11, 0},
        TypeCase{"AvgOfBit", SE::SE_FUNCT_AVG, {SQL_BIT}, SQL_DOUBLE, false, 0, 0, 0},
        TypeCase{"AvgOfSmallint", SE::SE_FUNCT_AVG, {SQL_SMALLINT}, SQL_DOUBLE, false, 0, 0, 0},
        TypeCase{"AvgOfYearToMonth", SE::SE_FUNCT_AVG, {SQL_INTERVAL_YEAR_TO_MONTH, 0, 0, 4},
            SQL_INTERVAL_YEAR_TO_MONTH, false, 0, 0, 4},
        TypeCase{"StddevOfBit", SE::SE_FUNCT_STDDEV, {SQL_BIT}, SQL_DOUBLE, false, 0, 0, 0},
        TypeCase{"VarPopOfDecimal", SE::SE_FUNCT_VAR_POP, {SQL_DECIMAL, 18, 4}, SQL_DECIMAL, false, 38, 15, 0},
        TypeCase{"MaxOfVarchar20", SE::SE_FUNCT_MAX, {SQL_VARCHAR, 0, 0, 20}, SQL_VARCHAR, false, 0, 0, 20},
        TypeCase{"MinOfDecimal", SE::SE_FUNCT_MIN, {SQL_DECIMAL, 12, 3}, SQL_DECIMAL, false, 12, 3, 0}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.m_name); });

struct RefusalCase
{
    const char* m_name;
    SE::SEAggrFunctionID m_id;
    short m_type;
    const char* m_raised;
};

class AEAggrFunctionRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(AEAggrFunctionRefusalTest, OperandTypeIsRefused)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(c.m_raised, Raised([&] { Aggregate(c.m_id, {c.m_type}); }));
}

INSTANTIATE_TEST_SUITE_P(Aggregates, AEAggrFunctionRefusalTest,
    testing::Values(
        RefusalCase{"MaxOfLongVarbinary", SE::SE_FUNCT_MAX, SQL_LONGVARBINARY,
            "InvalidOperandTypeForSetFn|SQL_LONGVARBINARY|MAX"},
        RefusalCase{"SumOfChar", SE::SE_FUNCT_SUM, SQL_CHAR, "InvalidOperandTypeForSetFn|SQL_CHAR|SUM"},
        RefusalCase{"AvgOfTimestamp", SE::SE_FUNCT_AVG, SQL_TYPE_TIMESTAMP,
            "InvalidOperandTypeForSetFn|SQL_TYPE_TIMESTAMP|AVG"},
        RefusalCase{"SumOfWlongvarchar", SE::SE_FUNCT_SUM, SQL_WLONGVARCHAR,
            "InvalidOperandTypeForSetFn|SQL_WLONGVARCHAR|SUM"},
        RefusalCase{"StddevOfDate", SE::SE_FUNCT_STDDEV, SQL_TYPE_DATE,
            "InvalidOperandTypeForSetFn|SQL_TYPE_DATE|STDDEV"},
        RefusalCase{"VarOfInterval", SE::SE_FUNCT_VAR, SQL_INTERVAL_DAY, "InvalidOperandTypeForSetFn|SQL_INTERVAL_DAY|VAR"},
        RefusalCase{"VarPopOfGuid", SE::SE_FUNCT_VAR_POP, SQL_GUID, "InvalidOperandTypeForSetFn|SQL_GUID|VAR_POP"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.m_name); });

TEST(AEAggrFunctionTest, CountAcceptsEveryTypeAndMaxAcceptsAllButLongVarbinary)
{
    for (short type : {SQL_LONGVARBINARY, SQL_TYPE_DATE, SQL_WCHAR, SQL_GUID, SQL_INTERVAL_DAY})
    {
        EXPECT_EQ("nothing thrown", Raised([&] { Aggregate(SE::SE_FUNCT_COUNT, {type}); })) << type;
    }
    for (short type : {SQL_VARBINARY, SQL_TYPE_DATE, SQL_WLONGVARCHAR})
    {
        EXPECT_EQ("nothing thrown", Raised([&] { Aggregate(SE::SE_FUNCT_MAX, {type}); })) << type;
    }
}

TEST(AEAggrFunctionTest, MisuseIsRefusedBeforeANodeExists)
{
    auto operand = Make({SQL_INTEGER});
    for (auto id : {SE::SE_FUNCT_COUNT_STAR, static_cast<SE::SEAggrFunctionID>(10)})
    {
        EXPECT_EQ(0u, Raised([&] { SE::AEAggrFunction(id, SE::SE_SET_QUANTIFIER_ALL, operand); }).find("InvalidArgument|"))
            << id;
    }
    EXPECT_EQ(0u,
        Raised([] { SE::AEAggrFunction(SE::SE_FUNCT_SUM, SE::SE_SET_QUANTIFIER_ALL, SharedPtr<AEValueExpr>()); })
            .find("InvalidOperation|InitializeMetadata|"));
    EXPECT_EQ(0u, Raised([] {
        SE::AEAggrFunction(SE::SE_FUNCT_COUNT_STAR, SE::SE_SET_QUANTIFIER_ALL, SharedPtr<AEValueExpr>());
    }).find("InvalidArgument|"));
    // The refused operand is still the caller's alone.
    EXPECT_EQ(1, operand->GetRefCount());
}

TEST(AEAggrFunctionTest, SizeAndNullabilityComeFromTheAggregateNotItsOperand)
{
    const Operand notNullVarchar{SQL_VARCHAR, 0, 0, 50, DSI_NO_NULLS};
    auto count = Aggregate(SE::SE_FUNCT_COUNT, notNullVarchar);
    EXPECT_EQ(20u, count->GetColumnSize());
    EXPECT_EQ(DSI_NO_NULLS, count->IsNullable());

    const Operand nullableInteger{SQL_INTEGER, 0, 0, 0, DSI_NULLABLE};
    EXPECT_EQ(DSI_NO_NULLS, Aggregate(SE::SE_FUNCT_COUNT, nullableInteger)->IsNullable());

    // An empty group gives NULL even over a column without nulls.
    for (auto id : {SE::SE_FUNCT_SUM, SE::SE_FUNCT_MAX, SE::SE_FUNCT_AVG})
    {
        EXPECT_EQ(DSI_NULLABLE, Aggregate(id, {SQL_DECIMAL, 10, 2, 0, DSI_NO_NULLS})->IsNullable()) << id;
    }
    EXPECT_EQ(20u, Aggregate(SE::SE_FUNCT_MAX, {SQL_VARCHAR, 0, 0, 20, DSI_NO_NULLS})->GetColumnSize());

    SE::AECountStarAggrFunction countStar;
    EXPECT_EQ(DSI_NO_NULLS, countStar.IsNullable());
}

// Expressions over an aggregate merge its column description, so that description must say what the
// aggregate itself answers: SUM(x) + SUM(y) over columns without nulls is still NULL for an empty group.
TEST(AEAggrFunctionTest, ColumnDescriptionAgreesWithTheAggregate)
{
    SE::DSIExtCoercionHandler handler;
    const Operand notNullInteger{SQL_INTEGER, 0, 0, 0, DSI_NO_NULLS};
    const Operand nullableVarchar{SQL_VARCHAR, 0, 0, 50, DSI_NULLABLE};

    auto count = Aggregate(SE::SE_FUNCT_COUNT, nullableVarchar);
    EXPECT_EQ(DSI_NO_NULLS, count->GetColumnMetadata()->m_nullable);
    EXPECT_EQ(count->GetColumnSize(),
              count->GetMetadata()->GetColumnSize(count->GetColumnMetadata()->m_columnLength));
    auto sum = Aggregate(SE::SE_FUNCT_SUM, notNullInteger);
    EXPECT_EQ(DSI_NULLABLE, sum->GetColumnMetadata()->m_nullable);
    // The operand keeps its own description.
    EXPECT_EQ(DSI_NO_NULLS, sum->GetOperand()->GetColumnMetadata()->m_nullable);

    SharedPtr<AEValueExpr> sumX(Aggregate(SE::SE_FUNCT_SUM, notNullInteger).release());
    SharedPtr<AEValueExpr> sumY(Aggregate(SE::SE_FUNCT_MAX, notNullInteger).release());
    SE::AEAdd total(&handler, sumX, sumY);
    EXPECT_EQ(DSI_NULLABLE, total.IsNullable());

    SharedPtr<AEValueExpr> countA(Aggregate(SE::SE_FUNCT_COUNT, nullableVarchar).release());
    SharedPtr<AEValueExpr> countB(Aggregate(SE::SE_FUNCT_COUNT, nullableVarchar).release());
    SE::AEAdd counts(&handler, countA, countB);
    EXPECT_EQ(DSI_NO_NULLS, counts.IsNullable());
}

TEST(AEAggrFunctionTest, CountStarIsASignedBigint)
{
    SE::AECountStarAggrFunction countStar;
    EXPECT_EQ(SQL_BIGINT, countStar.GetMetadata()->GetSqlType());
    EXPECT_FALSE(countStar.GetMetadata()->IsUnsigned());
    EXPECT_EQ(SE::SE_FUNCT_COUNT_STAR, countStar.GetAggrFunctionID());
    EXPECT_EQ(AE_NT_COUNT_STAR_AGGR_FUNCTION, countStar.GetNodeType());
    EXPECT_EQ("AECountStarAggrFunction", countStar.GetLogString().GetAsUTF8());
    EXPECT_EQ(0u, countStar.GetChildCount());

    std::unique_ptr<AENode> copy(countStar.Clone());
    EXPECT_TRUE(copy->IsEquivalent(&countStar));
    EXPECT_EQ(SQL_BIGINT, copy->GetAsValueExpr()->GetMetadata()->GetSqlType());
    EXPECT_NE(countStar.GetMetadata(), copy->GetAsValueExpr()->GetMetadata());
}

TEST(AEAggrFunctionTest, LogLineNamesFunctionAndQuantifier)
{
    EXPECT_EQ("AEAggrFunction: SUM DISTINCT",
        Aggregate(SE::SE_FUNCT_SUM, {SQL_INTEGER}, SE::SE_SET_QUANTIFIER_DISTINCT)->GetLogString().GetAsUTF8());
    EXPECT_EQ("AEAggrFunction: STDDEV_POP ALL", Aggregate(SE::SE_FUNCT_STDDEV_POP, {SQL_INTEGER})->GetLogString().GetAsUTF8());
    EXPECT_EQ(0u,
        Raised([] { Aggregate(SE::SE_FUNCT_SUM, {SQL_INTEGER}, static_cast<SE::SESetQuantifier>(2))->GetLogString(); })
            .find("LogicError|"));
}

TEST(AEAggrFunctionTest, EqualityComparesIdQuantifierAndOperand)
{
    auto sum = Aggregate(SE::SE_FUNCT_SUM, {SQL_INTEGER});
    EXPECT_TRUE(sum->IsEquivalent(Aggregate(SE::SE_FUNCT_SUM, {SQL_INTEGER}).get()));
    EXPECT_FALSE(sum->IsEquivalent(Aggregate(SE::SE_FUNCT_MAX, {SQL_INTEGER}).get()));
    EXPECT_FALSE(
        sum->IsEquivalent(Aggregate(SE::SE_FUNCT_SUM, {SQL_INTEGER}, SE::SE_SET_QUANTIFIER_DISTINCT).get()));
    auto* literal = new FakeValue(AE_NT_LITERAL);
    SharedPtr<AEValueExpr> held(literal);
    literal->SetType(SQL_INTEGER);
    SE::AEAggrFunction other(SE::SE_FUNCT_SUM, SE::SE_SET_QUANTIFIER_ALL, held);
    EXPECT_FALSE(sum->IsEqual(&other));
    SE::AECountStarAggrFunction countStar;
    EXPECT_FALSE(sum->IsEqual(&countStar));
}

TEST(AEAggrFunctionTest, CloneCopiesTypeAndClonesTheOperand)
{
    auto avg = Aggregate(SE::SE_FUNCT_AVG, {SQL_DECIMAL, 10, 2}, SE::SE_SET_QUANTIFIER_DISTINCT);
    std::unique_ptr<AENode> node(avg->Clone());
    auto* copy = node->GetAsValueExpr()->GetAsAggrFunction();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(SE::SE_FUNCT_AVG, copy->GetFunctionID());
    EXPECT_EQ(SE::SE_SET_QUANTIFIER_DISTINCT, copy->GetSetQuantifier());
    EXPECT_EQ(13, copy->GetMetadata()->GetScale());
    EXPECT_NE(avg->GetMetadata(), copy->GetMetadata());
    EXPECT_NE(avg->GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy, copy->GetOperand()->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(avg.get()));
}

} // namespace
