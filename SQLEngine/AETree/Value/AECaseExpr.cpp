/*
 * Keeps the WHEN list and optional ELSE of a CASE as child nodes and installs the result type
 * worked out over them. A child is replaced in two steps: a take empties its slot, and the
 * matching set accepts a new child only into an empty slot, reparents it and retypes the node
 * through InitializeMetadata. InstallResultMetadata gathers the branches, lets AECaseResultType
 * merge their types, then settles nullability here.
 */
#include "SQLEngine/AETree/Value/AECaseExpr.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AECaseResultType.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CASE_SOURCE_PATH = "AETree/Value/AECaseExpr";
}

// The result is not typed here: InitializeMetadata is pure virtual and cannot reach the derived
// class while this base is being built.
AECaseExpr::AECaseExpr(Support::AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
    ICoercionHandler* handler)
    : m_whenClauses(std::move(whenClauses)), m_else(std::move(elseClause)), m_coercionHandler(handler)
{
    // A CASE needs at least one WHEN clause to have a type.
    if (m_whenClauses.IsNull() || 0 == m_whenClauses->GetChildCount())
    {
        SE_THROW_INVALID_ARG(CASE_SOURCE_PATH);
    }
    m_whenClauses->SetParent(this);
    if (m_else)
    {
        m_else->SetParent(this);
    }
}

AECaseExpr::AECaseExpr(const AECaseExpr& other)
    : AEValueExpr(other),
      m_whenClauses(AECloneChild(other.m_whenClauses)),
      m_else(AECloneChild(other.m_else)),
      m_coercionHandler(other.m_coercionHandler)
{
    if (m_whenClauses)
    {
        m_whenClauses->SetParent(this);
    }
    if (m_else)
    {
        m_else->SetParent(this);
    }
}

// Leaves the node without a WHEN list, and GetBranches dereferences that list unchecked. Put a
// list back before anything retypes the node.
Support::AutoPtr<AEValueList> AECaseExpr::TakeWhenClauseList()
{
    if (m_whenClauses.IsNull())
    {
        SE_THROW_INVALID_OPR("TakeWhenClauseList", CASE_SOURCE_PATH);
    }
    return std::move(m_whenClauses);
}

void AECaseExpr::SetWhenClauseList(Support::AutoPtr<AEValueList> whenClauses)
{
    if (whenClauses.IsNull() || 0 == whenClauses->GetChildCount())
    {
        SE_THROW_INVALID_ARG(CASE_SOURCE_PATH);
    }
    if (!m_whenClauses.IsNull())
    {
        SE_THROW_INVALID_OPR("SetWhenClauseList", CASE_SOURCE_PATH);
    }
    // The slot is filled before retyping because InitializeMetadata has to see the new clauses.
    m_whenClauses = std::move(whenClauses);
    m_whenClauses->SetParent(this);
    InitializeMetadata();
}

AEValueExpr* AECaseExpr::GetElseClause() const
{
    if (!m_else)
    {
        SE_THROW_INVALID_OPR("GetElseClause", CASE_SOURCE_PATH);
    }
    return m_else.Get();
}

Support::SharedPtr<AEValueExpr> AECaseExpr::TakeElseClause()
{
    if (!m_else)
    {
        SE_THROW_INVALID_OPR("TakeElseClause", CASE_SOURCE_PATH);
    }
    return std::move(m_else);
}

// Also gives an ELSE to a CASE built without one, since only an occupied slot is refused. The WHEN
// list must be in place, as the retyping covers all branches.
void AECaseExpr::SetElseClause(Support::SharedPtr<AEValueExpr> elseClause)
{
    if (!elseClause)
    {
        SE_THROW_INVALID_ARG(CASE_SOURCE_PATH);
    }
    if (m_else)
    {
        SE_THROW_INVALID_OPR("SetElseClause", CASE_SOURCE_PATH);
    }
    m_else = std::move(elseClause);
    m_else->SetParent(this);
    InitializeMetadata();
}

std::vector<AEValueExpr*> AECaseExpr::GetBranches() const
{
    std::vector<AEValueExpr*> branches;
    for (unsigned int i = 0; i < m_whenClauses->GetChildCount(); ++i)
    {
        branches.push_back(m_whenClauses->GetChild(i)->GetAsValueExpr());
    }
    if (m_else)
    {
        branches.push_back(m_else.Get());
    }
    return branches;
}

void AECaseExpr::InstallResultMetadata()
{
    const std::vector<AEValueExpr*> branches = GetBranches();
    AECaseResultType result(branches, m_coercionHandler);
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata = result.TakeColumnMetadata();
    // The type leaves NULL branches out, but they, and a missing ELSE, still give NULL.
    const bool givesNull =
        !m_else || std::any_of(branches.begin(), branches.end(),
                               [](AEValueExpr* branch)
                               { return AE_NT_NULL == AECaseResultType::ResultOf(branch)->GetNodeType(); });
    // With no ELSE, CASE WHEN a THEN 1 END yields NULL when a is not true, so the result is
    // nullable even if every THEN value is not.
    if (givesNull)
    {
        columnMetadata->m_nullable = DSI::DSI_NULLABLE;
    }
    SetMetadata(result.TakeType());
    *AEValueExpr::GetColumnMetadata() = *columnMetadata;
}

// Index 0 is the WHEN list as one child and index 1 the ELSE. Without an ELSE, index 1 throws like
// any larger index.
AENode* AECaseExpr::GetCaseChild(unsigned int index) const
{
    if (0 == index)
    {
        return m_whenClauses.Get();
    }
    if (1 == index && m_else)
    {
        return m_else.Get();
    }
    SE_THROW_INVALID_ARG(CASE_SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
