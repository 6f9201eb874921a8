#pragma once

#include "Support/AttributeData.h"

#include <map>
#include <memory>

namespace Orvex::DSI {

// Replaces the contents of out, whose values it deletes, with copies of the properties
// that the caller owns.
template <typename Key>
void DSIClonePropertyMap(
    const std::map<Key, std::unique_ptr<Support::AttributeData>>& properties,
    std::map<Key, Support::AttributeData*>& out)
{
    for (auto& entry : out)
    {
        delete entry.second;
    }
    out.clear();
    for (const auto& entry : properties)
    {
        std::unique_ptr<Support::AttributeData> copy(entry.second->Clone());
        out.emplace(entry.first, copy.get());
        copy.release();
    }
}

} // namespace Orvex::DSI
