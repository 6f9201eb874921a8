/*
 * Steps through a node's children from index 0, asking the node itself for both count and child.
 */
#include "SQLEngine/ETree/ETNodeIterator.h"

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/ETNodeIterator";
}

ETNodeIterator::ETNodeIterator(ETNode* node) : m_node(node)
{
    if (nullptr == node)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

bool ETNodeIterator::HasMore() const
{
    return m_index < m_node->GetChildCount();
}

ETNode* ETNodeIterator::GetNext()
{
    if (!HasMore())
    {
        SE_THROW_INVALID_OPR("GetNext", SOURCE_PATH);
    }
    // The index moves on before GetChild runs, so a child whose lookup throws is passed over.
    return m_node->GetChild(m_index++);
}

} // namespace SQLEngine
} // namespace Orvex
