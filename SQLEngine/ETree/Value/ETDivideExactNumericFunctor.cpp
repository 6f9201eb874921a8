/*
 * Divides the left operand by the right in exact arithmetic and leaves the quotient in the
 * caller's holder.
 */
#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

bool ETDivideExactNumericFunctor::operator()(ETDataRequest& result)
{
    if (*m_right == 0)
    {
        ETArithmeticError::RaiseDivisionByZero();
    }
    Support::TDWExactNumericType& out = Out<Support::TDWExactNumericType>(result);
    out = *m_left / *m_right;
    // The scale comes from the result's metadata at each call: at scale 2, 2 / 3 becomes 0.66.
    out.Truncate(result.GetSqlData()->GetMetadata()->GetScale());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
