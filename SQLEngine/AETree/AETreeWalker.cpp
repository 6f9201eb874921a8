/*
 * Walks a tree in pre-order without recursion, on a stack of child iterators. The next node is
 * looked up ahead of time, so GetNext returns the prepared node and then finds its successor
 * through FindNext.
 */
#include "SQLEngine/AETree/AETreeWalker.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AETreeWalker";
}

AETreeWalker::AETreeWalker(AENode* root) : m_next(root)
{
    if (!root)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

AENode* AETreeWalker::GetNext()
{
    if (!m_next)
    {
        SE_THROW_INVALID_OPR("GetNext", SOURCE_PATH);
    }
    m_current = m_next;
    if (m_current->GetChildCount() != 0)
    {
        m_stack.emplace_back(m_current);
    }
    FindNext();
    return m_current;
}

unsigned int AETreeWalker::GetNextLevel() const
{
    if (!m_next)
    {
        SE_THROW_INVALID_OPR("GetNextLevel", SOURCE_PATH);
    }
    // The stack holds just the ancestors of the next node: it is empty while the root is next, and
    // holds the root's iterator, giving 1, when a child of the root is.
    return static_cast<unsigned int>(m_stack.size());
}

void AETreeWalker::SkipCurSubTree()
{
    if (!m_current)
    {
        SE_THROW_INVALID_OPR("SkipCurSubTree", SOURCE_PATH);
    }
    // A current node with no children left to walk has no iterator on top, so the next node
    // already lies outside its subtree.
    if (!m_stack.empty() && m_stack.back().GetNode() == m_current)
    {
        m_stack.pop_back();
        // Next was current's first child. Its parent link cannot tell: a shared value expression
        // names the parent that took it last.
        FindNext();
    }
}

void AETreeWalker::FindNext()
{
    m_next = nullptr;
    while (!m_stack.empty())
    {
        AENodeIterator& back = m_stack.back();
        if (!back.HasMore())
        {
            m_stack.pop_back();
            continue;
        }
        if (AENode* child = back.GetNext())
        {
            m_next = child;
            return;
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
