#include "ETComparisonTestSupport.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

using Operands = std::pair<SharedPtr<ETValueExpr>, SharedPtr<ETValueExpr>>;

// Two operands of value type T holding the given values.
template <typename T>
std::function<Operands()> Values(T left, T right)
{
    return [left, right]() {
        auto* l = new ETTypedValueT<T>();
        auto* r = new ETTypedValueT<T>();
        l->SetValue(left);
        r->SetValue(right);
        return Operands(SharedPtr<ETValueExpr>(l), SharedPtr<ETValueExpr>(r));
    };
}

// The results of EQ, NE, GT, GE, LT and LE (operator codes 0 to 5), as letters.
std::string AllOperators(short sqlType, bool isUnsigned, const std::function<Operands()>& operands)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, isUnsigned);
    DSIExtFunctorFactory functors;
    DSIExtCollatorFactory collators;
    Orvex::DSI::DSIColumnMetadata column;
    std::string results;
    for (int op = SE_COMP_EQUAL; op <= SE_COMP_LESS_THAN_OR_EQUAL; ++op)
    {
        Operands both = operands();
        std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(static_cast<SEComparisonType>(op),
            type.get(), column, both.first, both.second, &functors, &collators, false));
        node->Open();
        results += Letter(node->Evaluate());
    }
    return results;
}

struct ValueCase
{
    const char* name;
    short sqlType;
    bool isUnsigned;
    std::function<Operands()> operands;
    // EQ NE GT GE LT LE
    const char* expected;
};

class ETComparisonValueTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ETComparisonValueTest, EveryOperatorDecidesByTheValueType)
{
    EXPECT_EQ(GetParam().expected, AllOperators(GetParam().sqlType, GetParam().isUnsigned, GetParam().operands));
}

constexpr const char* LESS = "FTFFTT";
constexpr const char* EQUAL = "TFFTFT";
constexpr const char* GREATER = "FTTTFF";

const unsigned char GUID_TAIL_1[8] = {0, 0, 0, 0, 0, 0, 0, 1};
const unsigned char GUID_TAIL_FF[8] = {0xFF, 0, 0, 0, 0, 0, 0, 0};

const std::vector<ValueCase> VALUE_CASES = {
    {"SignedTinyMinusOneBeforeOne", SQL_TINYINT, false, Values<signed char>(-1, 1), LESS},
    {"UnsignedTinySameBytesAfterOne", SQL_TINYINT, true, Values<unsigned char>(255, 1), GREATER},
    {"BitIsUnsignedWhateverTheFlag", SQL_BIT, false, Values<unsigned char>(255, 1), GREATER},
    {"SignedTinyEdges", SQL_TINYINT, false, Values<signed char>(-128, 127), LESS},
    {"SignedSmallEdges", SQL_SMALLINT, false, Values<short>(-32768, 32767), LESS},
    {"UnsignedSmallTop", SQL_SMALLINT, true, Values<unsigned short>(65535, 0), GREATER},
    {"SignedIntegerEdges", SQL_INTEGER, false,
        Values<int>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), LESS},
    {"UnsignedIntegerAboveSignedRange", SQL_INTEGER, true, Values<unsigned int>(3000000000U, 1U), GREATER},
    {"BigintUsesAllSixtyFourBits", SQL_BIGINT, false, Values<long long>(0x100000000LL, 0xFFFFFFFFLL), GREATER},
    {"BigintEdges", SQL_BIGINT, false,
        Values<long long>(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()), LESS},
    {"BigintEqual", SQL_BIGINT, false, Values<long long>(-7, -7), EQUAL},
    {"UnsignedBigintTopNeighbours", SQL_BIGINT, true,
        Values<unsigned long long>(std::numeric_limits<unsigned long long>::max(),
            std::numeric_limits<unsigned long long>::max() - 1),
        GREATER},
    {"UnsignedBigintLowWordEqualHighWordDiffers", SQL_BIGINT, true,
        Values<unsigned long long>(0x1'0000'0001ULL, 0x2'0000'0001ULL), LESS},
    {"NumericEqualAcrossScales", SQL_NUMERIC, false,
        Values(TDWExactNumericType("1.50", true), TDWExactNumericType("1.5", true)), EQUAL},
    {"DecimalNegativeBeforePositive", SQL_DECIMAL, false,
        Values(TDWExactNumericType("-2.5", true), TDWExactNumericType("1", true)), LESS},
    {"DateByDay", SQL_TYPE_DATE, false, Values(TDWDate(2020, 5, 17), TDWDate(2020, 5, 18)), LESS},
    {"OdbcTwoDateCodeEqual", SQL_DATE, false, Values(TDWDate(1999, 12, 31), TDWDate(1999, 12, 31)), EQUAL},
    {"DateYearBeforeMonth", SQL_TYPE_DATE, false, Values(TDWDate(2021, 1, 1), TDWDate(2020, 12, 31)), GREATER},
    {"TimeByFraction", SQL_TYPE_TIME, false, Values(TDWTime("10:11:12.5", true), TDWTime("10:11:12.25", true)),
        GREATER},
    {"OdbcTwoTimeCode", SQL_TIME, false, Values(TDWTime("09:00:00", true), TDWTime("10:00:00", true)), LESS},
    {"TimestampByFraction", SQL_TYPE_TIMESTAMP, false,
        Values(TDWTimestamp("2020-01-01 00:00:00.000000001", true), TDWTimestamp("2020-01-01 00:00:00.000000002", true)),
        LESS},
    {"OdbcTwoTimestampCodeEqual", SQL_TIMESTAMP, false,
        Values(TDWTimestamp("2020-01-01 10:00:00", true), TDWTimestamp("2020-01-01 10:00:00", true)), EQUAL},
    {"DayIntervalOppositeSigns", SQL_INTERVAL_DAY, false,
        Values(TDWSingleFieldInterval(5, true), TDWSingleFieldInterval(5, false)), LESS},
    {"YearIntervalLargerNegativeFirst", SQL_INTERVAL_YEAR, false,
        Values(TDWSingleFieldInterval(7, true), TDWSingleFieldInterval(3, true)), LESS},
    {"SecondIntervalByFraction", SQL_INTERVAL_SECOND, false,
        Values(TDWSecondInterval("1.50", true), TDWSecondInterval("1.25", true)), GREATER},
    {"YearToMonthOppositeSigns", SQL_INTERVAL_YEAR_TO_MONTH, false,
        Values(TDWYearMonthInterval("1-02", true), TDWYearMonthInterval("-1-02", true)), GREATER},
    {"DayToSecondEqual", SQL_INTERVAL_DAY_TO_SECOND, false,
        Values(TDWDaySecondInterval("1 02:03:04.5", true), TDWDaySecondInterval("1 02:03:04.5", true)), EQUAL},
    {"GuidByFirstField", SQL_GUID, false,
        Values(TDWGuid("00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF", true), TDWGuid("00000002-0000-0000-0000-000000000000", true)),
        LESS},
    {"GuidTailBytesUnsigned", SQL_GUID, false, Values(TDWGuid(1, 2, 3, GUID_TAIL_FF), TDWGuid(1, 2, 3, GUID_TAIL_1)),
        GREATER},
};

