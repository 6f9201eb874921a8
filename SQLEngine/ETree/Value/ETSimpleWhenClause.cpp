/*
 * Pairs two value expressions and forwards each life cycle call to both, the WHEN operand before
 * the result. Reading is one-sided: RetrieveData goes to the result alone, so the clause itself
 * neither evaluates nor compares the operand. The constructor refuses a null on either side, which
 * is why the other methods dereference both without a check.
 */
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETSimpleWhenClause";
}

ETSimpleWhenClause::ETSimpleWhenClause(
    Support::SharedPtr<ETValueExpr> whenOperand, Support::SharedPtr<ETValueExpr> result)
    : m_whenOperand(std::move(whenOperand)), m_result(std::move(result))
{
    if (m_whenOperand.IsNull() || m_result.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETSimpleWhenClause::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSimpleWhenClause(this);
}

ETNode* ETSimpleWhenClause::GetChild(unsigned int index)
{
    if (0 == index)
    {
        return m_whenOperand.Get();
    }
    return m_result.Get();
}

void ETSimpleWhenClause::Close()
{
    m_whenOperand->Close();
    m_result->Close();
}

bool ETSimpleWhenClause::IsOpen()
{
    // One closed half makes the whole clause count as closed; the result is not asked when the
    // operand already reports closed.
    return m_whenOperand->IsOpen() && m_result->IsOpen();
}

void ETSimpleWhenClause::Reset()
{
    m_whenOperand->Reset();
    m_result->Reset();
}

void ETSimpleWhenClause::Open()
{
    m_whenOperand->Open();
    m_result->Open();
}

bool ETSimpleWhenClause::RetrieveData(ETDataRequest& request)
{
    return m_result->RetrieveData(request);
}

} // namespace SQLEngine
} // namespace Orvex
