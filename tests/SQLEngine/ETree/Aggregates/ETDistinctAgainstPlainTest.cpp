// SUM(DISTINCT x) and AVG(DISTINCT x), as the factory builds them, against SUM(x) and AVG(x) over
// the same input deduplicated beforehand: unsigned BIGINT above 2^63, DECIMAL(10,4) and
// DAY TO SECOND(3) keep their sign, scale and fraction through the distinct-value store.

#include "AggregateTestSupport.h"
#include "../../AETree/AEValueTestNodes.h"

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/ETree/Aggregates/ETAggrFnFactory.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

namespace SE = Orvex::SQLEngine;
namespace TDW = Orvex::Support;

struct OperandType
{
    short m_sqlType;
    bool m_isUnsigned;
    short m_precision;
    short m_scale;
    unsigned int m_leadingPrecision;
};

// One aggregate over an operand of that type, plain or DISTINCT, with its result read as R.
template <typename T, typename R>
class BuiltAggregate
{
public:
    BuiltAggregate(ETTestSupport::AggregateEnvironment& env, SE::SEAggrFunctionID function,
        SE::SESetQuantifier quantifier, const OperandType& type)
        : m_operand(new AETestNodes::FakeValue(AETestNodes::AE_NT_COLUMN, "x")), m_heldOperand(m_operand),
          m_argument(new ETTestSupport::ETTypedArgument<T>())
    {
        m_operand->SetType(type.m_sqlType, type.m_isUnsigned);
        if (0 != type.m_precision)
        {
            m_operand->GetMetadata()->SetPrecision(type.m_precision);
            m_operand->GetMetadata()->SetScale(type.m_scale);
        }
        if (0 != type.m_leadingPrecision)
        {
            m_operand->GetMetadata()->SetLengthOrIntervalPrecision(type.m_leadingPrecision);
        }
        m_aggrFn.reset(new SE::AEAggrFunction(function, quantifier, m_heldOperand));
        m_node = SE::ETAggrFnFactory::MakeNewAggrFn(m_aggrFn.get(), m_argument, env.Cancel(), env.Context());
    }

    R Fold(const std::vector<T>& values)
    {
        m_node->Reset();
        for (const T& value : values)
        {
            m_argument->Set(value);
            m_node->Update();
        }
        SE::ETDataRequest result(m_aggrFn->GetMetadata(), true);
        result.GetSqlData()->SetNull(false);
        m_node->RetrieveData(result);
        EXPECT_FALSE(result.GetSqlData()->IsNull());
        return *static_cast<const R*>(result.GetSqlData()->GetBuffer());
    }

private:
    AETestNodes::FakeValue* m_operand;
    AETestNodes::SharedPtr<AETestNodes::AEValueExpr> m_heldOperand;
    TDW::SharedPtr<ETTestSupport::ETTypedArgument<T>> m_argument;
    std::unique_ptr<SE::AEAggrFunction> m_aggrFn;
    TDW::SharedPtr<SE::ETValueExpr> m_node;
};

// The DISTINCT form over the values repeated and shuffled equals the plain form over them sorted
// and deduplicated, for SUM and for AVG.
template <typename T, typename R>
void ExpectDistinctEqualsPlain(const OperandType& type, std::vector<T> values)
{
    ETTestSupport::AggregateEnvironment env;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<T> repeated = values;
    repeated.insert(repeated.end(), values.begin(), values.end());
    repeated.insert(repeated.end(), values.rbegin(), values.rend());
    std::mt19937 random(46);
    std::shuffle(repeated.begin(), repeated.end(), random);
    for (const SE::SEAggrFunctionID function : {SE::SE_FUNCT_SUM, SE::SE_FUNCT_AVG})
    {
        SCOPED_TRACE(function);
        BuiltAggregate<T, R> plain(env, function, SE::SE_SET_QUANTIFIER_ALL, type);
        BuiltAggregate<T, R> distinct(env, function, SE::SE_SET_QUANTIFIER_DISTINCT, type);
        const R expected = plain.Fold(values);
        EXPECT_TRUE(expected == distinct.Fold(repeated));
        if (SE::SE_FUNCT_SUM == function)
        {
            // The plain sum over the repeated input differs, so the comparison above means something.
            EXPECT_FALSE(expected == plain.Fold(repeated));
        }
    }
}

TEST(ETDistinctAgainstPlainTest, UnsignedBigintAbove2To63)
{
    // Folded in ascending unsigned order the small values add up before the large ones round them
    // away; in signed order the values above 2^63 would come first and absorb each of them.
    const unsigned long long half = 1ull << 63;
    ExpectDistinctEqualsPlain<unsigned long long, double>(
        OperandType{SQL_BIGINT, true, 0, 0, 0}, {half + (1ull << 62), 700, half, 800, 900, 1000});
}

TEST(ETDistinctAgainstPlainTest, DecimalWithScale4)
{
    std::vector<TDW::TDWExactNumericType> values;
    for (const char* text : {"1.2345", "1.2346", "-0.0001", "999999.9999", "0.0001", "-123456.7891"})
    {
        values.emplace_back(text, true);
    }
    ExpectDistinctEqualsPlain<TDW::TDWExactNumericType, TDW::TDWExactNumericType>(
        OperandType{SQL_DECIMAL, false, 10, 4, 0}, values);
}

TEST(ETDistinctAgainstPlainTest, DayToSecondWithFraction3)
{
    std::vector<TDW::TDWDaySecondInterval> values;
    for (const std::string text : {"1 02:03:04.123", "1 02:03:04.124", "-1 02:03:04.123", "0 00:00:00.001",
             "9 23:59:59.999"})
    {
        TDW::TDWDaySecondInterval value;
        value.Set(text.c_str(), static_cast<unsigned int>(text.size()), 2, 3, true);
        values.push_back(value);
    }
    ExpectDistinctEqualsPlain<TDW::TDWDaySecondInterval, TDW::TDWDaySecondInterval>(
        OperandType{SQL_INTERVAL_DAY_TO_SECOND, false, 3, 0, 2}, values);
}

} // namespace
