/*
 * Hands out a node's children one by one, refusing a null node at construction so that later calls
 * can use it unchecked.
 */
#include "SQLEngine/AETree/AENodeIterator.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AENodeIterator";
}

AENodeIterator::AENodeIterator(AENode* node) : m_node(node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

bool AENodeIterator::HasMore() const
{
    return m_index < m_node->GetChildCount();
}

AENode* AENodeIterator::GetNext()
{
    // Running past the end is an error rather than null, because null can be a real slot.
    if (!HasMore())
    {
        SE_THROW_INVALID_OPR("GetNext", SOURCE_PATH);
    }
    return m_node->GetChild(m_index++);
}

} // namespace SQLEngine
} // namespace Orvex
