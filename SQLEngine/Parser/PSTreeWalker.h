#pragma once

#include "SQLEngine/Parser/PSNodeIterator.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class PSParseNode;

// Hands out the nodes of a tree in pre-order with their depth.
class PSTreeWalker
{
public:
    explicit PSTreeWalker(PSParseNode* root);

    bool HasMore() const { return nullptr != m_next; }
    PSParseNode* GetNext();
    // The depth of the node GetNext returns next; the root has depth 0.
    int GetNextLevel() const;
    // Leaves out the descendants of the node returned last; the new next node.
    PSParseNode* SkipSubTree();

private:
    void Advance();

    std::vector<PSNodeIterator> m_iterators;
    PSParseNode* m_next;
    bool m_lastHadChildren;
};

} // namespace SQLEngine
} // namespace Orvex
