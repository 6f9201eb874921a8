#pragma once

#include "SQLEngine/SEErrorPlace.h"
#include "Support/SharedPtr.h"

#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETNode;

// An ordered list of shared children, appended in order by whoever builds the list.
template <typename Base, typename Item>
class ETNodeListT : public Base
{
public:
    unsigned int GetChildCount() const override { return static_cast<unsigned int>(m_items.size()); }

    // "InvalidArgument" for an index past the list: a caller's slip must not read outside it.
    ETNode* GetChild(unsigned int index) override { return GetItem(index); }

    Item* GetItem(unsigned int index) const
    {
        if (index >= m_items.size())
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
        }
        return m_items[index].Get();
    }

    void Append(Support::SharedPtr<Item> item) { m_items.push_back(std::move(item)); }

private:
    // The place this error reports is fixed, so that diagnostics stay the same across builds.
    static constexpr const char* SOURCE_PATH = "Include/SQLEngine/Executor/ETree/ETNodeListT";
    static constexpr int GET_CHILD_LINE = 87;

    std::vector<Support::SharedPtr<Item>> m_items;
};

} // namespace SQLEngine
} // namespace Orvex
