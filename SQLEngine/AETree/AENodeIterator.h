#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AENode;

// Walks one node's children by index; the count is asked each time, so a node may change meanwhile.
// Null children are returned as they are.
class AENodeIterator
{
public:
    explicit AENodeIterator(AENode* node);

    bool HasMore() const;
    AENode* GetNext();
    AENode* GetNode() const { return m_node; }

private:
    std::uint32_t m_index = 0;
    AENode* m_node;
};

} // namespace SQLEngine
} // namespace Orvex
