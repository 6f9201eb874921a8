#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// Owns a whole parse tree through its node collection; the top node is only
// the entry point.
class PSRootParseNode
{
public:
    using NodeCollection = std::vector<PSParseNode*>;

    PSRootParseNode();
    ~PSRootParseNode();
    PSRootParseNode(const PSRootParseNode&) = delete;
    PSRootParseNode& operator=(const PSRootParseNode&) = delete;

    PSParseNode* GetRootNode() const { return m_topNode; }
    void SetRootNode(PSParseNode* node) { m_topNode = node; }
    void SetParseNodeCollection(std::unique_ptr<NodeCollection> nodes);
    void AddParseNode(PSParseNode* node);
    void RemoveParseNode(PSParseNode* node);
    // Makes room for that many more nodes, so that adding them cannot fail.
    void ReserveParseNodes(std::size_t extra);

private:
    void DeleteNodes();

    PSParseNode* m_topNode;
    std::unique_ptr<NodeCollection> m_parseNodes;
};

} // namespace SQLEngine
} // namespace Orvex
