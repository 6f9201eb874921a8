/*
 * Steps through the clauses of a condition joined by AND, from left to right, and can cut out the
 * clause just returned. AND nodes are the inner nodes of the tree; anything else, an OR included,
 * is one clause. The walker keeps the current and the next clause as raw pointers and finds its
 * way through parent links, so the tree must not be restructured from outside during a walk.
 * GetNextClause must come before RemoveCurClause, which works once per returned clause.
 */
#include "SQLEngine/AEOptimizer/AECNFWalker.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEOptimizer/AECNFWalker";

bool IsAnd(const AENode* node)
{
    return AE_NT_AND == node->GetNodeType();
}

// The AND holding a clause below the root; its operand slot is found by identity, since two
// clauses may well be equivalent.
AEAnd* ParentAnd(AEBooleanExpr* node)
{
    AENode* parent = node->GetParent();
    if ((nullptr == parent) || !IsAnd(parent))
    {
        SE_THROW_INVALID_OPR("ParentAnd", SOURCE_PATH);
    }
    return static_cast<AEAnd*>(parent);
}

Support::AutoPtr<AEBooleanExpr> TakeSide(AEAnd* node, bool left)
{
    // Taking an operand hands over its ownership and detaches it from the AND, so a caller must
    // compare operand pointers before calling this.
    return left ? node->TakeLeftOperand() : node->TakeRightOperand();
}

void SetSide(AEAnd* node, bool left, Support::AutoPtr<AEBooleanExpr> operand)
{
    if (left)
    {
        node->SetLeftOperand(std::move(operand));
    }
    else
    {
        node->SetRightOperand(std::move(operand));
    }
}

} // namespace

unsigned int CountClause(const AEBooleanExpr* expr)
{
    // For (a AND b) AND (c OR d) the left side gives 2 and the right side 1, so the count is 3.
    if (IsAnd(expr))
    {
        return CountClause(static_cast<const AEBooleanExpr*>(expr->GetChild(0))) +
            CountClause(static_cast<const AEBooleanExpr*>(expr->GetChild(1)));
    }
    return 1;
}

AECNFWalker::AECNFWalker(Support::AutoPtr<AEBooleanExpr>& root) : m_root(root)
{
    if (!m_root)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    Reset();
}

AEBooleanExpr* AECNFWalker::GetNextClause()
{
    if (nullptr == m_nextClause)
    {
        SE_THROW_INVALID_OPR("GetNextClause", SOURCE_PATH);
    }
    m_curClause = m_nextClause;
    // The next clause is found before the current one is handed out, while its parent links are
    // intact. Removing the current clause then does not lose the position.
    PrepareNextClause();
    return m_curClause;
}

Support::AutoPtr<AEBooleanExpr> AECNFWalker::RemoveCurClause()
{
    AEBooleanExpr* clause = m_curClause;
    if (nullptr == clause)
    {
        SE_THROW_INVALID_OPR("RemoveCurClause", SOURCE_PATH);
    }
    // Cleared at once, so a second removal without another GetNextClause throws.
    m_curClause = nullptr;
    // A condition of a single clause has no AND to repair: the root itself is given away and the
    // walk is over.
    if (clause == m_root.Get())
    {
        m_nextClause = nullptr;
        return Support::AutoPtr<AEBooleanExpr>(std::move(m_root));
    }
    AEAnd* parent = ParentAnd(clause);
    const bool isLeft = parent->GetLeftOperand() == clause;
    Support::AutoPtr<AEBooleanExpr> removed = TakeSide(parent, isLeft);
    // Both operands are taken out before the AND goes away, since it would destroy whatever it
    // still owned. In (a AND b) AND c, removing b leaves a as the sibling.
    Support::AutoPtr<AEBooleanExpr> sibling = TakeSide(parent, !isLeft);
    if (parent == m_root.Get())
    {
        // The sibling becomes the whole condition and keeps the link to whatever held it.
        sibling->SetParent(parent->GetParent());
        // This assignment destroys the old AND, so its parent link has to be read before and
        // parent may not be used after.
        m_root = std::move(sibling);
    }
    else
    {
        AEAnd* grandparent = ParentAnd(parent);
        const bool parentIsLeft = grandparent->GetLeftOperand() == parent;
        // Holds the detached AND until the block ends, while its sibling takes over the freed
        // slot: (a AND b) AND c without b becomes a AND c. The next clause, c, stays where it was.
        Support::AutoPtr<AEBooleanExpr> emptied = TakeSide(grandparent, parentIsLeft);
        SetSide(grandparent, parentIsLeft, std::move(sibling));
    }
    return removed;
}

void AECNFWalker::RemoveAll()
{
    m_root = Support::AutoPtr<AEBooleanExpr>();
    // Both pointers refer to nodes of the tree just destroyed.
    m_curClause = nullptr;
    m_nextClause = nullptr;
}

void AECNFWalker::Reset()
{
    m_curClause = nullptr;
    m_nextClause = m_root ? FindLeftMostClause(m_root.Get()) : nullptr;
}

unsigned int AECNFWalker::GetClauseCount() const
{
    return CountClause(m_root.Get());
}

AEBooleanExpr* AECNFWalker::FindLeftMostClause(AEBooleanExpr* expr) const
{
    while (IsAnd(expr))
    {
        expr = static_cast<AEAnd*>(expr)->GetLeftOperand();
    }
    return expr;
}

void AECNFWalker::PrepareNextClause()
{
    AEBooleanExpr* node = m_curClause;
    // The climb stops at m_root, not at a null parent, because the condition may hang below
    // another node. In (a AND b) AND c, a leads to b; b is a right operand, so the climb goes up
    // to a AND b, whose right neighbour is c; from c it reaches the root.
    while (node != m_root.Get())
    {
        AEAnd* parent = ParentAnd(node);
        if (parent->GetLeftOperand() == node)
        {
            // The right side may be an AND itself, so the walk continues at its leftmost clause.
            m_nextClause = FindLeftMostClause(parent->GetRightOperand());
            return;
        }
        node = parent;
    }
    m_nextClause = nullptr;
}

} // namespace SQLEngine
} // namespace Orvex
