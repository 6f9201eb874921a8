/*
 * Checks which node class ETArithmeticExprFactory builds for an operation, a result type and
 * operand types, and which error it raises when it refuses them. The fixture's Built turns either
 * outcome into a text, and a table of cases compares that text with the expected one. After each
 * case the reference counts of the two shared operands show whether the node let go of them.
 * Separate tests cover the order of the children, a computed date, functors offered by a data
 * engine and missing operands.
 */
#include "ETArithmeticTestSupport.h"
#include "../ETScriptedValueExpr.h"

#include "SQLEngine/DSIExt/DSIExtBinaryValueFunctor.h"
#include "SQLEngine/DSIExt/DSIExtUnaryValueFunctor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

// Built casts the values 0 to 3 straight to SEArithmeticExprType, so they have to match the
// enumerators for the four binary operations.
constexpr int ADD = 0;
constexpr int SUB = 1;
constexpr int MUL = 2;
constexpr int DIV = 3;
// Not a binary operation: Built tests for it first and calls the unary factory method, so this
// value is not cast to the enum.
constexpr int NEG = 4;

// Writes 42 into an INTEGER result, as a data engine's own functor would.
class FortyTwoFunctor : public DSIExtBinaryValueFunctor
{
public:
    // Treats the result buffer as an int, so it may only run against an INTEGER result. The test
    // that retrieves data uses one; where the result type is SQL_VARBINARY only the node's class
    // name is looked at.
    bool Evaluate(ETDataRequest& output) override
    {
        *static_cast<int*>(output.GetSqlData()->GetBuffer()) = 42;
        return false;
    }
};

class NegatingFunctor : public DSIExtUnaryValueFunctor
{
public:
    bool Evaluate(ETDataRequest& output) override
    {
        *static_cast<int*>(output.GetSqlData()->GetBuffer()) = -42;
        return false;
    }
};

// Offers a functor whatever the operation or type, including types the factory refuses by itself.
// That makes it possible to see whether an offered functor is considered before the types are
// checked.
class OfferingFunctorFactory : public DSIExtFunctorFactory
{
public:
    AutoPtr<DSIExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(SEArithmeticExprType, SqlTypeMetadata*) override
    {
        // Each call creates a new functor and passes its ownership to the caller through the
        // AutoPtr.
        return AutoPtr<DSIExtBinaryValueFunctor>(new FortyTwoFunctor());
    }
    AutoPtr<DSIExtUnaryValueFunctor> CreateNegationFunctor(SqlTypeMetadata*) override
    {
        return AutoPtr<DSIExtUnaryValueFunctor>(new NegatingFunctor());
    }
};

// Supplies two scripted operands and Built, which reduces a factory call to one comparable text.
class ETArithmeticExprFactoryTest : public ::testing::Test
{
protected:
    // The class built, or what was raised without its last parameter (a line, for internal errors).
    std::string Built(int op, short resultSql, bool resultUnsigned, short leftSql, short rightSql,
        IFunctorFactory* functors = nullptr)
    {
        // The metadata objects outlive the node, which is created and destroyed inside the lambda
        // below.
        std::unique_ptr<SqlTypeMetadata> result = MakeType(resultSql, resultUnsigned);
        std::unique_ptr<SqlTypeMetadata> left = MakeType(leftSql);
        std::unique_ptr<SqlTypeMetadata> right = MakeType(rightSql);
        std::string name;
        // Yields a description of whatever the lambda throws, which is the text returned for a
        // refused combination.
        const std::string thrown = ThrownPlace([&] {
            // Owning the node here destroys it when the lambda ends, so its references to the
            // operands are gone by the time Built returns; the dispatch test counts on that. A
            // negation passes only the result type and the left operand, so the right type of such
            // a case has no effect.
            std::unique_ptr<ETValueExpr> node((NEG == op)
                    ? ETArithmeticExprFactory::MakeNewUnaryExpr(result.get(), m_left, functors)
                    : ETArithmeticExprFactory::MakeNewBinaryExpr(static_cast<SEArithmeticExprType>(op), result.get(),
                          left.get(), m_left, right.get(), m_right, functors));
            // Reached only if the factory did not throw, so an empty name afterwards means that
            // the combination was refused.
            name = NodeClassName(*node);
        });
        return name.empty() ? thrown : name;
    }

