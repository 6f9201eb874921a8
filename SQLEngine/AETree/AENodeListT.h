/*
 * Gives a node class an indexed, growing list of children held by shared pointers. Adding or
 * replacing an element also points its parent link at this list, and null elements are refused, so
 * the accessors and the copy can rely on every slot being filled.
 */
#pragma once

#include "SQLEngine/SEErrorPlace.h"
#include "Support/SharedPtr.h"

#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AENode;

// An ordered list of shared children; child i is element i.
template <typename Base, typename T>
class AENodeListT : public Base
{
public:
    unsigned int GetChildCount() const override { return static_cast<unsigned int>(m_nodes.size()); }

    AENode* GetChild(unsigned int index) override
    {
        if (index >= m_nodes.size())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        return m_nodes[index].Get();
    }

    const AENode* GetChild(unsigned int index) const override
    {
        if (index >= m_nodes.size())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        return m_nodes[index].Get();
    }

    // Returns the new element's index.
    unsigned int AddNode(Support::SharedPtr<T> node)
    {
        if (!node)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        m_nodes.push_back(node);
        // A node has a single parent link, so an element also held by another list now names this
        // one as its parent.
        node->SetParent(this);
        return static_cast<unsigned int>(m_nodes.size() - 1);
    }

    // Returns the element replaced; its parent link is left as it was.
    Support::SharedPtr<T> ReplaceNode(unsigned int index, Support::SharedPtr<T> node)
    {
        if (!node || index >= m_nodes.size())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        node->SetParent(this);
        Support::SharedPtr<T> old(std::move(m_nodes[index]));
        m_nodes[index] = std::move(node);
        return old;
    }

protected:
    AENodeListT() = default;

    // Copies deeply: each child is cloned, arrives detached and is attached to the new list.
    // Reserving first means emplace_back need not reallocate while a clone is still a bare
    // pointer. Clone() must yield a T, as the cast is unchecked.
    AENodeListT(const AENodeListT& other) : Base(other)
    {
        m_nodes.reserve(other.m_nodes.size());
        for (const Support::SharedPtr<T>& node : other.m_nodes)
        {
            m_nodes.emplace_back(static_cast<T*>(node->Clone()));
            m_nodes.back()->SetParent(this);
        }
    }

private:
    static constexpr const char* SOURCE_PATH = "../../../Include/SQLEngine/AETree/AENodeListT";

    std::vector<Support::SharedPtr<T>> m_nodes;
};

} // namespace SQLEngine
} // namespace Orvex
