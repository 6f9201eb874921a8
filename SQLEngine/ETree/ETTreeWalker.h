#pragma once

#include "SQLEngine/ETree/ETNodeIterator.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETNode;

// Yields a tree's nodes in pre-order (a node before its children, children in index order), each
// once, and tells the depth of the next one. It owns neither the tree nor the nodes.
class ETTreeWalker
{
public:
    // "InvalidArgument" for a null root.
    explicit ETTreeWalker(ETNode* root);

    bool HasMore() const { return nullptr != m_next; }
    // "InvalidOperation" past the end.
    ETNode* GetNext();
    // Depth of the node the next GetNext returns: 0 for the root. "InvalidOperation" past the end.
    unsigned int GetNextLevel() const;

private:
    // One iterator per node on the path from the root whose children are still being walked.
    std::vector<ETNodeIterator> m_stack;
    ETNode* m_next;
};

} // namespace SQLEngine
} // namespace Orvex
