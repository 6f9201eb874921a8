/*
 * Turns a procedure node into a statement: the constructor moves it into the unary template as the
 * operand, a visitor is sent to VisitProcedureCall, and Clone uses the defaulted copy constructor.
 */
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AEProcedureCall::AEProcedureCall(Support::AutoPtr<AEProcedure> procedure) : AEUnaryExprT(std::move(procedure))
{
}

void AEProcedureCall::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitProcedureCall(this);
}

AENode* AEProcedureCall::Clone() const
{
    return new AEProcedureCall(*this);
}

AENodeType AEProcedureCall::GetNodeType() const
{
    return AE_NT_PROCEDURE_CALL;
}

Support::orvex_wstring AEProcedureCall::GetLogString() const
{
    return Support::orvex_wstring(L"AEProcedureCall");
}

} // namespace SQLEngine
} // namespace Orvex