INSTANTIATE_TEST_SUITE_P(Types, ETComparisonValueTest, ::testing::ValuesIn(VALUE_CASES),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// A GUID holder that was never set differs from the zero GUID that was.
TEST(ETComparisonGuidTest, IsSetFlagTakesPartInEquality)
{
    std::unique_ptr<ETDataRequest> unset = MakeRequest(SQL_GUID);
    std::unique_ptr<ETDataRequest> zero = MakeRequest(SQL_GUID);
    *static_cast<TDWGuid*>(zero->GetSqlData()->GetBuffer()) = TDWGuid("00000000-0000-0000-0000-000000000000", true);
    EXPECT_FALSE(ETEQFunctorT<TDWGuid>(*unset, *zero)());
    EXPECT_TRUE(ETNEFunctorT<TDWGuid>(*unset, *zero)());
    EXPECT_TRUE(ETEQFunctorT<TDWGuid>(*zero, *zero)());
}

// The floating rule: exact value equality with +0 = -0, <> its complement, the IEEE order, and
// NaN equal to every NaN and after every number, as the engine's sorts order it.
const float F_NAN = std::numeric_limits<float>::quiet_NaN();
const float F_INF = std::numeric_limits<float>::infinity();
const double D_NAN = std::numeric_limits<double>::quiet_NaN();
const double D_INF = std::numeric_limits<double>::infinity();

const std::vector<ValueCase> FLOATING_CASES = {
    {"RealNextAboveOne", SQL_REAL, false, Values<float>(1.0f + std::ldexp(1.0f, -23), 1.0f), GREATER},
    {"RealNegatedNeighbours", SQL_REAL, false, Values<float>(-(1.0f + std::ldexp(1.0f, -23)), -1.0f), LESS},
    {"RealTinyDistinct", SQL_REAL, false, Values<float>(std::ldexp(1.0f, -30), std::ldexp(1.0f, -29)), LESS},
    {"RealNextAboveThousand", SQL_REAL, false, Values<float>(std::nextafter(1000.0f, 2000.0f), 1000.0f), GREATER},
    {"RealPositiveZeroEqualsNegativeZero", SQL_REAL, false, Values<float>(0.0f, -0.0f), EQUAL},
    {"RealSameInfinities", SQL_REAL, false, Values<float>(F_INF, F_INF), EQUAL},
    {"RealOppositeInfinities", SQL_REAL, false, Values<float>(-F_INF, F_INF), LESS},
    {"RealFiniteBeforeInfinity", SQL_REAL, false, Values<float>(5.0f, F_INF), LESS},
    {"RealInfinityAfterFinite", SQL_REAL, false, Values<float>(F_INF, 5.0f), GREATER},
    {"RealNaNEqualsNaN", SQL_REAL, false, Values<float>(F_NAN, F_NAN), EQUAL},
    {"RealNaNEqualsOtherNaNBits", SQL_REAL, false, Values<float>(F_NAN, -F_NAN), EQUAL},
    {"RealNaNAfterInfinity", SQL_REAL, false, Values<float>(F_NAN, F_INF), GREATER},
    {"RealNumberBeforeNaN", SQL_REAL, false, Values<float>(-F_INF, F_NAN), LESS},
    {"RealSmallestDenormalAfterZero", SQL_REAL, false,
        Values<float>(std::numeric_limits<float>::denorm_min(), 0.0f), GREATER},
    {"DoubleNextAboveOne", SQL_DOUBLE, false, Values<double>(1.0 + std::ldexp(1.0, -52), 1.0), GREATER},
    {"DoubleTinyDistinct", SQL_DOUBLE, false, Values<double>(1e-300, 2e-300), LESS},
    {"DoubleZeros", SQL_DOUBLE, false, Values<double>(-0.0, 0.0), EQUAL},
    {"DoubleSameInfinities", SQL_DOUBLE, false, Values<double>(-D_INF, -D_INF), EQUAL},
    {"DoubleFiniteBeforeInfinity", SQL_DOUBLE, false, Values<double>(std::numeric_limits<double>::max(), D_INF), LESS},
    {"DoubleNaNEqualsNaN", SQL_DOUBLE, false, Values<double>(D_NAN, -D_NAN), EQUAL},
    {"DoubleNaNAfterInfinity", SQL_DOUBLE, false, Values<double>(D_NAN, D_INF), GREATER},
    {"DoubleNumberBeforeNaN", SQL_DOUBLE, false, Values<double>(0.0, D_NAN), LESS},
    {"FloatIsDoubleNeighbours", SQL_FLOAT, false, Values<double>(1.0, std::nextafter(1.0, 2.0)), LESS},
};

INSTANTIATE_TEST_SUITE_P(Floating, ETComparisonValueTest, ::testing::ValuesIn(FLOATING_CASES),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// A typed comparison over two scripted operands.
class ETComparisonNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_type = MakeType(SQL_INTEGER);
        m_left = new ETTypedValueT<int>();
        m_right = new ETTypedValueT<int>();
        m_node.reset(new ETComparisonT<ETLTFunctorT<int>>(
            SE_COMP_LESS_THAN, m_type.get(), SharedPtr<ETValueExpr>(m_left), SharedPtr<ETValueExpr>(m_right)));
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
    ETTypedValueT<int>* m_left = nullptr;
    ETTypedValueT<int>* m_right = nullptr;
    std::unique_ptr<ETComparison> m_node;
};

TEST_F(ETComparisonNodeTest, NullLeftIsUnknownWithoutReadingTheRight)
{
    m_right->SetValue(1);
    EXPECT_EQ(ET_UNKNOWN, m_node->Evaluate());
    EXPECT_EQ(1, m_left->Retrievals());
    EXPECT_EQ(0, m_right->Retrievals());
}

TEST_F(ETComparisonNodeTest, NullRightIsUnknown)
{
    m_left->SetValue(1);
    EXPECT_EQ(ET_UNKNOWN, m_node->Evaluate());
    EXPECT_EQ(1, m_right->Retrievals());
}

TEST_F(ETComparisonNodeTest, EveryEvaluationReadsTheCurrentRow)
{
    m_left->SetValue(1);
    m_right->SetValue(2);
    EXPECT_EQ(ET_TRUE, m_node->Evaluate());
    m_left->SetValue(3);
    EXPECT_EQ(ET_FALSE, m_node->Evaluate());
    // A NULL row after a valued one: the holder's flag was cleared, the operand sets it again.
    m_left->SetNull();
    EXPECT_EQ(ET_UNKNOWN, m_node->Evaluate());
    m_left->SetValue(0);
    EXPECT_EQ(ET_TRUE, m_node->Evaluate());
}

TEST_F(ETComparisonNodeTest, IsAComparisonNodeWithTwoValueChildren)
{
    EXPECT_EQ(ET_NT_COMPARISON, m_node->GetNodeType());
    EXPECT_EQ("ETComparison: LT", m_node->GetLogString().GetAsUTF8());
    EXPECT_EQ(2u, m_node->GetChildCount());
    EXPECT_EQ(m_left, m_node->GetChild(0));
    EXPECT_EQ(m_right, m_node->GetChild(1));
    EXPECT_EQ("InvalidArgument", ThrownPlace([&] { m_node->GetChild(2); }).substr(0, 15));
    EXPECT_EQ(1, m_left->GetRefCount());

    struct ComparisonVisitor : ETNodeVisitor
    {
        void VisitComparison(ETComparison* node) override { visited = node; }
        ETComparison* visited = nullptr;
    } visitor;
    m_node->AcceptVisitor(&visitor);
    EXPECT_EQ(m_node.get(), visitor.visited);
}

TEST(ETComparisonLifeCycleTest, PassesToTheLeftThenTheRightOperand)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    auto* left = new ETScriptedValueExpr();
    auto* right = new ETScriptedValueExpr();
    SharedPtr<ETValueExpr> leftHeld(left);
    ETComparisonT<ETEQFunctorT<int>> node(SE_COMP_EQUAL, type.get(), leftHeld, SharedPtr<ETValueExpr>(right));
    EXPECT_FALSE(node.IsOpen());
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    node.Reset();
    EXPECT_EQ(1, left->Calls("Reset"));
    EXPECT_EQ(1, right->Calls("Reset"));
    right->FailOn("Close");
    EXPECT_THROW(node.Close(), ETScriptedFailure);
    EXPECT_EQ(1, left->Calls("Close"));
    EXPECT_FALSE(node.IsOpen());
}

