#pragma once

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// What both CASE forms share: the WHEN clauses, the optional ELSE and the typing of the result over
// them. A rewriting visitor replaces a child by taking it and setting its replacement; the set retypes.
class AECaseExpr : public AEValueExpr
{
public:
    AEValueList* GetWhenClauseList() const { return m_whenClauses.Get(); }
    Support::AutoPtr<AEValueList> TakeWhenClauseList();
    void SetWhenClauseList(Support::AutoPtr<AEValueList> whenClauses);

    bool HasElseClause() const { return !m_else.IsNull(); }
    AEValueExpr* GetElseClause() const;
    Support::SharedPtr<AEValueExpr> TakeElseClause();
    void SetElseClause(Support::SharedPtr<AEValueExpr> elseClause);

    // Not owned: the data engine's.
    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler; }

protected:
    // The handler must outlive the node.
    AECaseExpr(Support::AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
        ICoercionHandler* handler);
    // Clones every child; the derived copy retypes itself.
    AECaseExpr(const AECaseExpr& other);

    // Recomputes every derived description; runs only while the node has all its children.
    virtual void InitializeMetadata() = 0;
    // The WHEN clauses in order, then the ELSE when there is one.
    std::vector<AEValueExpr*> GetBranches() const;
    // Types the result over the branches and installs it.
    void InstallResultMetadata();

    // The child of a WHEN list or ELSE slot; the index counts from the list's position.
    AENode* GetCaseChild(unsigned int index) const;
    unsigned int GetCaseChildCount() const { return HasElseClause() ? 2 : 1; }

private:
    Support::AutoPtr<AEValueList> m_whenClauses;
    Support::SharedPtr<AEValueExpr> m_else;
    ICoercionHandler* m_coercionHandler;
};

} // namespace SQLEngine
} // namespace Orvex
