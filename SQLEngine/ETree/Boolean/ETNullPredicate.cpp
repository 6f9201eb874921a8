/*
 * Tests one operand for NULL by letting it write into the holder inside m_request, then reading
 * that holder's null flag and length.
 */
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// m_data points at the holder inside m_request, so m_request has to stay declared first in the
// class.
ETNullPredicate::ETNullPredicate(
    Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand, bool emptyStringIsNull)
    : ETUnaryExprT(std::move(operand)), m_request(type, true), m_data(m_request.GetSqlData()),
      m_emptyStringIsNull(emptyStringIsNull)
{
    m_request.SetMaxSize(-1);
}

void ETNullPredicate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitNullPredicate(this);
}

ETBoolean ETNullPredicate::Evaluate()
{
    // One holder serves every call, so the last row's state is cleared first.
    m_data->SetNull(false);
    m_data->SetLength(0);
    GetOperand()->RetrieveData(m_request);
    if (m_data->IsNull())
    {
        return ET_TRUE;
    }
    // Fixed-length holders always report their size, so only character and byte strings are empty.
    return (m_emptyStringIsNull && (0 == m_data->GetLength())) ? ET_TRUE : ET_FALSE;
}

} // namespace SQLEngine
} // namespace Orvex
