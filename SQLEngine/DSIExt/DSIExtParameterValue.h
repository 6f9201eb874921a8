#pragma once

namespace Orvex
{
namespace Support
{
class SqlTypeMetadata;
}
namespace SQLEngine
{

class ETValueExpr;

// One argument of a procedure call as the procedure's Execute sees it: the parameter's type and
// the execution expression of the argument written for it. Reading and writing the value come
// with the execution tree that evaluates the expression.
class DSIExtParameterValue
{
public:
    // Neither the type nor the expression is owned; the expression is null when the call gave no
    // argument (the return value of a call written without "? =").
    DSIExtParameterValue(Support::SqlTypeMetadata* type, ETValueExpr* expression, bool isDefault)
        : m_type(type), m_expression(expression), m_isDefault(isDefault)
    {
    }

    bool IsDefaultValue() const { return m_isDefault; }

private:
    Support::SqlTypeMetadata* m_type;
    ETValueExpr* m_expression;
    bool m_isDefault;
};

} // namespace SQLEngine
} // namespace Orvex
