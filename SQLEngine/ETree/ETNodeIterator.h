#pragma once

namespace Orvex {
namespace SQLEngine {

class ETNode;

// Walks one node's children by index; the count is asked anew on each call.
class ETNodeIterator
{
public:
    // "InvalidArgument" for a null node. The node is not owned.
    explicit ETNodeIterator(ETNode* node);

    bool HasMore() const;
    // "InvalidOperation" past the last child.
    ETNode* GetNext();

private:
    ETNode* m_node;
    unsigned int m_index = 0;
};

} // namespace SQLEngine
} // namespace Orvex
