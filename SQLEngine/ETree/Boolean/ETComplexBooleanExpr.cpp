/*
 * Runs a value expression and a subquery side by side and keeps one data holder for each. An
 * evaluation calls ResetCache once, then FillRightData after each successful move of the subquery,
 * so that a comparison finds both sides in the two requests.
 */
#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"

#include "DSI/DSIResultEnums.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETComplexBooleanExpr::ETComplexBooleanExpr(
    Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
    : ETBinaryExprT(std::move(left), std::move(subquery)), m_leftRequest(type, true), m_rightRequest(type, true)
{
    m_leftRequest.SetMaxSize(-1);
    m_rightRequest.SetMaxSize(-1);
}

void ETComplexBooleanExpr::Close()
{
    GetLeft()->Close();
    GetRight()->Close();
}

bool ETComplexBooleanExpr::IsOpen()
{
    return GetLeft()->IsOpen() && GetRight()->IsOpen();
}

void ETComplexBooleanExpr::Reset()
{
    GetLeft()->Reset();
    GetRight()->Reset();
}

void ETComplexBooleanExpr::Open()
{
    GetLeft()->Open();
    GetRight()->Open(DSI::CURSOR_FORWARD_ONLY);
}

void ETComplexBooleanExpr::ResetCache()
{
    for (ETDataRequest* request : {&m_leftRequest, &m_rightRequest})
    {
        request->GetSqlData()->SetNull(false);
        request->GetSqlData()->SetLength(0);
    }
}

void ETComplexBooleanExpr::FillRightData()
{
    // ResetCache runs once per scan, so a NULL row's flag is cleared here before the next row is
    // read.
    m_rightRequest.GetSqlData()->SetNull(false);
    GetRight()->RetrieveData(0, m_rightRequest);
}

} // namespace SQLEngine
} // namespace Orvex
