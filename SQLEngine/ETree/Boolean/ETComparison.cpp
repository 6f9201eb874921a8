/*
 * Evaluates a comparison of two operands through a functor that was handed the node's two data
 * requests at construction. For each evaluation the requests' holders are cleared, the operands
 * refill them, left before right, and the functor works out the result from them. Opening, closing
 * and resetting are passed on to both operands, also left first.
 */
#include "SQLEngine/ETree/Boolean/ETComparison.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* COMPARISON_SOURCE_PATH = "ETree/Boolean/ETComparison";
constexpr const char* GET_LOG_STRING = "GetLogString";
// Fixed, so that the diagnostic stays the same across builds.
constexpr int LOG_STRING_LINE = 129;
constexpr const char* EVALUATE = "Evaluate";

// The operators' log texts, in the order of their codes.
constexpr const char* OPERATOR_TEXTS[] = {"EQ", "NE", "GT", "GE", "LT", "LE"};
} // namespace

ETComparison::ETComparison(SEComparisonType op, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::SharedPtr<ETValueExpr> right, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor)
    : ETBinaryExprT(std::move(left), std::move(right)), m_leftRequest(type, true),
      m_rightRequest(type, true), m_comparisonType(op), m_functor(std::move(functor))
{
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMaxSize(-1);
    // The functor is given the addresses of this node's own members, so it is tied to this object.
    // The requests are declared before the functor, which means the functor is destroyed first and
    // its pointers do not outlive what they point to.
    if (m_functor)
    {
        m_functor->SetLeftData(&m_leftRequest);
        m_functor->SetRightData(&m_rightRequest);
    }
}

void ETComparison::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitComparison(this);
}

Support::orvex_wstring ETComparison::GetLogString() const
{
    // The code indexes the text table directly, so this check keeps the index within the six
    // entries. Another operator would need both a text and a wider range.
    if ((m_comparisonType < SE_COMP_EQUAL) || (m_comparisonType > SE_COMP_LESS_THAN_OR_EQUAL))
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(GET_LOG_STRING, COMPARISON_SOURCE_PATH, LOG_STRING_LINE));
    }
    return Support::orvex_wstring((std::string("ETComparison: ") + OPERATOR_TEXTS[m_comparisonType]).c_str());
}

void ETComparison::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

bool ETComparison::IsOpen()
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen();
}

void ETComparison::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
}

void ETComparison::Open()
{
    GetLeft()->Open();
    GetRight()->Open();
}

ETBoolean ETComparison::Evaluate()
{
    if (!m_functor)
    {
        // Only the typed subclasses are built without a functor, and they replace Evaluate.
        SE_THROW_INVALID_OPR(EVALUATE, COMPARISON_SOURCE_PATH);
    }
    // The holders are reused from row to row, so a NULL flag or length left by the previous row
    // has to go before the operands write.
    ResetCache();
    GetLeft()->RetrieveData(m_leftRequest);
    GetRight()->RetrieveData(m_rightRequest);
    return m_functor->Evaluate();
}

// Clears the holder in place instead of making a new one, because typed functors keep the buffer
// address they took from it at construction.
void ETComparison::ResetHolder(ETDataRequest& request)
{
    Support::SqlData* data = request.GetSqlData();
    data->SetNull(false);
    data->SetLength(0);
}

} // namespace SQLEngine
} // namespace Orvex
