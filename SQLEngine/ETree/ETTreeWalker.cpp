/*
 * Walks a tree in pre-order without recursion, using a stack of child iterators. The next node is
 * found one call ahead, so HasMore is a plain null test.
 */
#include "SQLEngine/ETree/ETTreeWalker.h"

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/ETTreeWalker";
}

ETTreeWalker::ETTreeWalker(ETNode* root) : m_next(root)
{
    if (nullptr == root)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

ETNode* ETTreeWalker::GetNext()
{
    if (nullptr == m_next)
    {
        SE_THROW_INVALID_OPR("GetNext", SOURCE_PATH);
    }
    ETNode* node = m_next;
    if (0 != node->GetChildCount())
    {
        m_stack.push_back(node->GetChildren());
    }
    m_next = nullptr;
    while (!m_stack.empty())
    {
        if (m_stack.back().HasMore())
        {
            // An iterator stays on the stack after giving its last child and is popped by a later
            // call. Popping it at once would make GetNextLevel one too small for that child.
            m_next = m_stack.back().GetNext();
            break;
        }
        m_stack.pop_back();
    }
    return node;
}

unsigned int ETTreeWalker::GetNextLevel() const
{
    if (nullptr == m_next)
    {
        SE_THROW_INVALID_OPR("GetNextLevel", SOURCE_PATH);
    }
    return static_cast<unsigned int>(m_stack.size());
}

} // namespace SQLEngine
} // namespace Orvex
