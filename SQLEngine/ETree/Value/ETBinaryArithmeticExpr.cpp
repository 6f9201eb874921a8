/*
 * Evaluates a two-operand arithmetic node through a functor, using two operand requests that live
 * inside the node. The constructor hands the functor the addresses of those requests once; for
 * each row RetrieveData clears them, lets the operands fill them and then runs the functor on
 * them. Typed subclasses share the requests and ResetCache but pass no functor and override
 * RetrieveData.
 */
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* NODE_SOURCE_PATH = "ETree/Value/ETBinaryArithmeticExpr";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int NODE_TYPE_LINE = 87;
constexpr int LOG_STRING_LINE = 119;
constexpr int RETRIEVE_DATA_LINE = 140;

// Being noreturn, it lets the operator switches below end in their default case without a return
// value.
[[noreturn]] void RaiseUnknownOperator(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(NODE_SOURCE_PATH, line));
}

// The holders are reused from row to row, and an operand need not unset the NULL flag itself:
// ETCachedValueExpr sets it for a NULL but leaves it alone when it delivers a value. Without this
// step a NULL in one row would make the next row's value look NULL.
void Clear(ETDataRequest& request)
{
    Support::SqlData* data = request.GetSqlData();
    data->SetNull(false);
    data->SetLength(0);
}
} // namespace

ETBinaryArithmeticExpr::ETBinaryArithmeticExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
    Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right,
    DSIExtBinaryValueFunctor* functor)
    : ETBinaryArithmeticExpr(op, leftType, std::move(left), rightType, std::move(right),
          Support::AutoPtr<DSIExtBinaryValueFunctor>(functor))
{
}

ETBinaryArithmeticExpr::ETBinaryArithmeticExpr(SEArithmeticExprType op, Support::SqlTypeMetadata* leftType,
    Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightType, Support::SharedPtr<ETValueExpr> right,
    Support::AutoPtr<DSIExtBinaryValueFunctor> functor)
    : ETBinaryValueExpr(std::move(left), std::move(right)),
      m_leftRequest(leftType, true),
      m_rightRequest(rightType, true),
      m_functor(std::move(functor)),
      m_operator(op)
{
    // A maximum size of -1 asks for the whole value in one piece, which is why RetrieveData can
    // ignore what the operands return about remaining data.
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMaxSize(-1);
    if (!m_functor.IsNull())
    {
        // Evaluate receives only the result request, so the functor depends on these addresses.
        // The requests must stay in place for the functor's whole life; they are cleared, not
        // replaced.
        m_functor->SetLeftData(&m_leftRequest);
        m_functor->SetRightData(&m_rightRequest);
    }
}

void ETBinaryArithmeticExpr::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitBinaryArithmeticExpr(this);
}

ETNodeType ETBinaryArithmeticExpr::GetNodeType() const
{
    switch (m_operator)
    {
        case SE_ARITH_ADD:
            return ET_NT_ADD;
        case SE_ARITH_SUBTRACT:
            return ET_NT_SUBTRACT;
        case SE_ARITH_MULTIPLY:
            return ET_NT_MULTIPLY;
        case SE_ARITH_DIVIDE:
            return ET_NT_DIVIDE;
        default:
            RaiseUnknownOperator(NODE_TYPE_LINE);
    }
}

Support::orvex_wstring ETBinaryArithmeticExpr::GetLogString() const
{
    switch (m_operator)
    {
        case SE_ARITH_ADD:
            return Support::orvex_wstring("ETBinaryArithmeticExpr +");
        case SE_ARITH_SUBTRACT:
            return Support::orvex_wstring("ETBinaryArithmeticExpr -");
        case SE_ARITH_MULTIPLY:
            return Support::orvex_wstring("ETBinaryArithmeticExpr *");
        case SE_ARITH_DIVIDE:
            return Support::orvex_wstring("ETBinaryArithmeticExpr \\");
        default:
            RaiseUnknownOperator(LOG_STRING_LINE);
    }
}

bool ETBinaryArithmeticExpr::RetrieveData(ETDataRequest& request)
{
    if (m_functor.IsNull())
    {
        // Only the typed subclasses are built without a functor, and they evaluate themselves.
        const std::vector<Support::orvex_wstring> place = SEErrorPlace("RetrieveData", NODE_SOURCE_PATH, RETRIEVE_DATA_LINE);
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
    }
    ResetCache();
    GetLeft()->RetrieveData(m_leftRequest);
    GetRight()->RetrieveData(m_rightRequest);
    // NULL operands are not filtered out here, unlike in the typed subclass; the functor sees
    // their flags and decides the result.
    return m_functor->Evaluate(request);
}

void ETBinaryArithmeticExpr::ResetCache()
{
    Clear(m_leftRequest);
    Clear(m_rightRequest);
}

} // namespace SQLEngine
} // namespace Orvex
