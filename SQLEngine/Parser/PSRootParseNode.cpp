/*
 * Keeps the raw pointers of a parse tree's nodes in one collection and deletes them through it, so
 * a node's lifetime hangs on that collection and not on its place in the tree. The top node is not
 * deleted separately and must be in the collection too. The collection pointer is non-null after
 * construction and after a replacement, which adding, reserving and removing rely on.
 */
#include "SQLEngine/Parser/PSRootParseNode.h"

#include "SQLEngine/SEErrorPlace.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

// Starts with an empty collection, so nodes can be added to a root that the
// parser did not fill.
PSRootParseNode::PSRootParseNode() : m_topNode(nullptr), m_parseNodes(std::make_unique<NodeCollection>())
{
}

PSRootParseNode::~PSRootParseNode()
{
    m_topNode = nullptr;
    DeleteNodes();
}

void PSRootParseNode::DeleteNodes()
{
    if (m_parseNodes)
    {
        for (PSParseNode* node : *m_parseNodes)
        {
            delete node;
        }
        m_parseNodes->clear();
    }
}

void PSRootParseNode::SetParseNodeCollection(std::unique_ptr<NodeCollection> nodes)
{
    if (nodes.get() != m_parseNodes.get())
    {
        DeleteNodes();
        m_parseNodes = std::move(nodes);
    }
    if (!m_parseNodes)
    {
        m_parseNodes = std::make_unique<NodeCollection>();
    }
}

void PSRootParseNode::AddParseNode(PSParseNode* node)
{
    m_parseNodes->push_back(node);
}

void PSRootParseNode::ReserveParseNodes(std::size_t extra)
{
    m_parseNodes->reserve(m_parseNodes->size() + extra);
}

void PSRootParseNode::RemoveParseNode(PSParseNode* node)
{
    // Drops every entry equal to the node, so a pointer added twice is still deleted once.
    const auto end = std::remove(m_parseNodes->begin(), m_parseNodes->end(), node);
    if (m_parseNodes->end() == end)
    {
        SE_THROW_INVALID_ARG("PSRootParseNode");
    }
    m_parseNodes->erase(end, m_parseNodes->end());
    delete node;
}

} // namespace SQLEngine
} // namespace Orvex