TEST(ETComparisonLogTest, NamesEveryOperatorAndRefusesOthers)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    const std::vector<std::string> texts = {"EQ", "NE", "GT", "GE", "LT", "LE"};
    for (int op = 0; op <= 6; ++op)
    {
        ETComparisonT<ETEQFunctorT<int>> node(static_cast<SEComparisonType>(op), type.get(),
            SharedPtr<ETValueExpr>(new ETScriptedValueExpr()), SharedPtr<ETValueExpr>(new ETScriptedValueExpr()));
        if (op < 6)
        {
            EXPECT_EQ("ETComparison: " + texts[op], node.GetLogString().GetAsUTF8());
        }
        else
        {
            EXPECT_EQ("InvalidOperation|GetLogString|ETree/Boolean/ETComparison|129",
                ThrownText([&] { node.GetLogString(); }));
        }
    }
}

TEST(ETComparisonConstructionTest, RefusesMissingPartsAndReleasesWhatItTook)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    SharedPtr<ETValueExpr> left(new ETScriptedValueExpr());
    SharedPtr<ETValueExpr> right(new ETScriptedValueExpr());
    EXPECT_EQ("InvalidArgument|ETree/ETDataRequest", ThrownPlace([&] {
        ETComparisonT<ETEQFunctorT<int>>(SE_COMP_EQUAL, nullptr, left, right);
    }));
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT", ThrownPlace([&] {
        ETComparisonT<ETEQFunctorT<int>>(SE_COMP_EQUAL, type.get(), left, SharedPtr<ETValueExpr>());
    }));
    EXPECT_EQ(1, left->GetRefCount());
    EXPECT_EQ(1, right->GetRefCount());
}

