/*
 * Checks how arithmetic nodes treat NULL operands and a request with an offset and a small size
 * limit. Operands count their retrievals, so a test sees both the result and whether each side was
 * read. A run builds its node at the first evaluation and reuses it, so later steps in a test also
 * check that nothing is left over from earlier rows.
 */
#include "ETArithmeticTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

constexpr int ADD = 0;
constexpr int DIV = 3;

TEST(ETArithmeticNodeTest, ANullSideGivesNullAndBothOperandsAreRead)
{
    ArithmeticRun<int, int, int> run(ADD);
    run.Left().SetNull();
    run.Right().SetValue(1);
    EXPECT_EQ("NULL", run.Evaluate());
    EXPECT_EQ(1, run.Left().Retrievals());
    EXPECT_EQ(1, run.Right().Retrievals());

    run.Left().SetValue(2);
    run.Right().SetNull();
    EXPECT_EQ("NULL", run.Evaluate());
    // The count runs on across evaluations: two rows so far, one read in each.
    EXPECT_EQ(2, run.Right().Retrievals());

    // The holders are cleared for each row: a value after NULLs is computed again.
    run.Right().SetValue(3);
    EXPECT_EQ("5", run.Evaluate());
}

TEST(ETArithmeticNodeTest, NullBeforeTheZeroDivisorCheck)
{
    ArithmeticRun<int, int, int> integers(DIV);
    integers.Left().SetNull();
    integers.Right().SetValue(0);
    // A zero divisor alone raises an error, so getting NULL here shows that the NULL test comes
    // first.
    EXPECT_EQ("NULL", integers.Evaluate());

    ArithmeticRun<TDWExactNumericType, TDWExactNumericType, TDWExactNumericType> exact(DIV);
    exact.Left().SetValue(Exact("1"));
    exact.Right().SetNull();
    EXPECT_EQ("NULL", exact.Evaluate());
    exact.Left().SetNull();
    exact.Right().SetValue(Exact("0.00"));
    EXPECT_EQ("NULL", exact.Evaluate());
}

TEST(ETArithmeticNodeTest, NegationOfNullIsNull)
{
    std::unique_ptr<SqlTypeMetadata> type = TypeOf<long long>();
    ETTypedValueT<long long>* operand = new ETTypedValueT<long long>();
    SharedPtr<ETValueExpr> held(operand);
    std::unique_ptr<ETValueExpr> node(ETArithmeticExprFactory::MakeNewUnaryExpr(type.get(), held, nullptr));
    ETDataRequest result(type.get(), true);
    EXPECT_FALSE(node->RetrieveData(result));
    EXPECT_TRUE(result.GetSqlData()->IsNull());
    EXPECT_EQ(1, operand->Retrievals());
}

TEST(ETArithmeticNodeTest, AnOffsetOrSmallMaximumStillGetsTheWholeValue)
{
    ArithmeticRun<long long, long long, long long> run(ADD);
    // The sum 0x100000011 needs more than four bytes, so a result cut by the offset or the size
    // would differ.
    run.Left().SetValue(0x100000000LL);
    run.Right().SetValue(0x11);
    std::unique_ptr<SqlTypeMetadata> type = TypeOf<long long>();
    ETDataRequest result(type.get(), true);
    result.SetOffset(3);
    result.SetMaxSize(1);
    EXPECT_FALSE(run.Node().RetrieveData(result));
    EXPECT_EQ(0x100000011LL, HeldValue<long long>(result));
}

} // namespace
