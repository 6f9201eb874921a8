#include "SQLEngine/ETree/Value/ETConvert.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CONVERT_SOURCE_PATH = "ETree/Value/ETConvert";
constexpr const char* RETRIEVE_DATA_FUNCTION = "RetrieveData";

// A literal, or the negation of one, never changes between rows.
bool IsLiteralOperand(ETValueExpr& operand)
{
    if (ET_NT_LITERAL == operand.GetNodeType())
    {
        return true;
    }
    return (ET_NT_NEGATE == operand.GetNodeType()) && (0 != operand.GetChildCount()) &&
           (ET_NT_LITERAL == operand.GetChild(0)->GetNodeType());
}
} // namespace

ETConvert::ETConvert(Support::SqlTypeMetadata* operandType, Support::SharedPtr<ETValueExpr> operand,
    Support::IWarningListener* listener)
    : ETUnaryValueExpr(std::move(operand)), m_operandRequest(operandType, true), m_listener(listener),
      m_converter(listener), m_isLiteral(IsLiteralOperand(*GetOperand())),
      m_constantStored(false), m_hasConverted(false)
{
}

void ETConvert::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitConvert(this);
}

bool ETConvert::RetrieveData(ETDataRequest& request)
{
    Support::SqlData* target = request.GetSqlData();
    if (!m_converter.Accepts(*target))
    {
        // The converter writes only the type it was made for.
        SE_THROW_INVALID_OPR(RETRIEVE_DATA_FUNCTION, CONVERT_SOURCE_PATH);
    }
    if (m_isLiteral && m_constantStored)
    {
        if (!m_constantResult.IsNull())
        {
            Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, m_constantResult.Get(), 0, 0);
        }
        return m_converter.Serve(request);
    }
    // Later pieces of a row come from the value converted for its first piece.
    if (m_isLiteral || !m_hasConverted || (request.GetOffset() <= 0))
    {
        ConvertWhole(*target);
    }
    return m_converter.Serve(request);
}

void ETConvert::ConvertWhole(Support::SqlData& target)
{
    m_hasConverted = false;
    Support::SqlData* operand = m_operandRequest.GetSqlData();
    operand->SetNull(false);
    operand->SetLength(0);
    m_operandRequest.SetOffset(0);
    m_operandRequest.SetMaxSize(-1);
    GetOperand()->RetrieveData(m_operandRequest);
    Support::AutoPtr<Support::ConversionResult> result(m_converter.Convert(*operand, target));
    if (m_isLiteral)
    {
        // Stored before the check, so that an error is raised again at every later retrieval.
        m_constantStored = true;
        m_constantResult = std::move(result);
        if (!m_constantResult.IsNull())
        {
            Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, m_constantResult.Get(), 0, 0);
        }
    }
    else if (!result.IsNull())
    {
        Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, result.Get(), 0, 0);
    }
    m_hasConverted = true;
}

} // namespace SQLEngine
} // namespace Orvex
