#pragma once

#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;

// The clauses of a condition seen as a conjunction: every maximal part that is not an AND node is
// one clause, taken left to right whatever the shape of the AND tree. Removals edit the owner's
// condition in place; an emptied condition is a null pointer.
class AECNFWalker
{
public:
    // The condition stays the owner's; an empty one is "InvalidArgument".
    explicit AECNFWalker(Support::AutoPtr<AEBooleanExpr>& root);

    AECNFWalker(const AECNFWalker&) = delete;
    AECNFWalker& operator=(const AECNFWalker&) = delete;

    bool HasCurClause() const { return nullptr != m_curClause; }
    bool HasMoreClauses() const { return nullptr != m_nextClause; }

    // Makes the next clause current; "InvalidOperation" at the end.
    AEBooleanExpr* GetNextClause();

    // Takes the current clause out of the condition; the walk goes on with the clause after it.
    Support::AutoPtr<AEBooleanExpr> RemoveCurClause();

    // Deletes the whole condition and ends the walk.
    void RemoveAll();

    // Back before the first clause.
    void Reset();

    unsigned int GetClauseCount() const;

private:
    AEBooleanExpr* FindLeftMostClause(AEBooleanExpr* expr) const;
    void PrepareNextClause();

    Support::AutoPtr<AEBooleanExpr>& m_root;
    AEBooleanExpr* m_curClause = nullptr;
    AEBooleanExpr* m_nextClause = nullptr;
};

// The number of clauses of a condition: an AND counts those of both operands, any other node one.
unsigned int CountClause(const AEBooleanExpr* expr);

} // namespace SQLEngine
} // namespace Orvex
