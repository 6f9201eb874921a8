/*
 * Steps through a node's children by index, asking the node for its child count anew each time, so
 * a child appended during the walk is still visited; GetNext throws once HasMore is false.
 */
#include "SQLEngine/Parser/PSNodeIterator.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

PSNodeIterator::PSNodeIterator(PSParseNode* node) : m_index(0), m_node(node)
{
    if (nullptr == node)
    {
        SE_THROW_INVALID_ARG("PSNodeIterator");
    }
}

bool PSNodeIterator::HasMore() const
{
    return static_cast<unsigned>(m_index) < m_node->GetChildCount();
}

PSParseNode* PSNodeIterator::GetNext()
{
    if (!HasMore())
    {
        SE_THROW_INVALID_OPR("GetNext", "PSNodeIterator");
    }
    return m_node->GetChild(static_cast<unsigned>(m_index++));
}

} // namespace SQLEngine
} // namespace Orvex