    // The fixture keeps one reference to each operand, which is the count of 1 that the dispatch
    // test expects once the node is gone.
    SharedPtr<ETValueExpr> m_left = SharedPtr<ETValueExpr>(new ETScriptedValueExpr("left"));
    SharedPtr<ETValueExpr> m_right = SharedPtr<ETValueExpr>(new ETScriptedValueExpr("right"));
};

// One factory call and its expected outcome.
struct DispatchCase
{
    const char* name;
    int op;
    short resultSql;
    // Applies to the result only; Built makes both operand types without an unsigned flag.
    bool resultUnsigned;
    short leftSql;
    // Just a placeholder in the negation rows, where Built does not hand it to the factory.
    short rightSql;
    // Either a node class name, an error key with its parameters joined by '|', or the marker
    // INTERVAL_PRODUCT, which the test handles separately.
    const char* expected;
};

// Neighbouring rows often differ in one field to show what decides. IntegerSum and
// UnsignedResultChoosesUnsigned have the same operands, and only the result's flag turns int into
// unsigned int. DateMinusDate is accepted with a DOUBLE result, while the same operands with a
// DATE result are refused. The older codes SQL_DATE and SQL_TIMESTAMP are expected to lead to the
// same classes as SQL_TYPE_DATE and SQL_TYPE_TIMESTAMP.
const std::vector<DispatchCase> DISPATCH_CASES = {
    {"IntegerSum", ADD, SQL_INTEGER, false, SQL_INTEGER, SQL_INTEGER,
        "ETBinaryArithmeticExprT<ETAddFunctorT<int, int, int>>"},
    {"UnsignedResultChoosesUnsigned", ADD, SQL_INTEGER, true, SQL_INTEGER, SQL_INTEGER,
        "ETBinaryArithmeticExprT<ETAddFunctorT<unsigned int, unsigned int, unsigned int>>"},
    {"TinyintQuotient", DIV, SQL_TINYINT, false, SQL_TINYINT, SQL_TINYINT,
        "ETBinaryArithmeticExprT<ETDivideFunctorT<signed char, signed char, signed char>>"},
    {"RealQuotient", DIV, SQL_REAL, false, SQL_REAL, SQL_REAL, "ETBinaryArithmeticExprT<ETDivideFloatFunctorT<float>>"},
    {"FloatIsDouble", MUL, SQL_FLOAT, false, SQL_FLOAT, SQL_FLOAT,
        "ETBinaryArithmeticExprT<ETMultiplyFunctorT<double, double, double>>"},
    {"DecimalQuotient", DIV, SQL_NUMERIC, false, SQL_NUMERIC, SQL_NUMERIC,
        "ETBinaryArithmeticExprT<ETDivideExactNumericFunctor>"},
    {"BigintNegation", NEG, SQL_BIGINT, false, SQL_BIGINT, SQL_BIGINT,
        "ETUnaryArithmeticExprT<ETNegateFunctorT<long long>>"},
    {"UnsignedNegation", NEG, SQL_INTEGER, true, SQL_INTEGER, SQL_INTEGER,
        "InvalidArgument|ETree/Value/ETArithmeticExprFactory"},
    // A datetime result decides first, whatever the operands.
    {"DatePlusInteger", ADD, SQL_TYPE_DATE, false, SQL_TYPE_DATE, SQL_INTEGER,
        "ETBinaryArithmeticExprT<ETAddFunctorT<TDWDate, TDWDate, int>>"},
    {"IntegerPlusDateIsSwapped", ADD, SQL_TYPE_DATE, false, SQL_INTEGER, SQL_TYPE_DATE,
        "ETBinaryArithmeticExprT<ETAddFunctorT<TDWDate, TDWDate, int>>"},
    {"TimestampMinusSmallint", SUB, SQL_TYPE_TIMESTAMP, false, SQL_TYPE_TIMESTAMP, SQL_SMALLINT,
        "ETBinaryArithmeticExprT<ETSubtractFunctorT<TDWTimestamp, TDWTimestamp, short>>"},
    {"TimestampPlusReal", ADD, SQL_TYPE_TIMESTAMP, false, SQL_TYPE_TIMESTAMP, SQL_REAL,
        "InvalidBinaryArithmeticOperandType|SQL_TYPE_TIMESTAMP|SQL_REAL"},
    {"DateTimesInteger", MUL, SQL_TYPE_DATE, false, SQL_TYPE_DATE, SQL_INTEGER,
        "InvalidBinaryArithmeticOperandType|SQL_TYPE_DATE|SQL_INTEGER"},
    {"IntegerPlusIntegerIntoADate", ADD, SQL_TYPE_DATE, false, SQL_INTEGER, SQL_INTEGER,
        "InvalidBinaryArithmeticOperandType|SQL_INTEGER|SQL_INTEGER"},
    // A difference is a DOUBLE in days: it has no place in a datetime result's holder.
    {"DateMinusDateIntoADate", SUB, SQL_TYPE_DATE, false, SQL_TYPE_DATE, SQL_TYPE_DATE,
        "InvalidBinaryArithmeticOperandType|SQL_TYPE_DATE|SQL_TYPE_DATE"},
    {"TimestampMinusDateIntoATimestamp", SUB, SQL_TYPE_TIMESTAMP, false, SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE,
        "InvalidBinaryArithmeticOperandType|SQL_TYPE_TIMESTAMP|SQL_TYPE_DATE"},
    {"DateNegation", NEG, SQL_TYPE_DATE, false, SQL_TYPE_DATE, SQL_TYPE_DATE,
        "ETUnaryArithmeticExprT<ETNegateFunctorT<TDWDate>>"},
    // A difference of datetimes has a DOUBLE result and dispatches on its left operand.
    {"DateMinusDate", SUB, SQL_DOUBLE, false, SQL_TYPE_DATE, SQL_TYPE_DATE,
        "ETBinaryArithmeticExprT<ETSubtractFunctorT<double, TDWDate, TDWDate>>"},
    {"DateMinusTimestamp", SUB, SQL_DOUBLE, false, SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP,
        "ETBinaryArithmeticExprT<ETSubtractFunctorT<double, TDWDate, TDWTimestamp>>"},
    {"TimestampMinusTimestamp", SUB, SQL_DOUBLE, false, SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP,
        "ETBinaryArithmeticExprT<ETSubtractFunctorT<double, TDWTimestamp, TDWTimestamp>>"},
    {"TimestampMinusDate", SUB, SQL_DOUBLE, false, SQL_TYPE_TIMESTAMP, SQL_DATE,
        "ETBinaryArithmeticExprT<ETSubtractFunctorT<double, TDWTimestamp, TDWDate>>"},
    {"DateMinusTime", SUB, SQL_DOUBLE, false, SQL_TYPE_DATE, SQL_TYPE_TIME,
        "InvalidBinaryArithmeticOperandType|SQL_TYPE_DATE|SQL_TYPE_TIME"},
    // Characters concatenate and do nothing else.
    {"CharConcatenation", ADD, SQL_VARCHAR, false, SQL_CHAR, SQL_VARCHAR, "ETBinaryArithmeticExprT<ETAddCharFunctor>"},
    {"WideConcatenation", ADD, SQL_WVARCHAR, false, SQL_WCHAR, SQL_WCHAR, "ETBinaryArithmeticExprT<ETAddWCharFunctor>"},
    {"CharDifference", SUB, SQL_CHAR, false, SQL_CHAR, SQL_CHAR,
        "InvalidBinaryArithmeticOperandType|SQL_CHAR|SQL_CHAR"},
    {"CharNegation", NEG, SQL_CHAR, false, SQL_CHAR, SQL_CHAR, "InvalidArithmeticOperandType|SQL_CHAR"},
    {"BinarySum", ADD, SQL_VARBINARY, false, SQL_VARBINARY, SQL_VARBINARY,
        "InvalidBinaryArithmeticOperandType|SQL_VARBINARY|SQL_VARBINARY"},
    {"TimeNegation", NEG, SQL_TYPE_TIME, false, SQL_TYPE_TIME, SQL_TYPE_TIME, "InvalidArithmeticOperandType|SQL_TYPE_TIME"},
    {"BitProduct", MUL, SQL_BIT, false, SQL_BIT, SQL_BIT, "InvalidBinaryArithmeticOperandType|SQL_BIT|SQL_BIT"},
    // A product with an interval result dispatches on the result, so the number may come first.
    {"IntegerTimesIntervalDay", MUL, SQL_INTERVAL_DAY, false, SQL_INTEGER, SQL_INTERVAL_DAY, "INTERVAL_PRODUCT"},
    {"IntervalDayTimesInteger", MUL, SQL_INTERVAL_DAY, false, SQL_INTERVAL_DAY, SQL_INTEGER, "INTERVAL_PRODUCT"},
    {"GuidSum", ADD, SQL_GUID, false, SQL_GUID, SQL_GUID, "InvalidSqlDataType|SQL_GUID|ETree/Value/ETArithmeticExprFactory"},
    {"GuidNegation", NEG, SQL_GUID, false, SQL_GUID, SQL_GUID,
        "InvalidSqlDataType|SQL_GUID|ETree/Value/ETArithmeticExprFactory"},
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ETArithmeticDispatchTest : public ETArithmeticExprFactoryTest, public ::testing::WithParamInterface<DispatchCase>
{
};

TEST_P(ETArithmeticDispatchTest, BuildsTheNodeOfTheTypes)
{
    const DispatchCase& c = GetParam();
    const std::string built = Built(c.op, c.resultSql, c.resultUnsigned, c.leftSql, c.rightSql);
    // The interval rows do not spell out a full class name; they are checked by two fragments of
    // it instead.
    if (std::string("INTERVAL_PRODUCT") == c.expected)
    {
        // Either order gives the interval-times-number node over the interval class and the number.
        EXPECT_NE(std::string::npos, built.find("TDWSingleFieldInterval")) << built;
        // The number must be the last template argument, even when the integer was the left
        // operand.
        EXPECT_NE(std::string::npos, built.find(", int>")) << built;
    }
    else
    {
        EXPECT_EQ(c.expected, built);
    }
    // Refused or built and freed: the operands' references are back to the test's own.
    EXPECT_EQ(1, m_left->GetRefCount());
    // Checked for both operands, since a refusal or a swap could leave a reference on just one
    // side.
    EXPECT_EQ(1, m_right->GetRefCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, ETArithmeticDispatchTest, ::testing::ValuesIn(DISPATCH_CASES),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

// Looks at the children themselves, because the class name alone does not show which operand ended
// up on which side.
TEST_F(ETArithmeticExprFactoryTest, TheDatetimeBecomesTheLeftChild)
{
    std::unique_ptr<SqlTypeMetadata> date = MakeType(SQL_TYPE_DATE);
    std::unique_ptr<SqlTypeMetadata> integer = MakeType(SQL_INTEGER);
    std::unique_ptr<ETValueExpr> swapped(ETArithmeticExprFactory::MakeNewBinaryExpr(
        SE_ARITH_ADD, date.get(), integer.get(), m_left, date.get(), m_right, nullptr));
    // The integer was passed on the left and the date on the right, so child 0 has to be the right
    // operand. Comparing pointers shows that it is the same object and not a copy.
    EXPECT_EQ(m_right.Get(), swapped->GetChild(0));
    EXPECT_EQ(m_left.Get(), swapped->GetChild(1));

    // With the date already on the left there is nothing to swap, and the order passed in has to
    // stay.
    std::unique_ptr<ETValueExpr> kept(ETArithmeticExprFactory::MakeNewBinaryExpr(
        SE_ARITH_ADD, date.get(), date.get(), m_left, integer.get(), m_right, nullptr));
    EXPECT_EQ(m_left.Get(), kept->GetChild(0));
    EXPECT_EQ(2u, kept->GetChildCount());
}

// Complements the child order test with a real evaluation: swapping the nodes without matching
// their types would show up in the computed date.
TEST_F(ETArithmeticExprFactoryTest, IntegerPlusDateComputesOverTheSwappedOperands)
{
    ArithmeticRun<TDWDate, int, TDWDate> run(ADD, MakeType(SQL_TYPE_DATE), MakeType(SQL_INTEGER), MakeType(SQL_TYPE_DATE));
    // 2020 is a leap year, so two days after 28 February pass the 29th and reach 1 March.
    EXPECT_EQ("2020-03-01", run.Outcome(2, TDWDate("2020-02-28", true)));
}

TEST_F(ETArithmeticExprFactoryTest, AnOfferedFunctorWinsEvenForRefusedTypes)
{
    OfferingFunctorFactory functors;
    // The table expects this sum, and the GUID negation below, to be refused when no functor is
    // offered. The class without the T suffix is the node that works through a supplied functor.
    EXPECT_EQ("ETBinaryArithmeticExpr", Built(ADD, SQL_VARBINARY, false, SQL_VARBINARY, SQL_VARBINARY, &functors));
    EXPECT_EQ("ETUnaryArithmeticExpr", Built(NEG, SQL_GUID, false, SQL_GUID, SQL_GUID, &functors));

    std::unique_ptr<SqlTypeMetadata> integer = MakeType(SQL_INTEGER);
    // Uses the overload without operand types. The operation is a division, yet the result must be
    // 42, which shows that the offered functor produced the value.
    std::unique_ptr<ETValueExpr> node(
        ETArithmeticExprFactory::MakeNewBinaryExpr(SE_ARITH_DIVIDE, integer.get(), m_left, m_right, &functors));
    // The holder is INTEGER because the functor writes an int into its buffer.
    ETDataRequest result(integer.get(), true);
    node->RetrieveData(result);
    EXPECT_EQ(42, HeldValue<int>(result));
}

// A functor factory that is present but not overridden must not block the typed dispatch: the node
// has to be the typed class for short operands.
TEST_F(ETArithmeticExprFactoryTest, TheDefaultFunctorFactoryTakesTheTypedRoute)
{
    DSIExtFunctorFactory defaults;
    EXPECT_EQ("ETBinaryArithmeticExprT<ETSubtractFunctorT<short, short, short>>",
        Built(SUB, SQL_SMALLINT, false, SQL_SMALLINT, SQL_SMALLINT, &defaults));
}

TEST_F(ETArithmeticExprFactoryTest, RefusesMissingOperands)
{
    std::unique_ptr<SqlTypeMetadata> integer = MakeType(SQL_INTEGER);
    // An empty SharedPtr takes the place of the missing operand.
    const SharedPtr<ETValueExpr> none;
    // Left and right are tried separately with the other operand present, so each error can only
    // come from the one that is missing.
    EXPECT_EQ("InvalidArgument|ETree/Value/ETArithmeticExprFactory",
        ThrownPlace([&] { ETArithmeticExprFactory::MakeNewBinaryExpr(SE_ARITH_ADD, integer.get(), none, m_right, nullptr); }));
    EXPECT_EQ("InvalidArgument|ETree/Value/ETArithmeticExprFactory",
        ThrownPlace([&] { ETArithmeticExprFactory::MakeNewBinaryExpr(SE_ARITH_ADD, integer.get(), m_left, none, nullptr); }));
    // The unary method has a single operand and has to refuse it in the same way.
    EXPECT_EQ("InvalidArgument|ETree/Value/ETArithmeticExprFactory",
        ThrownPlace([&] { ETArithmeticExprFactory::MakeNewUnaryExpr(integer.get(), none, nullptr); }));
}

} // namespace
