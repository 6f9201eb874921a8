/*
 * Pairs a condition with the result it guards in a searched CASE. The two are read separately:
 * RetrieveData reads the result without looking at the condition, so the caller has to ask
 * EvaluateCondition first.
 */
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETSearchedWhenClause";
}

ETSearchedWhenClause::ETSearchedWhenClause(ETBooleanExpr* condition, Support::SharedPtr<ETValueExpr> result)
    : m_condition(condition), m_result(std::move(result))
{
    // Both are checked once here, since the later methods dereference them without a test.
    if (m_condition.IsNull() || m_result.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETSearchedWhenClause::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSearchedWhenClause(this);
}

ETNode* ETSearchedWhenClause::GetChild(unsigned int index)
{
    if (0 == index)
    {
        return m_condition.Get();
    }
    return m_result.Get();
}

void ETSearchedWhenClause::Close()
{
    m_condition->Close();
    m_result->Close();
}

bool ETSearchedWhenClause::IsOpen()
{
    return m_condition->IsOpen() && m_result->IsOpen();
}

void ETSearchedWhenClause::Reset()
{
    m_condition->Reset();
    m_result->Reset();
}

void ETSearchedWhenClause::Open()
{
    m_condition->Open();
    m_result->Open();
}

bool ETSearchedWhenClause::RetrieveData(ETDataRequest& request)
{
    return m_result->RetrieveData(request);
}

bool ETSearchedWhenClause::EvaluateCondition()
{
    // Any outcome but ET_TRUE means not taken, so an unknown condition, such as a comparison with
    // NULL, counts the same as a false one.
    return ET_TRUE == m_condition->Evaluate();
}

} // namespace SQLEngine
} // namespace Orvex
