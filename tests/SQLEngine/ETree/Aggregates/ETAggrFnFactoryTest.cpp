// The aggregate-function factory over (function x quantifier x argument type): the class it
// builds for each accepted combination, the line its internal error names for each refused one.

#include "AggregateTestSupport.h"
#include "../../AETree/AEValueTestNodes.h"
#include "../ETThrownText.h"

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/ETree/Aggregates/ETAggrFnFactory.h"
#include "SQLEngine/ETree/Aggregates/ETAggrFnTypeLists.h"
#include "SQLEngine/ETree/Aggregates/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETExtremeCharAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMinAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdint>
#include <string>

namespace {

namespace SE = Orvex::SQLEngine;
namespace TDW = Orvex::Support;
using SE::SEAggrFunctionID;
using SE::SESetQuantifier;

// Short names for the case table below. A quantifier outside these two can still be passed by
// casting a number, as the last row of the table does.
const SESetQuantifier ALL = SE::SE_SET_QUANTIFIER_ALL;
const SESetQuantifier DISTINCT = SE::SE_SET_QUANTIFIER_DISTINCT;

using Check = bool (*)(SE::ETValueExpr*);

// The node is an instance of exactly that class.
template <typename Class>
bool IsA(SE::ETValueExpr* node)
{
    // typeid on the dereferenced pointer yields the dynamic type, so a class derived from the
    // expected one does not match, as it would with dynamic_cast. Template arguments count too: a
    // node built as ETAvgAggrFn<double, int> fails a check for ETAvgAggrFn<double, unsigned int>.
    // The null test comes first because typeid throws on a dereferenced null pointer.
    return (nullptr != node) && (typeid(*node) == typeid(Class));
}

// One row of the choice table. Either m_built is set and m_error is an empty string that is not
// read, or m_built is null and m_error holds the last part of the expected error text.
struct FactoryCase
{
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // made of letters, digits and underscores, as GoogleTest requires.
    const char* m_name;
    SEAggrFunctionID m_function;
    SESetQuantifier m_quantifier;
    short m_sqlType;
    bool m_isUnsigned;
    // The class built, or null when the combination is refused with `m_error`.
    Check m_built;
    const char* m_error;
};

class ETAggrFnFactoryTest : public ::testing::TestWithParam<FactoryCase>
{
protected:
    // GoogleTest builds a new fixture for each row, so no row sees storage or a cancel flag left
    // by another. As a member it is destroyed after the test body's locals, which keeps the
    // context and the flag alive for as long as the node that was given them.
    ETTestSupport::AggregateEnvironment m_env;
};

TEST_P(ETAggrFnFactoryTest, BuildsTheChosenClassOrNamesTheRefusedBranch)
{
    const FactoryCase& c = GetParam();
    // The raw pointer is kept beside the shared one because SetType is called through it again
    // after the aggregate node has been made; heldOperand keeps the object alive meanwhile.
    auto* operand = new AETestNodes::FakeValue(AETestNodes::AE_NT_COLUMN, "x");
    AETestNodes::SharedPtr<AETestNodes::AEValueExpr> heldOperand(operand);
    // The algebraic node refuses some operand types when it is made; the factory reads the
    // operand's type when it is called, so the type is set after.
    operand->SetType(SQL_INTEGER);
    SE::AEAggrFunction aggrFn(c.m_function, c.m_quantifier, heldOperand);
    operand->SetType(c.m_sqlType, c.m_isUnsigned);
    // An int argument serves every row, whatever its SQL type, because this test never calls
    // Update or RetrieveData. Only the class of the node, its child and what it reports about
    // itself are examined.
    TDW::SharedPtr<ETTestSupport::ETTypedArgument<int>> argument(new ETTestSupport::ETTypedArgument<int>());

    if (nullptr == c.m_built)
    {
        // The parts of the text are joined by bars. For the AvgVarchar row the whole string is
        // "InvalidArgument|ETree/Value/ETAggrFnFactory|825", so a refusal from another branch of
        // the factory fails the row even though the exception kind is the same.
        EXPECT_EQ(std::string("InvalidArgument|ETree/Value/ETAggrFnFactory|") + c.m_error,
            ETTestSupport::ThrownText(
                [&] { SE::ETAggrFnFactory::MakeNewAggrFn(&aggrFn, argument, m_env.Cancel(), m_env.Context()); }));
        return;
    }
    TDW::SharedPtr<SE::ETValueExpr> node =
        SE::ETAggrFnFactory::MakeNewAggrFn(&aggrFn, argument, m_env.Cancel(), m_env.Context());
    // This has to be an ASSERT, as the lines below dereference the node. The message names the
    // class that was really built, and tests for null first so that composing it cannot throw.
    ASSERT_TRUE(c.m_built(node.Get())) << (node.IsNull() ? std::string("null") : typeid(*node.Get()).name());
    auto* aggregate = dynamic_cast<SE::ETAggregateFn*>(node.Get());
    ASSERT_NE(nullptr, aggregate);
    // Pointers are compared, so the node must hold the very argument it was given, not a copy or a
    // wrapper around it.
    EXPECT_EQ(argument.Get(), aggregate->GetChild(0));
    // The population flag and the function id travel together; a standard deviation reports the
    // id of the variance it is built on.
    SEAggrFunctionID expectedId = c.m_function;
    // For example, the StdDevPopSmallint row asks for SE_FUNCT_STDDEV_POP and expects
    // SE_FUNCT_VAR_POP back, while a row for AVG or COUNT expects its own id unchanged.
    if (SE::SE_FUNCT_STDDEV == c.m_function)
    {
        expectedId = SE::SE_FUNCT_VAR;
    }
    else if (SE::SE_FUNCT_STDDEV_POP == c.m_function)
    {
        expectedId = SE::SE_FUNCT_VAR_POP;
    }
    EXPECT_EQ(expectedId, aggregate->GetAggregationType());
    // Duplicates cannot change a maximum or a minimum, so those nodes report ALL even when
    // DISTINCT was asked for, as in the MaxDistinctInteger row. Every quantifier other than
    // DISTINCT is also expected to come back as ALL: the row that passes 7 does not expect 7.
    const bool isDistinct = (DISTINCT == c.m_quantifier) && (SE::SE_FUNCT_MAX != c.m_function) &&
                            (SE::SE_FUNCT_MIN != c.m_function);
    EXPECT_EQ(isDistinct ? DISTINCT : ALL, aggregate->GetQuantifierType());
}

// Each refused row pins the branch that rejects it. For AVG, SUM and the deviation and variance
// functions, that branch depends on the function and the quantifier: AvgVarchar and AvgGuid share
// "825", while AvgDistinctDate gives "821". MAX has a single one, so MaxLongVarchar and
// MaxDistinctGuid both expect "848". A new row needs a name of its own, and either a class check
// with an empty error or nullptr with the error's last part.
const FactoryCase FACTORY_CASES[] = {
    // AVG: numbers read as their own type and accumulate in double; the unsigned flag picks the
    // unsigned type for the integers only.
    {"AvgTinyint", SE::SE_FUNCT_AVG, ALL, SQL_TINYINT, false, IsA<SE::ETAvgAggrFn<double, signed char>>, ""},
    {"AvgUnsignedTinyint", SE::SE_FUNCT_AVG, ALL, SQL_TINYINT, true, IsA<SE::ETAvgAggrFn<double, unsigned char>>, ""},
    {"AvgBit", SE::SE_FUNCT_AVG, ALL, SQL_BIT, false, IsA<SE::ETAvgAggrFn<double, unsigned char>>, ""},
    {"AvgReal", SE::SE_FUNCT_AVG, ALL, SQL_REAL, false, IsA<SE::ETAvgAggrFn<double, float>>, ""},
    {"AvgFloat", SE::SE_FUNCT_AVG, ALL, SQL_FLOAT, false, IsA<SE::ETAvgAggrFn<double, double>>, ""},
    {"AvgUnsignedInteger", SE::SE_FUNCT_AVG, ALL, SQL_INTEGER, true, IsA<SE::ETAvgAggrFn<double, unsigned int>>, ""},
    {"AvgDecimal", SE::SE_FUNCT_AVG, ALL, SQL_DECIMAL, false,
        IsA<SE::ETAvgAggrFn<TDW::TDWExactNumericType, TDW::TDWExactNumericType>>, ""},
    {"AvgYearToMonth", SE::SE_FUNCT_AVG, ALL, SQL_INTERVAL_YEAR_TO_MONTH, false,
        IsA<SE::ETAvgAggrFn<TDW::TDWYearMonthInterval, TDW::TDWYearMonthInterval>>, ""},
    {"AvgDay", SE::SE_FUNCT_AVG, ALL, SQL_INTERVAL_DAY, false,
        IsA<SE::ETAvgAggrFn<TDW::TDWSingleFieldInterval, TDW::TDWSingleFieldInterval>>, ""},
    {"AvgDayToSecond", SE::SE_FUNCT_AVG, ALL, SQL_INTERVAL_DAY_TO_SECOND, false,
        IsA<SE::ETAvgIntervalSecondAggrFn<TDW::TDWDaySecondInterval, TDW::TDWDaySecondInterval>>, ""},
    {"AvgDistinctUnsignedBigint", SE::SE_FUNCT_AVG, DISTINCT, SQL_BIGINT, true,
        IsA<SE::ETAvgDistinctAggrFn<double, unsigned long long>>, ""},
    {"AvgDistinctNumeric", SE::SE_FUNCT_AVG, DISTINCT, SQL_NUMERIC, false,
        IsA<SE::ETAvgDistinctAggrFn<TDW::TDWExactNumericType, TDW::TDWExactNumericType>>, ""},
    {"AvgDistinctHourToMinute", SE::SE_FUNCT_AVG, DISTINCT, SQL_INTERVAL_HOUR_TO_MINUTE, false,
        IsA<SE::ETAvgDistinctAggrFn<TDW::TDWHourMinuteInterval, TDW::TDWHourMinuteInterval>>, ""},
    {"AvgDistinctMinuteToSecond", SE::SE_FUNCT_AVG, DISTINCT, SQL_INTERVAL_MINUTE_TO_SECOND, false,
        IsA<SE::ETAvgDistinctIntervalSecondAggrFn<TDW::TDWMinuteSecondInterval, TDW::TDWMinuteSecondInterval>>, ""},
    {"AvgVarchar", SE::SE_FUNCT_AVG, ALL, SQL_VARCHAR, false, nullptr, "825"},
    {"AvgGuid", SE::SE_FUNCT_AVG, ALL, SQL_GUID, false, nullptr, "825"},
    {"AvgDistinctDate", SE::SE_FUNCT_AVG, DISTINCT, SQL_TYPE_DATE, false, nullptr, "821"},
    // SUM: the same shape as AVG.
    {"SumInteger", SE::SE_FUNCT_SUM, ALL, SQL_INTEGER, false, IsA<SE::ETSumAggrFn<double, int>>, ""},
    {"SumDecimal", SE::SE_FUNCT_SUM, ALL, SQL_DECIMAL, false,
        IsA<SE::ETSumAggrFn<TDW::TDWExactNumericType, TDW::TDWExactNumericType>>, ""},
    {"SumHourToSecond", SE::SE_FUNCT_SUM, ALL, SQL_INTERVAL_HOUR_TO_SECOND, false,
        IsA<SE::ETSumIntervalSecondAggrFn<TDW::TDWHourSecondInterval, TDW::TDWHourSecondInterval>>, ""},
    {"SumDistinctUnsignedSmallint", SE::SE_FUNCT_SUM, DISTINCT, SQL_SMALLINT, true,
        IsA<SE::ETSumDistinctAggrFn<double, unsigned short>>, ""},
    {"SumDistinctDayToHour", SE::SE_FUNCT_SUM, DISTINCT, SQL_INTERVAL_DAY_TO_HOUR, false,
        IsA<SE::ETSumDistinctAggrFn<TDW::TDWDayHourInterval, TDW::TDWDayHourInterval>>, ""},
    {"SumDistinctSecond", SE::SE_FUNCT_SUM, DISTINCT, SQL_INTERVAL_SECOND, false,
        IsA<SE::ETSumDistinctIntervalSecondAggrFn<TDW::TDWSecondInterval, TDW::TDWSecondInterval>>, ""},
    {"SumTimestamp", SE::SE_FUNCT_SUM, ALL, SQL_TYPE_TIMESTAMP, false, nullptr, "903"},
    {"SumDistinctChar", SE::SE_FUNCT_SUM, DISTINCT, SQL_CHAR, false, nullptr, "899"},
    // STDDEV and VAR: numbers and exact numerics only; the population forms are the same classes.
    {"StdDevDouble", SE::SE_FUNCT_STDDEV, ALL, SQL_DOUBLE, false, IsA<SE::ETStdDevAggrFn<double, double>>, ""},
    {"StdDevDecimal", SE::SE_FUNCT_STDDEV, ALL, SQL_DECIMAL, false, IsA<SE::ETStdDevExactNumAggrFn>, ""},
    {"StdDevPopSmallint", SE::SE_FUNCT_STDDEV_POP, ALL, SQL_SMALLINT, false, IsA<SE::ETStdDevAggrFn<double, short>>,
        ""},
    {"StdDevDistinctNumeric", SE::SE_FUNCT_STDDEV, DISTINCT, SQL_NUMERIC, false,
        IsA<SE::ETStdDevDistinctExactNumAggrFn>, ""},
    {"StdDevPopDistinctBit", SE::SE_FUNCT_STDDEV_POP, DISTINCT, SQL_BIT, false,
        IsA<SE::ETStdDevDistinctAggrFn<double, unsigned char>>, ""},
    {"StdDevDay", SE::SE_FUNCT_STDDEV, ALL, SQL_INTERVAL_DAY, false, nullptr, "872"},
    {"StdDevDistinctVarchar", SE::SE_FUNCT_STDDEV, DISTINCT, SQL_VARCHAR, false, nullptr, "868"},
    {"StdDevPopDate", SE::SE_FUNCT_STDDEV_POP, ALL, SQL_TYPE_DATE, false, nullptr, "891"},
    {"StdDevPopDistinctGuid", SE::SE_FUNCT_STDDEV_POP, DISTINCT, SQL_GUID, false, nullptr, "887"},
    {"VarBigint", SE::SE_FUNCT_VAR, ALL, SQL_BIGINT, false, IsA<SE::ETVarAggrFn<double, long long>>, ""},
    {"VarPopDecimal", SE::SE_FUNCT_VAR_POP, ALL, SQL_DECIMAL, false, IsA<SE::ETVarExactNumAggrFn>, ""},
    {"VarDistinctReal", SE::SE_FUNCT_VAR, DISTINCT, SQL_REAL, false, IsA<SE::ETVarDistinctAggrFn<double, float>>, ""},
    {"VarPopDistinctDecimal", SE::SE_FUNCT_VAR_POP, DISTINCT, SQL_DECIMAL, false,
        IsA<SE::ETVarDistinctExactNumAggrFn>, ""},
    {"VarTime", SE::SE_FUNCT_VAR, ALL, SQL_TYPE_TIME, false, nullptr, "922"},
    {"VarDistinctBinary", SE::SE_FUNCT_VAR, DISTINCT, SQL_BINARY, false, nullptr, "918"},
    {"VarPopYearToMonth", SE::SE_FUNCT_VAR_POP, ALL, SQL_INTERVAL_YEAR_TO_MONTH, false, nullptr, "941"},
    {"VarPopDistinctWChar", SE::SE_FUNCT_VAR_POP, DISTINCT, SQL_WCHAR, false, nullptr, "937"},
    // MAX and MIN: typed values of every kind through one template, DISTINCT as the same node;
    // character values through the collator, binary values whole as byte strings.
    {"MaxInteger", SE::SE_FUNCT_MAX, ALL, SQL_INTEGER, false, IsA<SE::ETMaxAggrFn<int>>, ""},
    {"MaxDistinctInteger", SE::SE_FUNCT_MAX, DISTINCT, SQL_INTEGER, false, IsA<SE::ETMaxAggrFn<int>>, ""},
    {"MinUnsignedBigint", SE::SE_FUNCT_MIN, ALL, SQL_BIGINT, true, IsA<SE::ETMinAggrFn<unsigned long long>>, ""},
    {"MaxDecimal", SE::SE_FUNCT_MAX, ALL, SQL_DECIMAL, false, IsA<SE::ETMaxAggrFn<TDW::TDWExactNumericType>>, ""},
    {"MinTypeDate", SE::SE_FUNCT_MIN, ALL, SQL_TYPE_DATE, false, IsA<SE::ETMinAggrFn<TDW::TDWDate>>, ""},
    {"MaxOdbc2Time", SE::SE_FUNCT_MAX, ALL, SQL_TIME, false, IsA<SE::ETMaxAggrFn<TDW::TDWTime>>, ""},
    {"MaxOdbc2Timestamp", SE::SE_FUNCT_MAX, ALL, SQL_TIMESTAMP, false, IsA<SE::ETMaxAggrFn<TDW::TDWTimestamp>>, ""},
    {"MinDistinctDayToSecond", SE::SE_FUNCT_MIN, DISTINCT, SQL_INTERVAL_DAY_TO_SECOND, false,
        IsA<SE::ETMinAggrFn<TDW::TDWDaySecondInterval>>, ""},
    {"MaxMonth", SE::SE_FUNCT_MAX, ALL, SQL_INTERVAL_MONTH, false,
        IsA<SE::ETMaxAggrFn<TDW::TDWSingleFieldInterval>>, ""},
    {"MaxBinary", SE::SE_FUNCT_MAX, ALL, SQL_BINARY, false, IsA<SE::ETExtremeCharAggrFn<SE::ETMaxCharFunctor>>, ""},
    {"MinVarbinary", SE::SE_FUNCT_MIN, ALL, SQL_VARBINARY, false, IsA<SE::ETExtremeCharAggrFn<SE::ETMinCharFunctor>>,
        ""},
    {"MaxWVarchar", SE::SE_FUNCT_MAX, ALL, SQL_WVARCHAR, false, IsA<SE::ETExtremeCharAggrFn<SE::ETMaxCharFunctor>>,
        ""},
    {"MinDistinctChar", SE::SE_FUNCT_MIN, DISTINCT, SQL_CHAR, false,
        IsA<SE::ETExtremeCharAggrFn<SE::ETMinCharFunctor>>, ""},
    {"MaxLongVarchar", SE::SE_FUNCT_MAX, ALL, SQL_LONGVARCHAR, false, nullptr, "848"},
    {"MaxDistinctGuid", SE::SE_FUNCT_MAX, DISTINCT, SQL_GUID, false, nullptr, "848"},
    {"MinWLongVarchar", SE::SE_FUNCT_MIN, ALL, SQL_WLONGVARCHAR, false, nullptr, "854"},
    {"MinLongVarbinary", SE::SE_FUNCT_MIN, ALL, SQL_LONGVARBINARY, false, nullptr, "854"},
    {"SumGuid", SE::SE_FUNCT_SUM, ALL, SQL_GUID, false, nullptr, "903"},
    // COUNT takes every argument type, long data and GUID included.
    {"CountLongVarbinary", SE::SE_FUNCT_COUNT, ALL, SQL_LONGVARBINARY, false, IsA<SE::ETCountAggrFn>, ""},
    {"CountDistinctGuid", SE::SE_FUNCT_COUNT, DISTINCT, SQL_GUID, false, IsA<SE::ETCountDistinctAggrFn>, ""},
    {"CountDistinctWLongVarchar", SE::SE_FUNCT_COUNT, DISTINCT, SQL_WLONGVARCHAR, false,
        IsA<SE::ETCountDistinctAggrFn>, ""},
    // Any quantifier but DISTINCT builds the ALL form.
    {"AvgOtherQuantifier", SE::SE_FUNCT_AVG, SESetQuantifier(7), SQL_INTEGER, false,
        IsA<SE::ETAvgAggrFn<double, int>>, ""},
};

// The lambda replaces GoogleTest's default numbering with the row's name, so a failure reads as
// Choices/ETAggrFnFactoryTest.BuildsTheChosenClassOrNamesTheRefusedBranch/AvgTinyint and a single
// row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Choices, ETAggrFnFactoryTest, ::testing::ValuesIn(FACTORY_CASES),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.m_name); });

// MAX and MIN over binary values keep the whole value and its length, comparing unsigned bytes
// with a prefix before every longer value that begins with it.
TEST(ETAggrFnFactoryBinaryTest, MaxAndMinOverVarbinaryKeepWholeValues)
{
    // Both cases share one environment. It is declared before the loop so that it outlives the
    // nodes, which receive its cancel flag and context.
    ETTestSupport::AggregateEnvironment env;
    struct Case
    {
        SEAggrFunctionID m_function;
        std::string m_expected;
    };
    // The length is passed explicitly where a value contains a zero byte, since a std::string made
    // from the bare literal would stop there and turn 02 00 into 02. The four inputs sort as 01
    // FF, 01 FF 00, 02, 02 00, which makes 02 00 the maximum and 01 FF the minimum.
    for (const Case& c : {Case{SE::SE_FUNCT_MAX, std::string("\x02\x00", 2)}, Case{SE::SE_FUNCT_MIN, "\x01\xff"}})
    {
        SCOPED_TRACE(c.m_function);
        auto* operand = new AETestNodes::FakeValue(AETestNodes::AE_NT_COLUMN, "x");
        AETestNodes::SharedPtr<AETestNodes::AEValueExpr> heldOperand(operand);
        operand->SetType(SQL_VARBINARY);
        SE::AEAggrFunction aggrFn(c.m_function, ALL, heldOperand);
        TDW::SharedPtr<ETTestSupport::ETScriptedValueExpr> argument(new ETTestSupport::ETScriptedValueExpr());
        // The operand's type alone steers the factory to the character and binary implementation;
        // the argument node only delivers the bytes.
        TDW::SharedPtr<SE::ETValueExpr> node =
            SE::ETAggrFnFactory::MakeNewAggrFn(&aggrFn, argument, env.Cancel(), env.Context());
        // Follows the same protocol as FeedGroup, Reset and then one Update per row, written out
        // here because FeedGroup accepts only an ETTypedArgument.
        node->Reset();
        // The order of the rows matters. Each short value arrives before the longer one that
        // begins with it, so MAX has to replace 02 by 02 00, while MIN has to keep 01 FF when 01
        // FF 00 follows.
        for (const std::string& value :
            {std::string("\x01\xff"), std::string("\x02"), std::string("\x02\x00", 2), std::string("\x01\xff\x00", 3)})
        {
            // The value is set before Update because the aggregate takes the argument's current
            // value during that call.
            argument->SetValue(value);
            node->Update();
        }
        auto result = ETTestSupport::MakeRequest(SQL_VARBINARY);
        result->GetSqlData()->SetNull(false);
        node->RetrieveData(*result);
        EXPECT_EQ(c.m_expected, ETTestSupport::Shown(*result));
    }
}

// A signed TINYINT holder keeps `signed char`; the aggregates read it as that, never as a plain char,
// whose sign the platform chooses: -1 stays below 1 and adds up as -1.
TEST(ETAggrFnFactoryTinyintTest, SignedTinyintKeepsItsSignThroughEveryFamily)
{
    ETTestSupport::AggregateEnvironment env;
    struct Case
    {
        const char* m_name;
        SEAggrFunctionID m_function;
        SESetQuantifier m_quantifier;
        // Held as a double for every function, so that one table can serve results of different
        // SQL types; the switch below converts what was read before comparing.
        double m_expected;
    };
    // The rows fed are -1, 1, -1. Their distinct values are -1 and 1: the count is 2, the sum and
    // average are 0, and the population variance is (1 + 1) / 2 = 1. With duplicates kept, the sum
    // is -1. Were the byte read as unsigned, -1 would become 255, giving a sum of 511, a maximum
    // of 255 and a minimum of 1.
    const Case cases[] = {
        {"CountDistinct", SE::SE_FUNCT_COUNT, DISTINCT, 2.0},
        {"SumDistinct", SE::SE_FUNCT_SUM, DISTINCT, 0.0},
        {"Sum", SE::SE_FUNCT_SUM, ALL, -1.0},
        {"AvgDistinct", SE::SE_FUNCT_AVG, DISTINCT, 0.0},
        {"VarPopDistinct", SE::SE_FUNCT_VAR_POP, DISTINCT, 1.0},
        {"Max", SE::SE_FUNCT_MAX, ALL, 1.0},
        {"Min", SE::SE_FUNCT_MIN, ALL, -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        auto* operand = new AETestNodes::FakeValue(AETestNodes::AE_NT_COLUMN, "x");
        AETestNodes::SharedPtr<AETestNodes::AEValueExpr> heldOperand(operand);
        operand->SetType(SQL_TINYINT);
        SE::AEAggrFunction aggrFn(c.m_function, c.m_quantifier, heldOperand);
        // The argument's type must match what the holder keeps for a signed TINYINT, because
        // ETTypedArgument writes its value straight into the request's buffer as a T, with no
        // conversion.
        TDW::SharedPtr<ETTestSupport::ETTypedArgument<signed char>> argument(
            new ETTestSupport::ETTypedArgument<signed char>());
        TDW::SharedPtr<SE::ETValueExpr> node =
            SE::ETAggrFnFactory::MakeNewAggrFn(&aggrFn, argument, env.Cancel(), env.Context());
        ETTestSupport::FeedGroup<signed char>(*node, *argument, {-1, 1, -1});
        // The request is made from the metadata of the algebraic node, so the holder has the
        // aggregate's result type, which need not be the TINYINT of the argument.
        SE::ETDataRequest result(aggrFn.GetMetadata(), true);
        // Cleared before the read, so that a null flag found afterwards was set by the aggregate.
        // The assertion below then stops the test before the buffer of a NULL result is
        // interpreted.
        result.GetSqlData()->SetNull(false);
        node->RetrieveData(result);
        ASSERT_FALSE(result.GetSqlData()->IsNull());
        const void* buffer = result.GetSqlData()->GetBuffer();
        // The buffer is untyped, so the result's SQL type decides how to read it; a wrong cast
        // would reinterpret the bytes instead of converting the number.
        switch (aggrFn.GetMetadata()->GetSqlType())
        {
        case SQL_BIGINT:
            // Read as unsigned, which suits a count. A negative result could not pass through
            // here: -1 would come out as a huge positive number.
            EXPECT_EQ(c.m_expected, static_cast<double>(*static_cast<const std::uint64_t*>(buffer)));
            break;
        case SQL_TINYINT:
            // The cast names signed char for the same reason as the argument does: with plain
            // char, -1 would read as 255 on platforms where char is unsigned.
            EXPECT_EQ(c.m_expected, static_cast<double>(*static_cast<const signed char*>(buffer)));
            break;
        default:
            // Exact comparison is sound here, as the expected values are small whole numbers that
            // a double represents without rounding.
            EXPECT_EQ(c.m_expected, *static_cast<const double*>(buffer));
            break;
        }
    }
}

} // namespace