// A data source's functor decides; the node fetches both operands for it, NULL or not.
TEST(ETComparisonFunctorTest, DataSourceFunctorDecidesOverBothOperands)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    auto* left = new ETScriptedValueExpr();
    auto* right = new ETScriptedValueExpr();
    bool deleted = false;
    auto* functor = new ScriptedBooleanFunctor(ET_UNKNOWN, &deleted);
    {
        ETComparison node(SE_COMP_GREATER_THAN, type.get(), SharedPtr<ETValueExpr>(left), SharedPtr<ETValueExpr>(right),
            AutoPtr<DSIExtBinaryBooleanFunctor>(functor));
        ASSERT_NE(nullptr, functor->LeftData());
        EXPECT_NE(functor->LeftData(), functor->RightData());
        EXPECT_EQ(-1, functor->LeftData()->GetMaxSize());
        EXPECT_EQ(ET_UNKNOWN, node.Evaluate());
        EXPECT_EQ(1, left->Calls("RetrieveData"));
        EXPECT_EQ(1, right->Calls("RetrieveData"));
        EXPECT_TRUE(functor->LeftData()->GetSqlData()->IsNull());
        EXPECT_EQ("ETComparison: GT", node.GetLogString().GetAsUTF8());
    }
    EXPECT_TRUE(deleted);
}

} // namespace
