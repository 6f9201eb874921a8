#pragma once

#include "SQLEngine/AETree/AENodeIterator.h"

#include <deque>

namespace Orvex {
namespace SQLEngine {

class AENode;

// Yields a tree's nodes in pre-order (a node before its children, children left to right), skipping
// empty child slots. It never owns or changes nodes.
class AETreeWalker
{
public:
    explicit AETreeWalker(AENode* root);

    bool HasMore() const { return m_next != nullptr; }
    AENode* GetNext();
    AENode* PeekNext() const { return m_next; }
    // Depth of the next node: 0 for the root.
    unsigned int GetNextLevel() const;
    // Leaves out the descendants of the node returned last.
    void SkipCurSubTree();

private:
    void FindNext();

    // One iterator per node on the path to the next node whose children are still being walked.
    std::deque<AENodeIterator> m_stack;
    AENode* m_current = nullptr;
    AENode* m_next;
};

} // namespace SQLEngine
} // namespace Orvex
