/*
 * Gives the arithmetic tests a way to run one operation and compare its outcome as a plain string.
 * A C++ type selects the SQL type metadata, the factory builds a node over typed operands, and the
 * node's result is read back as the same C++ type. Errors raised while building or computing
 * become text too, so a test states values, NULL and failures in the same form. Metadata and
 * operands live in the run object, and the node is built on first use and then kept.
 */
#pragma once

#include "../ETComparisonTestSupport.h"
#include "../ETThrownText.h"

#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

// Runs one arithmetic operation through the factory over typed operand nodes and shows the outcome
// as text: the value, "NULL", or the key (and parameters) of what was raised.
namespace ETTestSupport {

// The SQL type whose holder carries T.
template <typename T>
constexpr short SqlTypeOf()
{
    // Signed and unsigned types share one SQL type; TypeOf passes the signedness on separately.
    if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>)
        return SQL_TINYINT;
    else if constexpr (std::is_same_v<T, short> || std::is_same_v<T, unsigned short>)
        return SQL_SMALLINT;
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned int>)
        return SQL_INTEGER;
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>)
        return SQL_BIGINT;
    else if constexpr (std::is_same_v<T, float>)
        return SQL_REAL;
    else if constexpr (std::is_same_v<T, double>)
        return SQL_DOUBLE;
    else if constexpr (std::is_same_v<T, Orvex::Support::TDWExactNumericType>)
        return SQL_DECIMAL;
    else if constexpr (std::is_same_v<T, Orvex::Support::TDWDate>)
        return SQL_TYPE_DATE;
    else
        return SQL_TYPE_TIMESTAMP;
}

template <typename T>
std::unique_ptr<Orvex::Support::SqlTypeMetadata> TypeOf()
{
    return MakeType(SqlTypeOf<T>(), std::is_unsigned_v<T>);
}

template <typename T>
std::string Shown(const T& value)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        char text[64];
        // Seventeen significant digits tell any two different doubles apart, so equal text means
        // an equal value.
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        // Negative zero equals zero in a comparison, so the sign bit is what tells them apart.
        return (std::signbit(value) && 0 == value) ? "-0" : text;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        // Widened first, so that the char types print as numbers and not as characters.
        return std::is_signed_v<T> ? std::to_string(static_cast<long long>(value))
                                   : std::to_string(static_cast<unsigned long long>(value));
    }
    else if constexpr (std::is_same_v<T, Orvex::Support::TDWExactNumericType>)
    {
        return value.ToString(true);
    }
    else if constexpr (std::is_same_v<T, Orvex::Support::TDWDate>)
    {
        return value.ToString();
    }
    else
    {
        // Nine fraction digits, so a loss down to the nanosecond shows in the text.
        return value.ToString(9);
    }
}

// One operation over typed values; the result holder is of type R, with the scale given.
template <typename R, typename L, typename Rt>
class ArithmeticRun
{
public:
    // For results whose type does not follow from R alone, or operand types that need their own
    // settings. The number `op` is cast to the operator enum unchecked, so a test can pass any
    // value.
    ArithmeticRun(int op, std::unique_ptr<Orvex::Support::SqlTypeMetadata> resultType,
        std::unique_ptr<Orvex::Support::SqlTypeMetadata> leftType,
        std::unique_ptr<Orvex::Support::SqlTypeMetadata> rightType)
        : m_op(static_cast<Orvex::SQLEngine::SEArithmeticExprType>(op)),
          m_resultType(std::move(resultType)),
          m_leftType(std::move(leftType)),
          m_rightType(std::move(rightType))
    {
    }

    // Derives all three SQL types from the template arguments.
    ArithmeticRun(int op)
        : ArithmeticRun(op, TypeOf<R>(), TypeOf<L>(), TypeOf<Rt>())
    {
    }

    // Set scale or precision here before the first evaluation: the node is built from this
    // metadata once, while each request is made from it anew.
    Orvex::Support::SqlTypeMetadata& ResultType() { return *m_resultType; }
    ETTypedValueT<L>& Left() { return *m_left; }
    ETTypedValueT<Rt>& Right() { return *m_right; }

    // The node, built once.
    Orvex::SQLEngine::ETValueExpr& Node()
    {
        // Building is put off to the first call, so ResultType() can still be adjusted after
        // construction, and an error from the factory appears in Evaluate() instead of the
        // constructor.
        if (!m_node)
        {
            m_node.reset(Orvex::SQLEngine::ETArithmeticExprFactory::MakeNewBinaryExpr(m_op, m_resultType.get(),
                m_leftType.get(), m_leftHolder, m_rightType.get(), m_rightHolder, nullptr));
        }
        return *m_node;
    }

    // The value or NULL for the operands, or what building or computing raised.
    std::string Outcome(const L& left, const Rt& right)
    {
        m_left->SetValue(left);
        m_right->SetValue(right);
        return Evaluate();
    }

    std::string Evaluate()
    {
        std::string shown;
        // Node() is called inside the lambda so that errors from building are caught like those
        // from computing. The request is new for each evaluation, so no result of an earlier row
        // can be mistaken for this one.
        const std::string thrown = ThrownText([&] {
            std::unique_ptr<Orvex::SQLEngine::ETDataRequest> result(
                new Orvex::SQLEngine::ETDataRequest(m_resultType.get(), true));
            Node().RetrieveData(*result);
            shown = result->GetSqlData()->IsNull() ? "NULL" : Shown(HeldValue<R>(*result));
        });
        // ThrownText reports "nothing thrown" when the lambda ran to its end; `shown` is filled in
        // that case alone.
        return ("nothing thrown" == thrown) ? shown : thrown;
    }

private:
    Orvex::SQLEngine::SEArithmeticExprType m_op;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_resultType;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_leftType;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_rightType;
    // Plain pointers for setting values and reading counts; the holders below own the nodes. These
    // must stay declared before the holders, which are initialised from them.
    ETTypedValueT<L>* m_left = new ETTypedValueT<L>();
    ETTypedValueT<Rt>* m_right = new ETTypedValueT<Rt>();
    Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr> m_leftHolder{m_left};
    Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr> m_rightHolder{m_right};
    // Declared last and so destroyed first, while the metadata it was given as plain pointers
    // still exists.
    std::unique_ptr<Orvex::SQLEngine::ETValueExpr> m_node;
};

// The outcome of negating `value` of type T through the factory.
template <typename T>
std::string NegationOutcome(const T& value)
{
    // The same metadata serves as operand type and result type.
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type = TypeOf<T>();
    ETTypedValueT<T>* operand = new ETTypedValueT<T>();
    // Keeps the operand alive past the node, which is destroyed inside the lambda.
    Orvex::Support::SharedPtr<Orvex::SQLEngine::ETValueExpr> held(operand);
    operand->SetValue(value);
    std::string shown;
    const std::string thrown = ThrownText([&] {
        std::unique_ptr<Orvex::SQLEngine::ETValueExpr> node(
            Orvex::SQLEngine::ETArithmeticExprFactory::MakeNewUnaryExpr(type.get(), held, nullptr));
        Orvex::SQLEngine::ETDataRequest result(type.get(), true);
        node->RetrieveData(result);
        shown = result.GetSqlData()->IsNull() ? "NULL" : Shown(HeldValue<T>(result));
    });
    return ("nothing thrown" == thrown) ? shown : thrown;
}

inline Orvex::Support::TDWExactNumericType Exact(const char* text)
{
    return Orvex::Support::TDWExactNumericType(text, true);
}

} // namespace ETTestSupport
