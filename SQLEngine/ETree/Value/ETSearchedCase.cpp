/*
 * Evaluates a searched CASE as a node of the expression tree. The constructor refuses a list with
 * a foreign member and puts a NULL node in place of a missing ELSE, so the other methods use both
 * members without a null test. Retrieval asks the clauses for their conditions in order and hands
 * the request to the first that holds, or else to the ELSE value. Opening, resetting and closing
 * are passed on to both children.
 */
#include "SQLEngine/ETree/Value/ETSearchedCase.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETSearchedCase";
constexpr const char* GET_CHILD_FUNCTION = "GetChild";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 72;

// The cast is unchecked: it relies on the constructor having refused every member of another node
// type.
ETSearchedWhenClause& Clause(ETValueList& clauses, unsigned int index)
{
    return *static_cast<ETSearchedWhenClause*>(clauses.GetItem(index));
}
} // namespace

ETSearchedCase::ETSearchedCase(ETValueList* whenClauses, Support::SharedPtr<ETValueExpr> elseExpr)
    : m_elseExpr(std::move(elseExpr)), m_whenClauses(whenClauses)
{
    // The list is already owned here, so a throw from this body still deletes it.
    if (m_whenClauses.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    for (unsigned int index = 0; index < m_whenClauses->GetChildCount(); ++index)
    {
        // The clauses are read through their own class: anything else would be misread.
        if (ET_NT_SEARCHED_WHEN_CLAUSE != m_whenClauses->GetItem(index)->GetNodeType())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
    }
    if (m_elseExpr.IsNull())
    {
        m_elseExpr = new ETNull();
    }
}

void ETSearchedCase::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSearchedCase(this);
}

ETNode* ETSearchedCase::GetChild(unsigned int index)
{
    switch (index)
    {
        case 0:
            return m_whenClauses.Get();
        case 1:
            return m_elseExpr.Get();
        default:
            throw SEInvalidOperationException(
                SE_EK_INVALID_OPR, SEErrorPlace(GET_CHILD_FUNCTION, SOURCE_PATH, GET_CHILD_LINE));
    }
}

void ETSearchedCase::Close()
{
    m_whenClauses->Close();
    m_elseExpr->Close();
}

bool ETSearchedCase::IsOpen()
{
    for (unsigned int index = 0; index < m_whenClauses->GetChildCount(); ++index)
    {
        if (!m_whenClauses->IsOpen(static_cast<short>(index)))
        {
            return false;
        }
    }
    return m_elseExpr->IsOpen();
}

void ETSearchedCase::Reset()
{
    m_whenClauses->Reset();
    m_elseExpr->Reset();
}

void ETSearchedCase::Open()
{
    m_whenClauses->Open();
    m_elseExpr->Open();
}

bool ETSearchedCase::RetrieveData(ETDataRequest& request)
{
    // No choice is remembered between calls: a further call for the same row asks the conditions
    // again from clause 0. If clause 0 is not TRUE and clause 1 is, clause 1 answers and clause 2
    // is not asked.
    for (unsigned int index = 0; index < m_whenClauses->GetChildCount(); ++index)
    {
        ETSearchedWhenClause& clause = Clause(*m_whenClauses, index);
        if (clause.EvaluateCondition())
        {
            return clause.RetrieveData(request);
        }
    }
    return m_elseExpr->RetrieveData(request);
}

} // namespace SQLEngine
} // namespace Orvex
