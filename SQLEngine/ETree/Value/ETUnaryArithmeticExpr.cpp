/*
 * Evaluates an expression over one operand in two steps: the operand is read into the node's own
 * m_operandRequest, then the functor, which was pointed at that request during construction,
 * writes its answer into the caller's request. The operand request is reused for every retrieval,
 * so its state is cleared before each read.
 */
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* NODE_SOURCE_PATH = "ETree/Value/ETUnaryArithmeticExpr";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int RETRIEVE_DATA_LINE = 78;
} // namespace

ETUnaryArithmeticExpr::ETUnaryArithmeticExpr(
    Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> operand, DSIExtUnaryValueFunctor* functor)
    : ETUnaryArithmeticExpr(metadata, std::move(operand), Support::AutoPtr<DSIExtUnaryValueFunctor>(functor))
{
}

ETUnaryArithmeticExpr::ETUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata,
    Support::SharedPtr<ETValueExpr> operand, Support::AutoPtr<DSIExtUnaryValueFunctor> functor)
    : ETUnaryValueExpr(std::move(operand)), m_operandRequest(metadata, true), m_functor(std::move(functor))
{
    // No size limit, so the operand arrives whole and the functor never sees just a piece of it.
    m_operandRequest.SetMaxSize(-1);
    if (!m_functor.IsNull())
    {
        // The functor gets the address of a member, so the request must outlive it;
        // m_operandRequest is declared before m_functor and is therefore destroyed after it.
        m_functor->SetData(&m_operandRequest);
    }
}

void ETUnaryArithmeticExpr::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitUnaryArithmeticExpr(this);
}

bool ETUnaryArithmeticExpr::RetrieveData(ETDataRequest& request)
{
    if (m_functor.IsNull())
    {
        // Only the typed subclasses are built without a functor, and they evaluate themselves.
        const std::vector<Support::orvex_wstring> place = SEErrorPlace("RetrieveData", NODE_SOURCE_PATH, RETRIEVE_DATA_LINE);
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
    }
    Support::SqlData* operand = m_operandRequest.GetSqlData();
    // A NULL left by the previous row would otherwise survive an operand that writes only its
    // value, and this row would wrongly come out as NULL.
    operand->SetNull(false);
    operand->SetLength(0);
    GetOperand()->RetrieveData(m_operandRequest);
    if (operand->IsNull())
    {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    return m_functor->Evaluate(request);
}

} // namespace SQLEngine
} // namespace Orvex
