#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class PSParseNode;

// Walks the children of one node in order; the node is not owned.
class PSNodeIterator
{
public:
    explicit PSNodeIterator(PSParseNode* node);

    bool HasMore() const;
    PSParseNode* GetNext();

private:
    std::int32_t m_index;
    PSParseNode* m_node;
};

} // namespace SQLEngine
} // namespace Orvex
