/*
 * Walks a parse tree in pre-order without recursion, keeping one child iterator for each open
 * level on a stack. The next node is fetched in advance, so HasMore and GetNextLevel only look at
 * stored state.
 */
#include "SQLEngine/Parser/PSTreeWalker.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE = "PSTreeWalker";
}

PSTreeWalker::PSTreeWalker(PSParseNode* root) : m_next(root), m_lastHadChildren(false)
{
    if (nullptr == root)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
}

PSParseNode* PSTreeWalker::GetNext()
{
    PSParseNode* current = m_next;
    if (nullptr == current)
    {
        SE_THROW_INVALID_OPR("GetNext", SOURCE);
    }
    // Remembered for SkipSubTree: it tells whether the top iterator belongs to the node being
    // returned.
    m_lastHadChildren = current->GetChildCount() > 0;
    if (m_lastHadChildren)
    {
        m_iterators.push_back(current->GetChildren());
    }
    Advance();
    return current;
}

int PSTreeWalker::GetNextLevel() const
{
    if (nullptr == m_next)
    {
        SE_THROW_INVALID_OPR("GetNextLevel", SOURCE);
    }
    // Each open iterator is one level: none for the root, one for its children.
    return static_cast<int>(m_iterators.size());
}

PSParseNode* PSTreeWalker::SkipSubTree()
{
    // A leaf has nothing to skip, and clearing the flag makes a second call harmless.
    if (m_lastHadChildren)
    {
        m_iterators.pop_back();
        m_lastHadChildren = false;
        Advance();
    }
    return m_next;
}

void PSTreeWalker::Advance()
{
    m_next = nullptr;
    while (!m_iterators.empty())
    {
        if (m_iterators.back().HasMore())
        {
            m_next = m_iterators.back().GetNext();
            return;
        }
        m_iterators.pop_back();
    }
}

} // namespace SQLEngine
} // namespace Orvex
