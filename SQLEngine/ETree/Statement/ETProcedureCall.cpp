/*
 * Holds one relation as a statement, after checking that it is a procedure node, and exposes it as
 * the only child.
 */
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/Statement/ETProcedureCall";

} // namespace

ETProcedureCall::ETProcedureCall(Support::AutoPtr<ETRelationalExpr> procedure)
{
    // The relation is released when refused, as the caller handed it over.
    if (procedure.IsNull() || (ET_NT_PROCEDURE != procedure->GetNodeType()))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Stored only after both tests, so a constructed statement holds a procedure node. The null
    // test comes first because the type test calls through the pointer.
    m_procedure = std::move(procedure);
}

void ETProcedureCall::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitProcedureCall(this);
}

ETNode* ETProcedureCall::GetChild(unsigned int index)
{
    if (0 != index)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return m_procedure.Get();
}

Support::orvex_wstring ETProcedureCall::GetLogString() const
{
    return Support::orvex_wstring("ETProcedureCall");
}

} // namespace SQLEngine
} // namespace Orvex
