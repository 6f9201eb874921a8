/*
 * Checks which node the interval expression builders create, which operand combinations they
 * refuse, and who holds the operands afterwards. Operands bundles two scripted operands with their
 * types and passes them to the builder; the node's class is then identified by dynamic_cast.
 * Reference counts on the operands show whether a node, or a refused build, keeps hold of them.
 * Most tests never compute a value; one retrieves a product to show which precision is used.
 */
#include "SQLEngine/ETree/Value/Arithmetic/ETIntervalExpressionBuilders.h"

#include "../../ThrownError.h"
#include "../ETScriptedValueExpr.h"
#include "../ETValueTestSupport.h"

#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::ETScriptedValueExpr;

namespace {

std::unique_ptr<SqlTypeMetadata> MakeType(short sqlType, bool isUnsigned = false)
{
    // Must come first: the next statement goes through the factory singleton without testing it
    // for null.
    ETTestSupport::EnsureTypeFactories();
    return std::unique_ptr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, TDW_BUFFER_OWNED));
}

template <typename T>
std::string Bytes(const T& value)
{
    // A scripted operand takes its value as raw bytes, so this copies the object as it lies in
    // memory. That suits types that hold their whole value in themselves, not ones that point to
    // data elsewhere.
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Two scripted operands and their types; the builder under test is handed them in this order.
struct Operands
{
    std::unique_ptr<SqlTypeMetadata> leftType;
    std::unique_ptr<SqlTypeMetadata> rightType;
    // These references belong to the test, so the operands outlive every node built over them and
    // can still be examined after it is gone.
    SharedPtr<ETScriptedValueExpr> left{new ETScriptedValueExpr("left")};
    SharedPtr<ETScriptedValueExpr> right{new ETScriptedValueExpr("right")};

    Operands(short leftSqlType, bool leftUnsigned, short rightSqlType, bool rightUnsigned)
        : leftType(MakeType(leftSqlType, leftUnsigned)), rightType(MakeType(rightSqlType, rightUnsigned))
    {
    }

    template <typename T>
    std::unique_ptr<ETValueExpr> Build(SEArithmeticExprType op)
    {
        // Each SharedPtr made from Get() adds a reference to the count kept in the operand itself.
        // The types are passed as plain pointers and stay owned here, so an Operands object must
        // outlive the nodes it builds.
        return std::unique_ptr<ETValueExpr>(ETIntervalExpressionBuilding::Make<T>(op, leftType.get(),
            SharedPtr<ETValueExpr>(left.Get()), rightType.get(), SharedPtr<ETValueExpr>(right.Get())));
    }
};

template <typename Node>
bool Is(const std::unique_ptr<ETValueExpr>& node)
{
    // Matches the exact template instance: a node over int is not a node over long long, so a
    // wrong number type fails the test. A null node gives false.
    return nullptr != dynamic_cast<Node*>(node.get());
}

// The interval type comes first and the number type last, whichever order the operands were
// written in.
template <typename T, typename N>
using MultiplyNode = ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<T, T, N>>;
template <typename T, typename N>
using DivideNode = ETBinaryArithmeticExprT<ETIntervalDivideFunctorT<T, N>>;

// The number table: each number type builds the node over its own value type, in both orders.
struct NumberCase
{
    const char* name;
    short sqlType;
    bool isUnsigned;
    // Function pointers let a table row carry a C++ type: each is an instance of Is for the node
    // class expected in that row.
    bool (*isMultiplyNode)(const std::unique_ptr<ETValueExpr>&);
    bool (*isDivideNode)(const std::unique_ptr<ETValueExpr>&);
};

using Single = TDWSingleFieldInterval;

// TINYINT, SMALLINT, INTEGER and BIGINT choose a signed or unsigned value type by the flag, while
// BIT is held as unsigned char with the flag off. FLOAT and DOUBLE share double, REAL uses float,
// and NUMERIC and DECIMAL share the exact type. A new number type needs a row here to be covered.
const std::vector<NumberCase> NUMBER_CASES = {
    {"Bit", SQL_BIT, false, Is<MultiplyNode<Single, unsigned char>>, Is<DivideNode<Single, unsigned char>>},
    {"UnsignedTinyint", SQL_TINYINT, true, Is<MultiplyNode<Single, unsigned char>>,
        Is<DivideNode<Single, unsigned char>>},
    {"SignedTinyint", SQL_TINYINT, false, Is<MultiplyNode<Single, signed char>>, Is<DivideNode<Single, signed char>>},
    {"Smallint", SQL_SMALLINT, false, Is<MultiplyNode<Single, short>>, Is<DivideNode<Single, short>>},
    {"UnsignedSmallint", SQL_SMALLINT, true, Is<MultiplyNode<Single, unsigned short>>,
        Is<DivideNode<Single, unsigned short>>},
    {"Integer", SQL_INTEGER, false, Is<MultiplyNode<Single, int>>, Is<DivideNode<Single, int>>},
    {"UnsignedInteger", SQL_INTEGER, true, Is<MultiplyNode<Single, unsigned int>>, Is<DivideNode<Single, unsigned int>>},
    {"Bigint", SQL_BIGINT, false, Is<MultiplyNode<Single, long long>>, Is<DivideNode<Single, long long>>},
    {"UnsignedBigint", SQL_BIGINT, true, Is<MultiplyNode<Single, unsigned long long>>,
        Is<DivideNode<Single, unsigned long long>>},
    {"Real", SQL_REAL, false, Is<MultiplyNode<Single, float>>, Is<DivideNode<Single, float>>},
    {"Float", SQL_FLOAT, false, Is<MultiplyNode<Single, double>>, Is<DivideNode<Single, double>>},
    {"Double", SQL_DOUBLE, false, Is<MultiplyNode<Single, double>>, Is<DivideNode<Single, double>>},
    {"Numeric", SQL_NUMERIC, false, Is<MultiplyNode<Single, TDWExactNumericType>>,
        Is<DivideNode<Single, TDWExactNumericType>>},
    {"Decimal", SQL_DECIMAL, false, Is<MultiplyNode<Single, TDWExactNumericType>>,
        Is<DivideNode<Single, TDWExactNumericType>>},
};

class IntervalNumberTableTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(IntervalNumberTableTest, BuildsTheNodeOverTheNumbersValueType)
{
    const NumberCase& c = GetParam();
    Operands intervalFirst(SQL_INTERVAL_DAY, false, c.sqlType, c.isUnsigned);
    // The built node is a temporary that dies at the end of the statement, giving back its
    // references before the next build.
    EXPECT_TRUE(c.isMultiplyNode(intervalFirst.Build<Single>(SE_ARITH_MULTIPLY)));
    EXPECT_TRUE(c.isDivideNode(intervalFirst.Build<Single>(SE_ARITH_DIVIDE)));

    // A number times an interval: the same class, the interval as first child.
    Operands numberFirst(c.sqlType, c.isUnsigned, SQL_INTERVAL_DAY, false);
    const std::unique_ptr<ETValueExpr> swapped = numberFirst.Build<Single>(SE_ARITH_MULTIPLY);
    EXPECT_TRUE(c.isMultiplyNode(swapped));
    // Child 0 is the right operand and child 1 the left: the builder has swapped them, so one node
    // class can serve both orders.
    EXPECT_EQ(numberFirst.right.Get(), swapped->GetChild(0));
    EXPECT_EQ(numberFirst.left.Get(), swapped->GetChild(1));
    // The node holds one reference to each operand, the builder none.
    EXPECT_EQ(2, numberFirst.left->GetRefCount());
    // The counts hold while `swapped` is alive; destroying it earlier would leave one reference
    // each.
    EXPECT_EQ(2, numberFirst.right->GetRefCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, IntervalNumberTableTest, ::testing::ValuesIn(NUMBER_CASES),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(IntervalBuilderTest, BuildsSumDifferenceAndNegationWithoutLookingAtTheRightType)
{
    // VARCHAR is a type the product refuses, so building a sum and a difference beside it shows
    // that these two do not check the right type.
    Operands operands(SQL_INTERVAL_DAY_TO_SECOND, false, SQL_VARCHAR, false);
    using DaySecond = TDWDaySecondInterval;
    using AddNode = ETBinaryArithmeticExprT<ETAddIntervalSecondFunctorT<DaySecond, DaySecond, DaySecond>>;
    using SubtractNode = ETBinaryArithmeticExprT<ETSubtractIntervalSecondFunctorT<DaySecond, DaySecond, DaySecond>>;
    EXPECT_TRUE(Is<AddNode>(operands.Build<DaySecond>(SE_ARITH_ADD)));
    EXPECT_TRUE(Is<SubtractNode>(operands.Build<DaySecond>(SE_ARITH_SUBTRACT)));

    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTERVAL_SECOND);
    SharedPtr<ETScriptedValueExpr> operand(new ETScriptedValueExpr());
    // A negation has no right operand: its type is null and its pointer empty, and the builder
    // must not touch either.
    const std::unique_ptr<ETValueExpr> negation(MakeNewIntervalSecondsExpression<TDWSecondInterval>(
        SE_ARITH_NEGATE, type.get(), SharedPtr<ETValueExpr>(operand.Get()), nullptr, SharedPtr<ETValueExpr>()));
    EXPECT_TRUE(Is<ETUnaryArithmeticExprT<ETIntervalNegateFunctorT<TDWSecondInterval>>>(negation));
    // One child, so the empty right operand has not been added as a second.
    EXPECT_EQ(1U, negation->GetChildCount());
}

// Error 53: the interval's name first for both orders of a product, the left name first for a
// quotient; nothing kept of the operands.
struct RefusalCase
{
    // One refused combination and the order in which the message names its types.
    const char* name;
    SEArithmeticExprType op;
    short leftType;
    short rightType;
    bool intervalNameFirst; // else the left name first
    const char* word;
};

class IntervalBuilderRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(IntervalBuilderRefusalTest, RaisesError53WithTheNamesInOrder)
{
    const RefusalCase& c = GetParam();
    // The left and right types come from the row, while the builder is the day-to-second one in
    // each case.
    Operands operands(c.leftType, false, c.rightType, false);
    const bool leftIsInterval = operands.leftType->IsIntervalType();
    // Works out the expected names. For BINARY times an interval the left is no interval, so the
    // right type is named first; for two intervals, or a quotient, the left type stays first.
    const SqlTypeMetadata* first =
        (c.intervalNameFirst && !leftIsInterval) ? operands.rightType.get() : operands.leftType.get();
    const SqlTypeMetadata* second = (first == operands.leftType.get()) ? operands.rightType.get() : operands.leftType.get();
    try
    {
        operands.Build<TDWDaySecondInterval>(c.op);
        // FAIL returns from the test, so the reference counts below are checked after a refusal,
        // not after an unexpected success.
        FAIL() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidBinaryArithmeticOperandType", e.GetMessageKeyOrText().GetAsUTF8());
        // ASSERT and not EXPECT, because the lines below index the parameters and would read past
        // the end of a shorter list.
        ASSERT_EQ(3U, e.GetMessageParams().size());
        EXPECT_EQ(first->GetTypeName().GetAsUTF8(), e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ(second->GetTypeName().GetAsUTF8(), e.GetMessageParams()[1].GetAsUTF8());
        EXPECT_EQ(c.word, e.GetMessageParams()[2].GetAsUTF8());
    }
    // One reference is the test's own; a second would mean that the refused build had kept an
    // operand.
    EXPECT_EQ(1, operands.left->GetRefCount());
    EXPECT_EQ(1, operands.right->GetRefCount());
}

// Products are refused for two intervals and for a partner that is no number, on either side. A
// quotient is refused when the divisor is an interval, even with a number on the left, and when it
// is a date.
const std::vector<RefusalCase> REFUSAL_CASES = {
    {"TwoIntervals", SE_ARITH_MULTIPLY, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, true,
        "multiplication"},
    {"BinaryTimesInterval", SE_ARITH_MULTIPLY, SQL_BINARY, SQL_INTERVAL_DAY_TO_SECOND, true, "multiplication"},
    {"IntervalTimesCharacter", SE_ARITH_MULTIPLY, SQL_INTERVAL_DAY_TO_SECOND, SQL_VARCHAR, true, "multiplication"},
    {"NumberByInterval", SE_ARITH_DIVIDE, SQL_INTEGER, SQL_INTERVAL_DAY_TO_SECOND, false, "division"},
    {"IntervalByDate", SE_ARITH_DIVIDE, SQL_INTERVAL_DAY_TO_SECOND, SQL_TYPE_DATE, false, "division"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntervalBuilderRefusalTest, ::testing::ValuesIn(REFUSAL_CASES),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(IntervalBuilderTest, RefusesAnUnknownOperatorAsAnInvalidArgument)
{
    Operands operands(SQL_INTERVAL_DAY, false, SQL_INTEGER, false);
    // The type pair is one that a product or quotient accepts, so the refusal can come from the
    // operator alone.
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] {
        operands.Build<Single>(static_cast<SEArithmeticExprType>(5));
    }));
    // Without a right operand (as for a negation) the unknown operator is still refused, not
    // dereferenced.
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTERVAL_SECOND);
    // Held by the test so that its count can be read after the builder has thrown.
    SharedPtr<ETScriptedValueExpr> operand(new ETScriptedValueExpr());
    EXPECT_EQ("InvalidArgument", SQLEngineTestSupport::ThrownKey([&] {
        MakeNewIntervalSecondsExpression<TDWSecondInterval>(static_cast<SEArithmeticExprType>(7), type.get(),
            SharedPtr<ETValueExpr>(operand.Get()), nullptr, SharedPtr<ETValueExpr>());
    }));
    EXPECT_EQ(1, operand->GetRefCount());
}

// A number times an interval computes at the interval's fractional-seconds precision, as the
// interval times the number does.
TEST(IntervalBuilderTest, SwappedProductComputesAtTheIntervalsPrecision)
{
    // Runs the same product in both orders and expects the same text, with the order shown in the
    // failure message.
    for (bool numberFirst : {false, true})
    {
        Operands operands(numberFirst ? SQL_DECIMAL : SQL_INTERVAL_SECOND, false,
            numberFirst ? SQL_INTERVAL_SECOND : SQL_DECIMAL, false);
        SqlTypeMetadata& interval = numberFirst ? *operands.rightType : *operands.leftType;
        // The interval's own precision is 3 and the result's is set to 6 further down. They differ
        // on purpose: at six digits the fraction 1 would mean 1.000001 s instead of 1.001 s.
        interval.SetPrecision(3);
        // From here on the operands are named by role, so the values and call counts below fit
        // both orders.
        ETScriptedValueExpr& intervalNode = numberFirst ? *operands.right : *operands.left;
        ETScriptedValueExpr& numberNode = numberFirst ? *operands.left : *operands.right;
        // One second and a fraction of 1, whose unit is set by the precision and not stored as
        // text.
        intervalNode.SetValue(Bytes(TDWSecondInterval(1, 1, false)));
        numberNode.SetValue(Bytes(TDWExactNumericType("1.5", true)));
        const std::unique_ptr<ETValueExpr> node = operands.Build<TDWSecondInterval>(SE_ARITH_MULTIPLY);

        std::unique_ptr<ETDataRequest> result = ETTestSupport::MakeRequest(SQL_INTERVAL_SECOND);
        // The expected 1.501 also shows that the product is cut and not rounded, since 1.5015
        // rounded to thousandths would be 1.502.
        result->GetSqlData()->GetMetadata()->SetPrecision(6);
        node->RetrieveData(*result);
        // 1.001 s (thousandths) times 1.5 is 1.5015 s, kept in thousandths.
        EXPECT_EQ("1.501", ETTestSupport::HeldValue<TDWSecondInterval>(*result).ToString(3)) << numberFirst;
        // One read per operand: swapping the children must not lead to a second retrieval.
        EXPECT_EQ(1, intervalNode.Calls("RetrieveData"));
        EXPECT_EQ(1, numberNode.Calls("RetrieveData"));
    }
}

TEST(IntervalBuilderTest, ChoosesTheBuilderByTheIntervalType)
{
    Operands operands(SQL_INTERVAL_MINUTE_TO_SECOND, false, SQL_TINYINT, true);
    // The first argument selects the interval class; here it agrees with the left operand's type,
    // and the unsigned TINYINT selects unsigned char as the number type.
    const std::unique_ptr<ETValueExpr> node(MakeNewIntervalExprForType(SQL_INTERVAL_MINUTE_TO_SECOND, SE_ARITH_DIVIDE,
        operands.leftType.get(), SharedPtr<ETValueExpr>(operands.left.Get()), operands.rightType.get(),
        SharedPtr<ETValueExpr>(operands.right.Get())));
    using MinuteSecondByTinyint = DivideNode<TDWMinuteSecondInterval, unsigned char>;
    EXPECT_TRUE(Is<MinuteSecondByTinyint>(node));
    // A SQL type that is no interval gives a null pointer and no exception, so a caller has to
    // test the result before using it.
    EXPECT_EQ(nullptr, MakeNewIntervalExprForType(SQL_INTEGER, SE_ARITH_ADD, operands.leftType.get(),
                           SharedPtr<ETValueExpr>(operands.left.Get()), operands.rightType.get(),
                           SharedPtr<ETValueExpr>(operands.right.Get())));
}

} // namespace
